#pragma once
// Audio clips. Headless, a clip is its name and its length: files ending in .ogg, .mp3 or .wav that
// hold a small JSON record, {"length": 2.5} (seconds).
#include <memory>
#include <string>

#include "platform/assets/Asset.h"

namespace audio {

class AudioClip : public assets::Asset {
public:
    static std::shared_ptr<AudioClip> Import(const assets::AssetFile& file);
    // A negative length counts as 0.
    static std::shared_ptr<AudioClip> Create(std::string name, float length);

    float length() const { return length_; }

private:
    float length_ = 0;
};

}  // namespace audio
