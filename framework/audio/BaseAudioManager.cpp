/*
 * Plays sounds and music on players borrowed from the subclass, and keeps the switches and volumes
 * in the settings and the mixer in step. Both kinds of playback go through one Play, which
 * configures a player, starts it and then files it: sounds in a map by id, music in a single slot.
 * Sounds go back through Recycle when stopped or when Update finds them finished, while music goes
 * back when the next music replaces it. Initialize has to run before anything else, since it finds
 * the modules, the mixer and its groups.
 */
#include "framework/audio/BaseAudioManager.h"

#include <algorithm>

#include "framework/asset/IAssetsManager.h"
#include "framework/core/App.h"
#include "framework/data/AppSetting.h"

namespace fw {

namespace {
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kSoundOn = "SoundOn";
// The volume names serve twice, as setting keys and as the mixer parameters given to ApplyLevel.
// The two switch names are setting keys only.
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSoundVolume = "SoundVolume";
constexpr float kSilence = -80.0f;
}  // namespace

// The scale is linear in decibels: 0.25 gives -60, 0.5 gives -40, and 1 or anything above it gives
// 0.
float BaseAudioManager::VolumeLevel(float volume) {
    return kSilence + 80.0f * std::clamp(volume, 0.0f, 1.0f);
}

void BaseAudioManager::Initialize() {
    assetsManager = App::Module<IAssetsManager>();
    setting = App::Module<AppSetting>();

    // Must follow the lookup of assetsManager, which a subclass may use to load the mixer.
    master = GetAudioMixer();
    soundGroup = nullptr;
    musicGroup = nullptr;
    if (master) {
        // The groups are told apart by position alone: index 1 is for sounds and index 2 for
        // music, so their order in the mixer matters. With fewer groups the pointer stays null and
        // players are given no group.
        std::vector<audio::AudioMixerGroup*> groups = master->FindMatchingGroups("Master");
        if (groups.size() > 1) soundGroup = groups[1];
        if (groups.size() > 2) musicGroup = groups[2];
    }
    playingAudioPlayer.clear();
    invalidAudioPlayer.clear();

    // A missing setting counts as full volume or switched on, and the setters write that default
    // back. Volumes are stored first because SetMusicOn and SetSoundOn read them back to work out
    // the level.
    SettingField field;
    SetSoundVolume(setting && setting->TryGetSetting(kSoundVolume, field) ? field.FloatValue : 1.0f);
    SetMusicVolume(setting && setting->TryGetSetting(kMusicVolume, field) ? field.FloatValue : 1.0f);
    SetMusicOn(setting && setting->TryGetSetting(kMusicOn, field) ? field.BoolValue : true);
    SetSoundOn(setting && setting->TryGetSetting(kSoundOn, field) ? field.BoolValue : true);
}

void BaseAudioManager::Update(float) {
    // With checkFrame at 5 the first sweep comes on the sixth update. The counter then restarts at
    // 0 and is raised to 1 below, so later sweeps come every fifth update.
    if (curFrame >= checkFrame) {
        // Ids are only collected here, because erasing from the map inside this loop would
        // invalidate its iterator.
        for (const auto& [id, held] : playingAudioPlayer)
            if (!held.Alive() || held.player->IsInvalid()) invalidAudioPlayer.push_back(id);
        for (auto it = invalidAudioPlayer.rbegin(); it != invalidAudioPlayer.rend(); ++it) {
            auto found = playingAudioPlayer.find(*it);
            if (found == playingAudioPlayer.end()) continue;
            // The entry leaves the map before Recycle runs, so a returned player is no longer
            // registered. One whose engine object is gone is dropped instead of going back to the
            // pool.
            Held held = std::move(found->second);
            playingAudioPlayer.erase(found);
            if (held.Alive()) Recycle(std::move(held.player));
        }
        invalidAudioPlayer.clear();
        curFrame = 0;
    }
    ++curFrame;
}

void BaseAudioManager::Terminate() {
    playingAudioPlayer.clear();
    invalidAudioPlayer.clear();
}

// ---- settings

bool BaseAudioManager::MusicOn() const {
    // The getters answer false or 0 for a missing setting, unlike the defaults in Initialize,
    // which stores all four values.
    SettingField field;
    return setting && setting->TryGetSetting(kMusicOn, field) && field.BoolValue;
}

bool BaseAudioManager::SoundOn() const {
    SettingField field;
    return setting && setting->TryGetSetting(kSoundOn, field) && field.BoolValue;
}

float BaseAudioManager::MusicVolume() const {
    SettingField field;
    return setting && setting->TryGetSetting(kMusicVolume, field) ? field.FloatValue : 0.0f;
}

float BaseAudioManager::SoundVolume() const {
    SettingField field;
    return setting && setting->TryGetSetting(kSoundVolume, field) ? field.FloatValue : 0.0f;
}

// Switching off silences the mixer but keeps the stored volume. At volume 0.5, off sets -80 and on
// brings back -40.
void BaseAudioManager::SetMusicOn(bool on) {
    if (setting) setting->SetSetting(kMusicOn, on);
    ApplyLevel(kMusicVolume, on ? VolumeLevel(MusicVolume()) : kSilence);
}

void BaseAudioManager::SetSoundOn(bool on) {
    if (setting) setting->SetSetting(kSoundOn, on);
    ApplyLevel(kSoundVolume, on ? VolumeLevel(SoundVolume()) : kSilence);
}

// While music is off the new volume is only stored, and the mixer stays silent until
// SetMusicOn(true) applies it.
void BaseAudioManager::SetMusicVolume(float volume) {
    if (setting) setting->SetSetting(kMusicVolume, volume);
    if (MusicOn()) ApplyLevel(kMusicVolume, VolumeLevel(volume));
}

void BaseAudioManager::SetSoundVolume(float volume) {
    if (setting) setting->SetSetting(kSoundVolume, volume);
    if (SoundOn()) ApplyLevel(kSoundVolume, VolumeLevel(volume));
}

void BaseAudioManager::ApplyLevel(const char* parameter, float level) {
    if (master) master->SetFloat(parameter, level);
}

// ---- music

void BaseAudioManager::PlayMusic(const std::string& name, bool loop) { PlayMusic(GetClip(name), loop); }

// Music has no parent or spatial blend, and its id is not handed out: it is controlled through the
// music methods.
void BaseAudioManager::PlayMusic(std::shared_ptr<audio::AudioClip> clip, bool loop) {
    Play(std::move(clip), {}, nullptr, 0, 1, loop, false);
}

IAudioPlayer* BaseAudioManager::MusicPlayer() const {
    return musicPlayer.Alive() ? musicPlayer.player.get() : nullptr;
}

void BaseAudioManager::PauseMusic() {
    if (IAudioPlayer* player = MusicPlayer()) player->Pause();
}

void BaseAudioManager::ResumeMusic() {
    if (IAudioPlayer* player = MusicPlayer()) player->Resume();
}

// The stopped player stays in musicPlayer until the next music takes its place, as Update sweeps
// only the sounds.
void BaseAudioManager::StopMusic() {
    if (IAudioPlayer* player = MusicPlayer()) player->Stop();
}

// ---- sounds

int BaseAudioManager::PlaySound(const std::string& name) {
    return Play(GetClip(name), {}, nullptr, 0, 1, false, true);
}

int BaseAudioManager::PlaySound(const std::string& name, audio::Vector3 localPosition, float spatialBlend,
                                bool loop) {
    return Play(GetClip(name), localPosition, nullptr, spatialBlend, 1, loop, true);
}

int BaseAudioManager::PlaySoundTimes(const std::string& name, audio::Vector3 localPosition,
                                     float spatialBlend, int times) {
    return Play(GetClip(name), localPosition, nullptr, spatialBlend, times, false, true);
}

int BaseAudioManager::PlaySound(const std::string& name, engine::GameObject* parent, float spatialBlend,
                                bool loop) {
    return Play(GetClip(name), {}, parent, spatialBlend, 1, loop, true);
}

int BaseAudioManager::PlaySoundTimes(const std::string& name, engine::GameObject* parent, float spatialBlend,
                                     int times) {
    return Play(GetClip(name), {}, parent, spatialBlend, times, false, true);
}

int BaseAudioManager::Play(std::shared_ptr<audio::AudioClip> clip, audio::Vector3 localPosition,
                           engine::GameObject* parent, float spatialBlend, int times, bool loop,
                           bool isSound) {
    // A missing clip ends the call before a player is taken. The result is also -1 when there is
    // no player or it has no engine object.
    if (!clip) return -1;
    std::shared_ptr<IAudioPlayer> player = Get();
    if (!player) return -1;
    engine::GameObject* object = player->AudioTransform();
    if (!object) return -1;
    object->SetParent(parent);
    if (auto* source = object->GetComponent<audio::AudioSource>()) source->SetLocalPosition(localPosition);
    player->SetGroup(isSound ? soundGroup : musicGroup);
    // Has to come before Play: it clears the invalid mark, and a player still marked invalid
    // ignores Play.
    player->Initialize(std::move(clip), spatialBlend, loop, times);
    player->Play();
    // The id belongs to the player, not to this one playback, so a reused player brings the same
    // id again. Hence insert_or_assign, which replaces an entry left under that id.
    const int id = player->ID();
    Held held{player, engine::Weak<engine::GameObject>(object)};
    if (isSound) {
        playingAudioPlayer.insert_or_assign(id, std::move(held));
    } else {
        // The slot already holds the new music when the previous player is stopped and recycled.
        Held previous = std::exchange(musicPlayer, std::move(held));
        if (previous.Alive()) {
            previous.player->Stop();
            Recycle(std::move(previous.player));
        }
    }
    return id;
}

// Gives null for an unknown id and also for a registered player whose engine object was destroyed.
IAudioPlayer* BaseAudioManager::Registered(int soundID) {
    auto it = playingAudioPlayer.find(soundID);
    return it != playingAudioPlayer.end() && it->second.Alive() ? it->second.player.get() : nullptr;
}

void BaseAudioManager::Pause(int soundID) {
    if (IAudioPlayer* player = Registered(soundID)) player->Pause();
}

void BaseAudioManager::Resume(int soundID) {
    if (IAudioPlayer* player = Registered(soundID)) player->Resume();
}

void BaseAudioManager::Stop(int soundID) {
    auto it = playingAudioPlayer.find(soundID);
    if (it == playingAudioPlayer.end()) return;
    // Removing the entry now, instead of leaving it to the next sweep, keeps the player from being
    // recycled twice.
    Held held = std::move(it->second);
    playingAudioPlayer.erase(it);
    if (!held.Alive()) return;
    held.player->Stop();
    Recycle(std::move(held.player));
}

}  // namespace fw
