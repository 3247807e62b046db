#pragma once
// The game's audio module: the mixer "Audio/Mixer/AudioMixer" from the built-in resources, the clips of
// the bundle "Audio/Clip", and a pool of AudioPlayer components.
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/BaseAudioManager.h"

namespace fw {

class IObjectPoolManager;

class AudioManager : public BaseAudioManager {
public:
    std::string Name() const override { return "AudioManager"; }
    int Priority() const override { return 11; }
    void Initialize() override;
    void Terminate() override;

    static constexpr const char* kMixerPath = "Audio/Mixer/AudioMixer";
    // Starts reading on a worker the mixer and the player template that Initialize loads, so the
    // first frame does not.
    static void PrepareAhead();

protected:
    std::shared_ptr<IAudioPlayer> Get() override;
    void Recycle(std::shared_ptr<IAudioPlayer> player) override;
    std::shared_ptr<audio::AudioMixer> GetAudioMixer() override;
    std::shared_ptr<audio::AudioClip> GetClip(const std::string& name) override;

private:
    IObjectPoolManager* poolManager = nullptr;
};

}  // namespace fw
