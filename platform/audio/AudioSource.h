#pragma once
// An audio source on an engine object. Silent: it keeps the play state on the engine clock
// (unscaled time, which stands still while the app is paused). A clip that is not looping stops
// playing once its length has run; a looping one plays until stopped. Deactivating the object stops it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"

namespace audio {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3&) const = default;
};

class AudioSource : public engine::Component {
public:
    AudioSource();

    // Unique among the audio sources of the run, from 1.
    int GetInstanceID() const { return instanceId_; }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }
    // Where the sound comes from, relative to the object's parent.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }

    // From the start of the clip; nothing without a clip or on an inactive object.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (wrapped for a loop).
    float time() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    double Elapsed() const;

    int instanceId_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float spatialBlend_ = 0;
    bool playOnAwake_ = true;
    AudioMixerGroup* group_ = nullptr;
    Vector3 localPosition_;
    State state_ = State::Stopped;
    double startedAt_ = 0;      // unscaled engine time at which the current run began
    double elapsedBefore_ = 0;  // played before the last pause
};

}  // namespace audio
