#pragma once
// One pooled player of a sound or of the music.
#include <memory>
#include <string>

#include "framework/pool/IObjectPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace engine {
class GameObject;
}

namespace fw {

class IAudioPlayer : public IPoolObject {
public:
    virtual int ID() const = 0;
    virtual float Length() const = 0;
    virtual std::string Name() const = 0;
    virtual bool Loop() const = 0;
    virtual bool IsInvalid() const = 0;
    // The engine object that places the player in the scene.
    virtual engine::GameObject* AudioTransform() const = 0;
    virtual audio::AudioMixerGroup* Group() const = 0;
    virtual void SetGroup(audio::AudioMixerGroup* group) = 0;
    virtual void Initialize(std::shared_ptr<audio::AudioClip> clip, float spatialBlend, bool loop,
                            int times) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

}  // namespace fw
