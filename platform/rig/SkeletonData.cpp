/*
 * Turns the JSON text of a rig template into a SkeletonData and looks up its animations, skins and
 * slots by name. Import filters on the file extension and hands the bytes to Parse, which rejects
 * a text only when it is not a JSON object or has no animations array. Below that level malformed
 * items are skipped or fall back to defaults, so one bad entry does not cost the whole template.
 */
#include "platform/rig/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace rig {

namespace {
// A missing key and a value of another type both give an empty string, so get is not called on a
// type it would throw for.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view fallbackName,
                                                  std::string* error) {
    // With exceptions turned off the parser returns a discarded value on bad syntax, which has to
    // be tested before root is used as an object.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("animations") ||
        !root["animations"].is_array()) {
        if (error) *error = "not a skeleton template (a JSON object with a list of animations)";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    std::string name = Text(root, "name");
    data->SetName(name.empty() ? std::string(fallbackName) : name);
    if (auto it = root.find("animations"); it != root.end() && it->is_array()) {
        for (const auto& a : *it) {
            if (!a.is_object()) continue;
            AnimationData anim;
            anim.name = Text(a, "name");
            if (auto d = a.find("duration"); d != a.end() && d->is_number()) anim.duration = d->get<float>();
            // A duration of -2 becomes 0, as does one that is not finite as a float.
            if (!std::isfinite(anim.duration) || anim.duration < 0) anim.duration = 0;
            if (!anim.name.empty()) data->animations.push_back(std::move(anim));
        }
    }
    if (auto it = root.find("skins"); it != root.end() && it->is_array()) {
        for (const auto& s : *it)
            if (s.is_string()) data->skins.push_back({s.get<std::string>()});
    }
    if (auto it = root.find("slots"); it != root.end() && it->is_array()) {
        for (const auto& s : *it) {
            if (!s.is_object()) continue;
            SlotData slot;
            slot.name = Text(s, "name");
            slot.attachment = Text(s, "attachment");
            if (auto t = s.find("text"); t != s.end() && t->is_boolean()) slot.text = t->get<bool>();
            if (auto a = s.find("attachments"); a != s.end() && a->is_array())
                for (const auto& name : *a)
                    if (name.is_string()) slot.attachments.push_back(name.get<std::string>());
            // The initial attachment joins the list when it was left out, so it can be set again
            // after a change: "coin" with the list "gem" gives "gem", "coin".
            if (!slot.attachment.empty() && std::find(slot.attachments.begin(), slot.attachments.end(),
                                                      slot.attachment) == slot.attachments.end())
                slot.attachments.push_back(slot.attachment);
            if (!slot.name.empty()) data->slots.push_back(std::move(slot));
        }
    }
    if (auto it = root.find("renderer"); it != root.end() && it->is_boolean())
        data->hasRenderer = it->get<bool>();
    if (data->hasRenderer) {
        std::string material = Text(root, "material");
        // The fallback name needs SetName to have run already.
        data->material = std::make_shared<Material>(material.empty() ? data->name() : material);
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Import(const assets::AssetFile& file) {
    if (file.extension != ".json") return nullptr;
    return Parse(file.bytes, file.stem);
}

// The first of several equal names wins. The result points into the vector, so adding or removing
// animations can invalidate it.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    for (const auto& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace rig
