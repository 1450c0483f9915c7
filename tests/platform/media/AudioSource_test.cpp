/*
 * Plays clips on an AudioSource and checks both what is playing now and the history of plays. The
 * history gains an entry for each accepted start, holding the clip's name, the volume after
 * clamping, and whether it was a one-shot or muted. Clips end by game time, so stepping 60 frames
 * of 1/60 s ends the 1 s "music" clip. One-shots run beside the main clip and count as playing on
 * their own. Pausing holds the time, while stopping ends everything.
 */
#include "platform/media/AudioSource.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

AssetRef<AudioClip> sound(const std::string& name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    return AssetRef<AudioClip>(c);
}

class AudioSourceTest : public WorldTest {
protected:
    // Plays "music" (1 s) unless told otherwise.
    AudioSource& source(bool playOnAwake = true, float volume = 1, bool loop = false) {
        AudioSource* made = nullptr;
        build([&] {
            made = &GameObject::create("speaker").AddComponent<AudioSource>();
            made->clip = sound("music", 1);
            // The source reads this when it is enabled, after the build callback has run, so
            // setting it here is early enough.
            made->playOnAwake = playOnAwake;
            made->volume = volume;
            made->loop = loop;
        });
        return *made;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnabling) {
    AudioSource& s = source();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.history(), (std::vector<AudioPlay>{{"music", 1, false, false}}));

    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    // Activating the object again starts a new play, which adds a second entry.
    EXPECT_EQ(s.history().size(), 2u);

    AudioSource& quiet = source(false);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(quiet.history().empty());
}

TEST_F(AudioSourceTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float authored, scale;
        bool oneShot;
        float heard;
    };
    // A one-shot is heard at volume times scale, clamped to 0 to 1: 0.8 * 0.5 gives 0.4, and 0.5 *
    // 3 = 1.5 gives 1. Rows that are not one-shots do not use the scale.
    const Case cases[] = {
        {1.5f, 1, false, 1}, {-0.5f, 1, false, 0}, {0.8f, 0.5f, true, 0.4f},
        {0.5f, 3, true, 1},  {0.5f, -1, true, 0},  {0.6f, 1, true, 0.6f},
    };
    for (const Case& c : cases) {
        // A new source for each row keeps its history at exactly one entry.
        AudioSource& s = source(false, c.authored);
        if (c.oneShot)
            s.PlayOneShot(sound("meow", 0.3f), c.scale);
        else
            s.Play();
        // Stops the test here if nothing was recorded, because the next lines index the first
        // entry.
        ASSERT_EQ(s.history().size(), 1u);
        EXPECT_FLOAT_EQ(s.history()[0].volume, c.heard) << "volume " << c.authored << " scale " << c.scale;
        EXPECT_EQ(s.history()[0].oneShot, c.oneShot);
    }
    AudioSource& s = source(false);
    s.setVolume(2);
    EXPECT_EQ(s.volume, 1);
    s.setVolume(-1);
    EXPECT_EQ(s.volume, 0);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthInGameTime) {
    AudioSource& s = source();
    step(59);
    EXPECT_TRUE(s.isPlaying());
    step();
    EXPECT_FALSE(s.isPlaying());

    AudioSource& looping = source(true, 1, true);
    // Ten seconds, or ten times the clip's length.
    step(600);
    EXPECT_TRUE(looping.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource& s = source(true, 0.5f, true);
    s.PlayOneShot(sound("meow", 0.2f));
    s.PlayOneShot(sound("purr", 0.5f), 0.5f);
    // The one-shots use the source's volume of 0.5, and "purr" is scaled by 0.5 again to 0.25. The
    // looping clip keeps its own entry.
    EXPECT_EQ(s.history(), (std::vector<AudioPlay>{
                               {"music", 0.5f, false, false}, {"meow", 0.5f, true, false}, {"purr", 0.25f, true, false}}));
    // Without this the music would go on for ever. Clearing it during play lets the clip end, and
    // one second also outlasts both one-shots.
    s.loop = false;
    step(60);
    EXPECT_FALSE(s.isPlaying());

    AudioSource& shotsOnly = source(false);
    shotsOnly.PlayOneShot(sound("meow", 0.2f));
    EXPECT_TRUE(shotsOnly.isPlaying());
    step(12);
    EXPECT_FALSE(shotsOnly.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayOrUnPauseResumesWithoutANewPlay) {
    AudioSource& s = source();
    step(30);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    step(120);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.history().size(), 1u);
    // 30 frames ran before the pause and 29 after it, which is one short of the end. The 120
    // paused frames do not count, and the last step below ends the clip.
    step(29);
    EXPECT_TRUE(s.isPlaying());
    s.Pause();
    s.UnPause();
    step();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndOneShots) {
    AudioSource& s = source();
    s.PlayOneShot(sound("meow", 5));
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Nothing is playing after Stop, so there is nothing to pause.
    s.Pause();
    EXPECT_FALSE(s.isPaused());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing) {
    AudioSource& s = source(false);
    s.setEnabled(false);
    s.Play();
    s.PlayOneShot(sound("meow", 1));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.history().empty());

    AudioSource& playing = source();
    playing.setEnabled(false);
    EXPECT_FALSE(playing.isPlaying());
}

TEST_F(AudioSourceTest, MuteIsRecordedAndAMissingOneShotClipIsAnErrorLine) {
    AudioSource& s = source(false);
    s.mute = true;
    s.Play();
    // A muted play still enters the history, marked as muted.
    EXPECT_TRUE(s.history().back().muted);
    s.PlayOneShot(nullptr);
    EXPECT_EQ(s.history().size(), 1u);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"AudioSource on \"speaker\": PlayOneShot was given no clip"}));
}

TEST_F(AudioSourceTest, ButtonsCanPlayAndStopASource) {
    AudioSource& s = source(false);
    const ComponentType* type = ComponentRegistry::find("AudioSource");
    ASSERT_TRUE(type);
    // Looks the method up by name and calls it with an empty argument list, as a button wired up
    // in data would.
    type->method("Play")->call(s, {});
    EXPECT_TRUE(s.isPlaying());
    type->method("Stop")->call(s, {});
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
