/*
 * Decides by extension whether a file becomes a text asset, and supplies the ASCII lowering that
 * bundle and manifest look-ups compare with.
 */
#include "platform/assets/Asset.h"

#include <algorithm>
#include <array>

namespace assets {

namespace {
bool IsTextExtension(std::string_view extension) {
    // The match is exact, so the extension must arrive with its dot and in lower case, as
    // ReadAssetFile delivers it.
    static constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".bytes", ".json", ".csv",
                                                                        ".xml"};
    return std::find(kTextExtensions.begin(), kTextExtensions.end(), extension) != kTextExtensions.end();
}
}  // namespace

std::shared_ptr<TextAsset> TextAsset::Import(const AssetFile& file) {
    return IsTextExtension(file.extension) ? Create(file.stem, file.bytes) : nullptr;
}

std::shared_ptr<TextAsset> TextAsset::Import(AssetFile&& file) {
    // The extension is tested before the bytes are moved, so a refused file keeps its contents.
    return IsTextExtension(file.extension) ? Create(file.stem, std::move(file.bytes)) : nullptr;
}

std::shared_ptr<TextAsset> TextAsset::Create(std::string name, std::string text) {
    auto asset = std::make_shared<TextAsset>();
    asset->SetName(std::move(name));
    asset->text_ = std::move(text);
    return asset;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // Bytes outside A to Z pass unchanged, so UTF-8 names stay intact.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace assets
