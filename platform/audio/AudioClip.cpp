/*
 * Imports a clip from its JSON record: other extensions are passed over silently, while a
 * malformed record is logged, and both give nullptr.
 */
#include "platform/audio/AudioClip.h"

#include "lang/Json.h"
#include "platform/engine/Debug.h"

namespace audio {

namespace {
struct ClipData {
    float length = 0;
};
JSON_RECORD(ClipData, length);
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Import(const assets::AssetFile& file) {
    if (file.extension != ".ogg" && file.extension != ".mp3" && file.extension != ".wav") return nullptr;
    std::string error;
    std::optional<ClipData> data = lang::json::Read<ClipData>(file.bytes, &error);
    if (!data) {
        engine::Debug::LogError("AudioClip " + file.path + ": " + error);
        return nullptr;
    }
    return Create(file.stem, data->length);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    // The comparison is also false for NaN, so a stored length is never negative or NaN, which
    // AudioSource's time arithmetic relies on.
    clip->length_ = length > 0 ? length : 0;
    return clip;
}

}  // namespace audio
