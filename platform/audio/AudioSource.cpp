/*
 * Models playback as a small state machine over the unscaled clock, with no callback when a clip
 * ends. Elapsed adds the current run to the time saved by earlier pauses, and isPlaying and time
 * derive their answers from it, so the state stays Playing even after an unlooped clip has run
 * out.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace audio {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
double Now() { return engine::Time::unscaledTimeAsDouble(); }
}  // namespace

AudioSource::AudioSource() : instanceId_(NextInstanceId()) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback undisturbed.
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    state_ = State::Playing;
    startedAt_ = Now();
    elapsedBefore_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // Must be read before the state changes, as Elapsed counts the current run only while Playing.
    // After 2 s played, a 5 s pause and 1 s more, it gives 3.
    elapsedBefore_ = Elapsed();
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    startedAt_ = Now();
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    elapsedBefore_ = 0;
}

double AudioSource::Elapsed() const {
    if (state_ == State::Playing) return elapsedBefore_ + (Now() - startedAt_);
    return elapsedBefore_;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !clip_) return false;
    return loop_ ? clip_->length() > 0 : Elapsed() < clip_->length();
}

float AudioSource::time() const {
    if (!clip_ || state_ == State::Stopped) return 0;
    const double length = clip_->length();
    const double elapsed = Elapsed();
    if (length <= 0) return 0;
    // With a length of 2.5, 6 s elapsed gives 1.
    if (loop_) return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(std::min(elapsed, length));
}

void AudioSource::Awake() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace audio
