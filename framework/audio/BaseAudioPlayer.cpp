/*
 * Drives one audio source through a playback and decides when it is over. Initialize loads the
 * clip and the number of plays, Play starts it, and OnUpdate, called by the App, looks now and
 * then whether the source has fallen silent. It then either plays again or sets isInvalid, the
 * mark by which the audio manager knows to take a sound back.
 */
#include "framework/audio/BaseAudioPlayer.h"

#include "framework/core/App.h"

namespace fw {

float BaseAudioPlayer::Length() const {
    return audioSource && audioSource->clip() ? audioSource->clip()->length() : 0;
}

std::string BaseAudioPlayer::Name() const {
    return audioSource && audioSource->clip() ? audioSource->clip()->name() : std::string();
}

audio::AudioMixerGroup* BaseAudioPlayer::Group() const {
    return audioSource ? audioSource->outputAudioMixerGroup() : nullptr;
}

void BaseAudioPlayer::SetGroup(audio::AudioMixerGroup* group) {
    if (audioSource) audioSource->SetOutputAudioMixerGroup(group);
}

void BaseAudioPlayer::Initialize(std::shared_ptr<audio::AudioClip> clip, float spatialBlend, bool loop,
                                 int times) {
    if (audioSource) {
        audioSource->SetClip(std::move(clip));
        audioSource->SetSpatialBlend(spatialBlend);
        audioSource->SetLoop(loop);
    }
    playTimes = times;
    isInvalid = false;
}

// An invalid player stays silent until Initialize or Reset clears the mark.
void BaseAudioPlayer::Play() {
    if (isInvalid) return;
    curTimes = 0;
    if (audioSource) audioSource->Play();
}

void BaseAudioPlayer::Pause() {
    if (audioSource) audioSource->Pause();
}

void BaseAudioPlayer::Resume() {
    if (audioSource) audioSource->UnPause();
}

// The mark also keeps a later Play from restarting a stopped player.
void BaseAudioPlayer::Stop() {
    if (audioSource) audioSource->Stop();
    isInvalid = true;
}

// Undoes what one use left behind: the clip reference is released, and the object is detached from
// the parent it was playing under.
void BaseAudioPlayer::Reset() {
    if (audioSource) {
        audioSource->SetLoop(false);
        audioSource->SetSpatialBlend(0);
        audioSource->SetClip(nullptr);
        audioSource->Stop();
    }
    isInvalid = false;
    if (audioTransform) audioTransform->SetParent(nullptr);
}

void BaseAudioPlayer::OnUpdate(float, float) {
    // Play does not restart this counter, so the first check after it can come anywhere from one
    // to six updates later.
    if (curFrame < checkFrame) {
        ++curFrame;
        return;
    }
    curFrame = 0;
    const bool playing = audioSource && audioSource->isPlaying();
    // curTimes counts finished plays. With playTimes 3, the first two silent checks start the clip
    // again and the third marks the player invalid.
    if (playTimes > 1 && !playing) {
        ++curTimes;
        if (curTimes < playTimes) {
            if (audioSource) audioSource->Play();
        } else {
            isInvalid = true;
        }
    } else if (playTimes >= 0 && !playing) {
        // With playTimes 0 or 1 the first silent check ends it. A negative count is never ended
        // here, only by Stop.
        isInvalid = true;
    }
}

void BaseAudioPlayer::Awake() {
    audioSource = GetComponent<audio::AudioSource>();
    audioTransform = gameObject();
    // Sound is to start from Play, not from the object's awakening.
    if (audioSource) audioSource->SetPlayOnAwake(false);
    App::OnUpdate.Add(lang::Delegate<void(float, float)>(this, &BaseAudioPlayer::OnUpdate));
}

void BaseAudioPlayer::OnDestroy() {
    // The delegate names the same object and method as the one added in Awake, so that the App
    // stops calling a destroyed component.
    App::OnUpdate.Remove(lang::Delegate<void(float, float)>(this, &BaseAudioPlayer::OnUpdate));
}

}  // namespace fw
