/*
 * Checks mixers and sources by their state alone: a mixer is parsed from JSON text, a clip is just
 * a name and a length, and the position of a source follows the engine clock. The source tests
 * move that clock with world.Step at 0.1 s a frame, so each expected time is a count of frames
 * times 0.1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "tests/support/World.h"

namespace {

using audio::AudioClip;
using audio::AudioMixer;
using audio::AudioSource;

TEST(AudioMixerTest, GroupsAreFoundByPathAndParametersAreExposedByName) {
    auto mixer =
        AudioMixer::Parse(R"({"groups": ["Master", "Master/Sound", "Master/Music", "Masters", "Other"],
        "parameters": {"SoundVolume": {"group": "Master/Sound", "value": -10}, "MusicVolume": {"group": "Master/Music"}}})");
    ASSERT_TRUE(mixer);
    std::vector<std::string> paths;
    // A match is the group itself and those below it, in the order of the list. "Masters" begins
    // with the same letters but is another path, so it must stay out.
    for (auto* group : mixer->FindMatchingGroups("Master")) paths.push_back(group->path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Sound", "Master/Music"}));
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Music").front()->name(), "Music");
    EXPECT_TRUE(mixer->FindMatchingGroups("Nothing").empty());

    // Starts at a value the mixer does not hold, so the -10 below can only come from GetFloat.
    float value = 1;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
    EXPECT_EQ(value, -10);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80));
    // The parameter is tied to Master/Music, so setting it by name must show as the level of that
    // group.
    EXPECT_EQ(mixer->GroupLevel(*mixer->FindMatchingGroups("Master/Music").front()), -80);
    EXPECT_FALSE(mixer->SetFloat("Hidden", 0));
    EXPECT_FALSE(mixer->GetFloat("Hidden", value));
    EXPECT_FALSE(AudioMixer::Parse(R"({"groups": "Master"})"));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // 0.1 s frames make the clock easy to read.
    testsupport::World world{testsupport::WorldOptions{.frameSeconds = 0.1}};
    // Declared after world because it is spawned there, and members are initialised in the order
    // of declaration.
    AudioSource* source = world.Spawn<AudioSource>("Speaker");
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheEngineClock) {
    // The length lies between two and three frames: 0.2 s is still inside the clip, 0.3 s is past
    // its end.
    source->SetClip(AudioClip::Create("click", 0.25f));
    world.Step(1);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    world.Step(1);
    EXPECT_FALSE(source->isPlaying()) << "0.3 s have run";

    source->Play();  // from the start again
    EXPECT_TRUE(source->isPlaying());
    source->SetLoop(true);
    // Ten frames are 1.0 s, four lengths of the clip.
    world.Step(10);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausingHoldsThePositionAndDeactivatingStops) {
    source->SetClip(AudioClip::Create("bgm", 0.5f));
    world.Step(1);
    source->Play();
    world.Step(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // These ten frames would run well past the 0.5 s clip if paused time counted; the position
    // must still be 0.2 s afterwards.
    world.Step(10);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    // 0.2 s before the pause and 0.3 s after it reach the length exactly, which already counts as
    // the end.
    world.Step(3);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s of play in all";

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source does not start";
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipAndIdsDiffer) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A clip of length 0 is treated like no clip: Play does not start it even for one frame.
    source->SetClip(AudioClip::Create("empty", 0));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    auto* other = world.Spawn<AudioSource>("Other");
    EXPECT_NE(other->GetInstanceID(), source->GetInstanceID());
    EXPECT_GT(source->GetInstanceID(), 0);
}

}  // namespace
