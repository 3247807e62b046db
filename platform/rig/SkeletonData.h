#pragma once
// Skeletal-animation templates: named animations with their lengths, skins, slots with their
// attachments, and the material the template draws with.
//
// A template is a small JSON file (one asset of a rig bundle, loaded as rig::SkeletonData):
//   {
//     "name": "fx_shine2",                       // optional; the file's name otherwise
//     "animations": [ {"name": "appear", "duration": 0.5}, {"name": "idle", "duration": 1.2} ],
//     "skins": ["default", "red"],               // optional; the first is the default skin
//     "slots": [ {"name": "icon", "attachment": "coin", "attachments": ["coin", "gem"]} ],
//     "renderer": true,                          // optional, default true; false: no renderer
//     "material": "fx_shine2_mat"                // optional material name
//   }
// Durations are seconds; a negative one counts as 0. A slot's "attachment" is the one shown at
// first (it may be left out for none); setting an attachment the slot does not list is refused, except
// on a text slot ("text": true), which shows whatever text it is given (an amount on a red packet).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace rig {

// A material with shader keywords. Instances of one template share its material unless they get a
// copy of their own.
class Material {
public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string name_;
    std::set<std::string, std::less<>> keywords_;
};

struct AnimationData {
    std::string name;
    float duration = 0;
};

struct SkinData {
    std::string name;
};

struct SlotData {
    std::string name;
    std::string attachment;  // shown at first; empty for none
    std::vector<std::string> attachments;
    bool text = false;  // a text slot: whatever is set is the text it shows
};

class SkeletonData : public assets::Asset {
public:
    // nullptr (with the reason in error) for text that is not a template.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string_view fallbackName = {},
                                               std::string* error = nullptr);
    // The asset importer: .json files that are templates.
    static std::shared_ptr<SkeletonData> Import(const assets::AssetFile& file);

    std::vector<AnimationData> animations;
    std::vector<SkinData> skins;
    std::vector<SlotData> slots;
    bool hasRenderer = true;
    // Shared by the instances of this template; nullptr without a renderer.
    std::shared_ptr<Material> material;

    const AnimationData* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
};

}  // namespace rig
