#pragma once
// The audio module: one music at a time and any number of sound effects, each on a pooled player,
// routed to the sound and music groups of a mixer; the switches and volumes live in the settings.
//
// The variants that play a sound several times are named PlaySoundTimes, so that a call with the
// defaults is never ambiguous with the looping variants.
#include <memory>
#include <string>

#include "framework/core/IGameModule.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace engine {
class GameObject;
}

namespace fw {

class IAudioManager : public IGameModule {
public:
    virtual bool MusicOn() const = 0;
    virtual void SetMusicOn(bool on) = 0;
    virtual bool SoundOn() const = 0;
    virtual void SetSoundOn(bool on) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;

    virtual void PlayMusic(const std::string& name, bool loop = true) = 0;
    virtual void PlayMusic(std::shared_ptr<audio::AudioClip> clip, bool loop = true) = 0;

    // Each gives the sound's id, or -1 when the clip was not found.
    virtual int PlaySound(const std::string& name) = 0;
    virtual int PlaySound(const std::string& name, audio::Vector3 localPosition, float spatialBlend = 0,
                          bool loop = false) = 0;
    virtual int PlaySoundTimes(const std::string& name, audio::Vector3 localPosition, float spatialBlend = 0,
                               int times = 1) = 0;
    // At the parent's origin.
    virtual int PlaySound(const std::string& name, engine::GameObject* parent, float spatialBlend = 0,
                          bool loop = false) = 0;
    virtual int PlaySoundTimes(const std::string& name, engine::GameObject* parent, float spatialBlend = 0,
                               int times = 1) = 0;

    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;

    // An id that is not registered is ignored.
    virtual void Pause(int soundID) = 0;
    virtual void Resume(int soundID) = 0;
    virtual void Stop(int soundID) = 0;
};

}  // namespace fw
