#include "platform/assets/Asset.h"

#include <array>

namespace assets {

std::shared_ptr<TextAsset> TextAsset::Import(const AssetFile& file) {
    static constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".bytes", ".json", ".csv",
                                                                        ".xml"};
    for (std::string_view extension : kTextExtensions) {
        if (file.extension == extension) return Create(file.stem, file.bytes);
    }
    return nullptr;
}

std::shared_ptr<TextAsset> TextAsset::Create(std::string name, std::string text) {
    auto asset = std::make_shared<TextAsset>();
    asset->SetName(std::move(name));
    asset->text_ = std::move(text);
    return asset;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace assets
