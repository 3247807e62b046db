#pragma once
// The player component: an audio source on the same object, and a finish check every 6 updates of the
// App that marks the player invalid once its plays are over.
#include "framework/audio/IAudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace fw {

class BaseAudioPlayer : public engine::Component, public IAudioPlayer {
public:
    int ID() const override { return audioSource ? audioSource->GetInstanceID() : -1; }
    float Length() const override;
    std::string Name() const override;
    bool Loop() const override { return audioSource && audioSource->loop(); }
    bool IsInvalid() const override { return isInvalid; }
    engine::GameObject* AudioTransform() const override { return audioTransform; }
    audio::AudioMixerGroup* Group() const override;
    void SetGroup(audio::AudioMixerGroup* group) override;

    void Initialize(std::shared_ptr<audio::AudioClip> clip, float spatialBlend, bool loop,
                    int times) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Reset() override;

    virtual void OnUpdate(float deltaTime, float unscaleDeltaTime);

    audio::AudioSource* Source() const { return audioSource; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isInvalid = false;
    int playTimes = 0;
    int curTimes = 0;
    int curFrame = 0;
    int checkFrame = 5;
    audio::AudioSource* audioSource = nullptr;
    engine::GameObject* audioTransform = nullptr;
};

}  // namespace fw
