#pragma once
// Engine assets: objects made from files of the resources folder or of an asset bundle.
//
// A file becomes an asset of the type that is asked for. Each asset type T has
//     static std::shared_ptr<T> Import(const assets::AssetFile& file);
// which gives nullptr for a file that is not such an asset (another extension, unreadable content).
// So "load X as a T" answers nothing when X exists but is of another kind, as an engine would.
#include <memory>
#include <string>
#include <string_view>

#include "lang/TypeName.h"

namespace assets {

// One file as an importer sees it.
struct AssetFile {
    std::string path;       // on disk
    std::string fileName;   // "bgm.ogg"
    std::string stem;       // "bgm"
    std::string extension;  // ".ogg", lower case
    std::string bytes;
};

class Asset {
public:
    virtual ~Asset() = default;

    // The file name without its extension, as engines name their assets.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Unloading a bundle together with its loaded assets destroys them; holders can tell.
    bool IsDestroyed() const { return destroyed_; }
    void Destroy() { destroyed_ = true; }

private:
    std::string name_;
    bool destroyed_ = false;
};

// The importer of one asset type, for the untyped load paths.
struct AssetType {
    std::string_view name;
    // The file is the caller's to give up: an importer may take its bytes.
    std::shared_ptr<Asset> (*import)(AssetFile& file);
};

template <class T>
const AssetType& TypeOf() {
    static const AssetType type{lang::TypeName<T>(), [](AssetFile& file) -> std::shared_ptr<Asset> {
                                    const std::string stem = file.stem;
                                    std::shared_ptr<T> asset = T::Import(std::move(file));
                                    if (asset && asset->name().empty()) asset->SetName(stem);
                                    return asset;
                                }};
    return type;
}

// Text and raw bytes: files ending in .txt, .bytes, .json, .csv or .xml.
class TextAsset : public Asset {
public:
    static std::shared_ptr<TextAsset> Import(const AssetFile& file);
    // The same, keeping the file's bytes rather than a copy.
    static std::shared_ptr<TextAsset> Import(AssetFile&& file);
    static std::shared_ptr<TextAsset> Create(std::string name, std::string text);

    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

// ASCII lower case, as bundle names are kept.
std::string ToLower(std::string_view text);

}  // namespace assets
