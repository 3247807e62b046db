/*
 * Holds the playback state and rules shared by audio modules, leaving the sources of players,
 * mixer and clips to four protected hooks. The public calls are final, so a subclass changes
 * behaviour through those hooks and the three lifecycle methods. An override of Initialize, Update
 * or Terminate should call the base version, which finds the modules, returns finished sounds and
 * drops the held ones.
 */
#pragma once
// The framework's audio module. A subclass says where the mixer, the clips and the players come from.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/audio/IAudioPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"

namespace fw {

class IAssetsManager;
class AppSetting;

class BaseAudioManager : public IAudioManager {
public:
    void Initialize() override;
    void Update(float deltaTime) override;
    void Terminate() override;

    bool MusicOn() const final;
    void SetMusicOn(bool on) final;
    bool SoundOn() const final;
    void SetSoundOn(bool on) final;
    float MusicVolume() const final;
    void SetMusicVolume(float volume) final;
    float SoundVolume() const final;
    void SetSoundVolume(float volume) final;

    void PlayMusic(const std::string& name, bool loop = true) final;
    void PlayMusic(std::shared_ptr<audio::AudioClip> clip, bool loop = true) final;
    int PlaySound(const std::string& name) final;
    int PlaySound(const std::string& name, audio::Vector3 localPosition, float spatialBlend = 0,
                  bool loop = false) final;
    int PlaySoundTimes(const std::string& name, audio::Vector3 localPosition, float spatialBlend = 0,
                       int times = 1) final;
    int PlaySound(const std::string& name, engine::GameObject* parent, float spatialBlend = 0,
                  bool loop = false) final;
    int PlaySoundTimes(const std::string& name, engine::GameObject* parent, float spatialBlend = 0,
                       int times = 1) final;
    void PauseMusic() final;
    void ResumeMusic() final;
    void StopMusic() final;
    void Pause(int soundID) final;
    void Resume(int soundID) final;
    void Stop(int soundID) final;

    // The level in dB that a volume sets: -80 + 80 x the volume clamped to 0..1.
    static float VolumeLevel(float volume);

    // For inspection.
    const std::shared_ptr<audio::AudioMixer>& Mixer() const { return master; }
    // Null when the mixer did not load or had too few groups.
    audio::AudioMixerGroup* SoundGroup() const { return soundGroup; }
    audio::AudioMixerGroup* MusicGroup() const { return musicGroup; }
    // A borrowed pointer, null once the scene has destroyed the player's object. Finished music is
    // still returned.
    IAudioPlayer* MusicPlayer() const;
    // Counts registered sounds, so one that has finished is included until the next sweep in
    // Update.
    int PlayingSoundCount() const { return static_cast<int>(playingAudioPlayer.size()); }
    bool IsSoundRegistered(int soundID) const { return playingAudioPlayer.contains(soundID); }

protected:
    // Null makes the play call return -1.
    virtual std::shared_ptr<IAudioPlayer> Get() = 0;
    // Takes over a player that has already left the map or the music slot.
    virtual void Recycle(std::shared_ptr<IAudioPlayer> player) = 0;
    // Called from Initialize, once assetsManager is set. Null leaves the groups null and the
    // levels unset.
    virtual std::shared_ptr<audio::AudioMixer> GetAudioMixer() = 0;
    virtual std::shared_ptr<audio::AudioClip> GetClip(const std::string& name) = 0;

    // Null until Initialize, and after it if the application has no asset module.
    IAssetsManager* assetsManager = nullptr;

private:
    // A player with a watch on its engine object: a player whose object the scene destroyed (a scene
    // load, the engine's end) is dropped instead of used.
    struct Held {
        std::shared_ptr<IAudioPlayer> player;
        engine::Weak<engine::GameObject> object;
        // The player pointer can outlast its engine object, so a non-null pointer is not enough
        // and the watch is asked too. An empty Held is not alive.
        bool Alive() const { return player && object && !object.IsDestroyed(); }
    };

    int Play(std::shared_ptr<audio::AudioClip> clip, audio::Vector3 localPosition, engine::GameObject* parent,
             float spatialBlend, int times, bool loop, bool isSound);
    void ApplyLevel(const char* parameter, float level);
    IAudioPlayer* Registered(int soundID);

    // Keyed by the player's ID, the value that the play calls return.
    std::map<int, Held> playingAudioPlayer;
    // Kept out of the map, so the sweep and the calls that take a sound id do not reach it.
    Held musicPlayer;
    // Working list of one sweep, empty between updates.
    std::vector<int> invalidAudioPlayer;
    std::shared_ptr<audio::AudioMixer> master;
    audio::AudioMixerGroup* soundGroup = nullptr;
    audio::AudioMixerGroup* musicGroup = nullptr;
    // Update sweeps once curFrame reaches this count.
    int checkFrame = 5;
    int curFrame = 0;
    AppSetting* setting = nullptr;
};

}  // namespace fw
