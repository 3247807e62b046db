#pragma once
#include "framework/audio/BaseAudioPlayer.h"
#include "framework/pool/EngineObjectPool.h"

namespace fw {

// The game's player; its template is the built-in resource "Audio/AudioPlayer".
class AudioPlayer : public BaseAudioPlayer {};

template <>
struct EngineObjectPoolAsset<AudioPlayer> {
    static EngineObjectPoolAssetAttribute Get() { return {false, "", "Audio/AudioPlayer"}; }
};

}  // namespace fw
