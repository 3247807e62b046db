/*
 * Runs the audio module on a simulated engine and checks its switches, volumes, players and stored
 * settings by what ends up in the mixer, the player pool, the log and the settings file. The
 * fixture creates a Driver object that passes each engine frame on to fw::App::Update, so stepping
 * the world advances both playback and the module's sweep of finished sounds. A test first calls
 * Boot or BootWithoutStoredSettings, which register the modules and fill the fixture's pointers,
 * and then works through OpenAudioManager. App and BuiltinText hold process-wide state, so
 * TearDown terminates the App and takes the text loader off before the next test.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/data/SaveUtil.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/util/BuiltinText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;

// Drives App::Update from the engine's frames, as the launcher does.
struct Driver : engine::Component {
    // Scaled and unscaled time are passed separately. Without this call the modules would get no
    // updates in these tests, and finished sounds would stay registered.
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// Opens the module's hooks to the tests.
struct OpenAudioManager : fw::AudioManager {
    using fw::AudioManager::Recycle;
};

// An IAudioPlayer that is not an fw::AudioPlayer, so that Recycle can be handed a player of the
// wrong kind. IsInvalid answers false, so a refusal has to come from the type and not from a dead
// player.
struct ForeignPlayer : fw::IAudioPlayer {
    int ID() const override { return 7; }
    float Length() const override { return 0; }
    std::string Name() const override { return {}; }
    bool Loop() const override { return false; }
    bool IsInvalid() const override { return false; }
    engine::GameObject* AudioTransform() const override { return nullptr; }
    audio::AudioMixerGroup* Group() const override { return nullptr; }
    void SetGroup(audio::AudioMixerGroup*) override {}
    void Initialize(std::shared_ptr<audio::AudioClip>, float, bool, int) override {}
    void Play() override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
    void Reset() override {}
};

class AudioManagerTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array. The data path
    // is set before any module is made, so the settings file lands in this test's own directory.
    void SetUp() override {
        char pattern[] = "/tmp/pt-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saveRoot = pattern;
        fw::SaveUtil::SetPersistentDataPath(saveRoot);
        engine::GameObject* driver = engine::GameObject::Create("Driver");
        // A scene load destroys ordinary objects. The driver has to outlive it, or the App would
        // get no more updates after LoadScene.
        engine::GameObject::DontDestroyOnLoad(driver);
        driver->AddComponent<Driver>();
    }
    // The App terminates first, while the settings directory and the text loader are still in
    // place. OnAppPause is static and is cleared separately, so that no handler of this test's
    // modules is called in the next one. With an error_code, remove_all does not throw if the
    // clean-up fails.
    void TearDown() override {
        fw::App::Terminate();
        fw::App::OnAppPause.Clear();
        fw::BuiltinText::SetLoader(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(saveRoot, ec);
    }

    // The modules the audio module stands on, then the audio module, initialized in priority order.
    void Boot() {
        // Boot may run again after App::Terminate: it registers the modules anew and overwrites
        // these pointers.
        setting = fw::App::Make<fw::AppSetting>();
        pools = fw::App::Make<fw::ObjectPoolManager>();
        fw::App::Make<fw::AssetManager>();
        audioManager = fw::App::Make<OpenAudioManager>();
        // Once the App has initialized, modules registered later initialize at once.
        if (!fw::App::IsInitialized()) fw::App::Initialize();
    }
    // The loader has to be replaced before Boot. It answers nullopt for every name, so no built-in
    // text can supply settings, and with an empty data directory the module falls back on its own
    // defaults.
    void BootWithoutStoredSettings() {
        fw::BuiltinText::SetLoader([](const std::string&) { return std::optional<std::string>(); });
        Boot();
    }

    // Starts from 1, a value no test expects in decibels, so a parameter that could not be read
    // does not pass for full level, which is 0.
    float Level(const char* parameter) const {
        float value = 1;
        EXPECT_TRUE(audioManager->Mixer()->GetFloat(parameter, value)) << parameter;
        return value;
    }
    // IdleCount on this pool shows a player coming back: 0 while the only player is out, 1 once it
    // is recycled. The cast gives null if the pool is of another type.
    fw::EngineObjectPool<fw::AudioPlayer>* Pool() const {
        return dynamic_cast<fw::EngineObjectPool<fw::AudioPlayer>*>(pools->GetPool<fw::AudioPlayer>());
    }
    // Reaches the engine's own source, so that tests check what is really playing rather than what
    // the manager reports.
    audio::AudioSource* SourceOf(fw::IAudioPlayer* player) const {
        return player ? player->AudioTransform()->GetComponent<audio::AudioSource>() : nullptr;
    }

    // 0.05 s frames: a 0.25 s click lasts 5 frames.
    testsupport::World world{testsupport::WorldOptions{.frameSeconds = 0.05}};
    std::string saveRoot;
    fw::AppSetting* setting = nullptr;
    fw::ObjectPoolManager* pools = nullptr;
    OpenAudioManager* audioManager = nullptr;
};

// Nothing is stored, so the values are the module's defaults, and volume 1 comes out as 0 dB. The
// four keys have to be in AppSetting after the start alone, before any setter is called.
TEST_F(AudioManagerTest, AFirstStartTurnsEverythingOnAtFullLevelAndWritesTheFourKeys) {
    BootWithoutStoredSettings();
    EXPECT_EQ(audioManager->Name(), "AudioManager");
    EXPECT_EQ(audioManager->Priority(), 11);
    EXPECT_TRUE(audioManager->MusicOn());
    EXPECT_TRUE(audioManager->SoundOn());
    EXPECT_EQ(audioManager->MusicVolume(), 1.0f);
    EXPECT_EQ(audioManager->SoundVolume(), 1.0f);
    EXPECT_EQ(Level("MusicVolume"), 0);
    EXPECT_EQ(Level("SoundVolume"), 0);
    fw::SettingField field;
    for (const char* key : {"MusicOn", "SoundOn", "MusicVolume", "SoundVolume"})
        EXPECT_TRUE(setting->TryGetSetting(key, field)) << key;
    ASSERT_NE(audioManager->SoundGroup(), nullptr);
    ASSERT_NE(audioManager->MusicGroup(), nullptr);
    EXPECT_EQ(audioManager->SoundGroup()->path(), "Master/Sound");
    EXPECT_EQ(audioManager->MusicGroup()->path(), "Master/Music");
}

// Each step builds on the ones before it, so their order matters. The expected levels follow 80 *
// volume - 80 with the volume held to 0..1: 0.25 gives -60, 0.5 gives -40, 1.7 gives 0 and -1
// gives -80. A switch that is off gives -80 whatever the volume.
TEST_F(AudioManagerTest, SwitchesAndVolumesSetTheMixerInDecibels) {
    BootWithoutStoredSettings();
    struct Step {
        const char* what;
        // A step sets one of the two setters and leaves the other null. For the bool setter, value
        // is 0 for off and 1 for on.
        void (fw::IAudioManager::*setBool)(bool);
        void (fw::IAudioManager::*setFloat)(float);
        float value;
        // The getters return a volume as it was set, even out of range: 1.7 stays 1.7 while the
        // mixer gets 0 dB. A volume set while its switch is off is kept as well, and reaches the
        // mixer once the switch goes on.
        float storedMusic, storedSound;
        float musicDb, soundDb;
    };
    using M = fw::IAudioManager;
    const std::vector<Step> steps = {
        {"music off", &M::SetMusicOn, nullptr, 0, 1, 1, -80, 0},
        {"music volume while off", nullptr, &M::SetMusicVolume, 0.25f, 0.25f, 1, -80, 0},
        {"music on", &M::SetMusicOn, nullptr, 1, 0.25f, 1, -60, 0},
        {"sound volume above 1", nullptr, &M::SetSoundVolume, 1.7f, 0.25f, 1.7f, -60, 0},
        {"sound volume below 0", nullptr, &M::SetSoundVolume, -1, 0.25f, -1, -60, -80},
        {"sound volume half", nullptr, &M::SetSoundVolume, 0.5f, 0.25f, 0.5f, -60, -40},
        {"sound off", &M::SetSoundOn, nullptr, 0, 0.25f, 0.5f, -60, -80},
        {"sound on", &M::SetSoundOn, nullptr, 1, 0.25f, 0.5f, -60, -40},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.setBool) (audioManager->*s.setBool)(s.value != 0);
        if (s.setFloat) (audioManager->*s.setFloat)(s.value);
        EXPECT_FLOAT_EQ(audioManager->MusicVolume(), s.storedMusic);
        EXPECT_FLOAT_EQ(audioManager->SoundVolume(), s.storedSound);
        EXPECT_FLOAT_EQ(Level("MusicVolume"), s.musicDb);
        EXPECT_FLOAT_EQ(Level("SoundVolume"), s.soundDb);
    }
}

TEST_F(AudioManagerTest, TheSettingsOutliveTheRunThroughTheSettingsFile) {
    Boot();
    audioManager->SetMusicOn(false);
    audioManager->SetSoundVolume(0.3f);
    fw::App::Pause(true);
    // The file is checked after the pause and before Terminate, so storing the settings cannot
    // depend on an orderly shutdown.
    ASSERT_TRUE(std::filesystem::exists(setting->SettingPath()));
    fw::App::Terminate();
    // Otherwise pause handlers of the first run could remain beside those of the second Boot.
    fw::App::OnAppPause.Clear();
    world.Step(1);

    Boot();  // the next start reads the file
    EXPECT_FALSE(audioManager->MusicOn());
    EXPECT_TRUE(audioManager->SoundOn());
    EXPECT_FLOAT_EQ(audioManager->SoundVolume(), 0.3f);
    EXPECT_EQ(Level("MusicVolume"), -80);
    // 80 * 0.3 - 80 = -56; the tolerance takes up the float rounding of 0.3.
    EXPECT_NEAR(Level("SoundVolume"), -56, 1e-4);
}

TEST_F(AudioManagerTest, EveryShippedSoundHasAClip) {
    Boot();
    for (const char* name : {"bgm.ogg", "click.ogg", "eliminate.ogg", "fruit_fly_1.ogg", "fruit_fall_1.ogg",
                             "money.ogg", "wxCash.ogg", "redpackage_fly.ogg", "caishen.ogg", "alipay.ogg",
                             "good.ogg", "great.ogg", "excellent.ogg", "unbelievable.ogg"}) {
        int id = audioManager->PlaySound(name);
        EXPECT_NE(id, -1) << name;
        // Stopping each sound at once gives its player back before the next name is tried.
        audioManager->Stop(id);
    }
    // 不存在 (does not exist) is part of the message for a missing clip, so this one check covers all
    // the names above.
    EXPECT_FALSE(world.log.Has(LogLevel::Error, "不存在"));
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothing) {
    Boot();
    // -1 is the id for no sound, so it can be told from the id of any sound that started.
    EXPECT_EQ(audioManager->PlaySound("nothing.ogg"), -1);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "nothing.ogg不存在，AB包名字为Audio/Clip,请检查配置或资源"));
    EXPECT_EQ(audioManager->PlayingSoundCount(), 0);
}

// The end of a sound and its removal are separate: after 5 frames of 0.05 s the 0.25 s click is
// over, yet its id stays registered until a later sweep gives the player back. The loop's own
// limit of 20 keeps a sweep that never comes from hanging the test.
TEST_F(AudioManagerTest, AFinishedSoundIsSweptBackIntoThePoolWithin11Updates) {
    Boot();
    world.Step(1);
    const int id = audioManager->PlaySound("click.ogg");
    ASSERT_NE(id, -1);
    EXPECT_EQ(Pool()->IdleCount(), 0);
    world.Step(5);  // the click has just ended
    EXPECT_TRUE(audioManager->IsSoundRegistered(id));
    int updates = 0;
    while (audioManager->IsSoundRegistered(id) && updates < 20) updates += world.Step(1);
    EXPECT_LE(updates, 11);
    EXPECT_EQ(Pool()->IdleCount(), 1);

    audioManager->Pause(id);  // gone: ignored
    audioManager->Stop(id);
    // A player returned twice would make this 2.
    EXPECT_EQ(Pool()->IdleCount(), 1);

    // The new sound gets the pooled player and with it the old id, so an id kept from an ended
    // sound may later name a different one.
    const int again = audioManager->PlaySound("good.ogg");
    EXPECT_EQ(again, id) << "the id belongs to the pooled player";
    EXPECT_TRUE(audioManager->IsSoundRegistered(id));
    audioManager->Stop(id);
    EXPECT_FALSE(audioManager->IsSoundRegistered(id));
    EXPECT_EQ(Pool()->IdleCount(), 1);
}

TEST_F(AudioManagerTest, ASoundPlaysItsNumberOfTimes) {
    Boot();
    world.Step(1);
    const int id = audioManager->PlaySoundTimes("click.ogg", audio::Vector3{1, 2, 3}, 0, 3);
    ASSERT_NE(id, -1);
    int updates = 0;
    while (audioManager->IsSoundRegistered(id) && updates < 100) updates += world.Step(1);
    // Three plays of 5 frames, with a gap of up to 6 updates after each, then the sweep.
    EXPECT_GT(updates, 15);
    // At most 15 + 18 + 5 = 38 updates. The lower bound above shows that the sound was not dropped
    // after one or two plays.
    EXPECT_LE(updates, 15 + 3 * 6 + 5);
}

TEST_F(AudioManagerTest, MusicReplacesTheMusicBeforeIt) {
    Boot();
    world.Step(1);
    audioManager->PlayMusic("bgm.ogg");
    fw::IAudioPlayer* first = audioManager->MusicPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Group(), audioManager->MusicGroup());
    EXPECT_TRUE(first->Loop());
    world.Step(20);

    audioManager->PlayMusic("bgm.ogg");  // the in-game window opens again
    fw::IAudioPlayer* second = audioManager->MusicPlayer();
    ASSERT_NE(second, nullptr);
    // A pooled player is reused, as the sweep test shows, so a different pointer means that the
    // old player was still out when the new one was taken.
    EXPECT_NE(second, first);
    EXPECT_FALSE(SourceOf(first)->isPlaying());
    EXPECT_EQ(Pool()->IdleCount(), 1) << "the first player is back in the pool";
    EXPECT_TRUE(SourceOf(second)->isPlaying());
    // No frame has passed since PlayMusic, so the time is exactly 0.
    EXPECT_EQ(SourceOf(second)->time(), 0) << "the music starts from its beginning";

    audioManager->PlayMusic("nothing.ogg");
    EXPECT_EQ(audioManager->MusicPlayer(), second) << "a missing clip leaves the music playing";
    EXPECT_TRUE(SourceOf(second)->isPlaying());

    audioManager->PauseMusic();
    EXPECT_FALSE(SourceOf(second)->isPlaying());
    audioManager->ResumeMusic();
    EXPECT_TRUE(SourceOf(second)->isPlaying());
    // 30 updates are well over the 11 within which a finished sound is swept.
    world.Step(30);
    EXPECT_EQ(audioManager->MusicPlayer(), second) << "music is never swept";
    audioManager->StopMusic();
    EXPECT_FALSE(SourceOf(second)->isPlaying());
    // StopMusic silences the source but keeps the player, so a non-null MusicPlayer does not mean
    // that music is playing.
    EXPECT_EQ(audioManager->MusicPlayer(), second);
}

// Recycle logs that the player is not of the right type and leaves the pool as it was; a
// ForeignPlayer taken in could be handed out later as an fw::AudioPlayer.
TEST_F(AudioManagerTest, APlayerOfAnotherKindIsRefused) {
    Boot();
    audioManager->Recycle(std::make_shared<ForeignPlayer>());
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "非正确的AudioPlayer类型"));
    EXPECT_EQ(Pool()->IdleCount(), 0);
}

// Both players' objects go with the old scene while the manager may still hold entries for them.
// Pause and Stop then get an id whose object is gone and have to cope with that. The music player
// must read as null rather than as a pointer to a destroyed object.
TEST_F(AudioManagerTest, SoundsWhoseObjectsASceneLoadDestroyedAreDropped) {
    Boot();
    world.Step(1);
    audioManager->PlayMusic("bgm.ogg");
    const int id = audioManager->PlaySound("bgm.ogg");
    engine::Engine::LoadScene();
    world.Step(1);
    audioManager->Pause(id);
    audioManager->Stop(id);
    EXPECT_FALSE(audioManager->IsSoundRegistered(id));
    EXPECT_EQ(audioManager->MusicPlayer(), nullptr);
    audioManager->PlayMusic("bgm.ogg");
    EXPECT_NE(audioManager->MusicPlayer(), nullptr) << "the pool makes a new player";
}

}  // namespace
