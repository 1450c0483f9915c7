/*
 * Plays named clips on an Animation component and checks when they start, wrap, switch and stop.
 * The fixture builds one object with a default clip and two more, and the tests then step frames
 * of 1/60 s, so a clip's end can be placed on an exact frame. Clip time follows scaled game time.
 * A failed request leaves the current clip playing and is reported through the error lines.
 */
#include "platform/media/Animation.h"

#include <memory>

#include "platform/core/Engine.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

AssetRef<AnimationClip> clip(const std::string& name, float length, bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    return AssetRef<AnimationClip>(c);
}

class AnimationTest : public WorldTest {
protected:
    // "wag" (1 s) is the default clip; "purr" loops every 0.5 s.
    Animation& animation(bool playAutomatically = true) {
        Animation* made = nullptr;
        // The fields are filled inside build because the component acts on them when it is
        // enabled, which happens before build returns. A test can therefore expect "wag" to be
        // playing without calling Play.
        build([&] {
            made = &GameObject::create("tail").AddComponent<Animation>();
            made->clip = clip("wag", 1);
            made->clips = {made->clip, clip("purr", 0.5f, true), clip("flick", 0.2f)};
            made->playAutomatically = playAutomatically;
        });
        return *made;
    }
};

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabledIfAskedTo) {
    EXPECT_TRUE(animation(true).IsPlaying("wag"));
    Animation& still = animation(false);
    EXPECT_FALSE(still.isPlaying());
    EXPECT_EQ(still.playingClip(), "");
}

TEST_F(AnimationTest, AClipThatDoesNotLoopStopsAtItsLengthInGameTime) {
    Animation& a = animation();
    // The clip lasts 60 frames: after 59 it still plays at 0.983 s, and the next one ends it.
    step(59);
    EXPECT_TRUE(a.IsPlaying("wag"));
    EXPECT_NEAR(a.time(), 59.0 / 60, 1e-5);
    step();
    EXPECT_FALSE(a.isPlaying());

    // Game time stopped holds the clip where it is.
    a.Play();
    Time::setTimeScale(0);
    step(120);
    EXPECT_TRUE(a.IsPlaying("wag"));
    EXPECT_EQ(a.time(), 0);
    Time::setTimeScale(2);
    // At scale 2 each frame counts 1/30 s, so 30 frames cover the whole second.
    step(30);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, ALoopingClipWrapsAndKeepsPlaying) {
    Animation& a = animation(false);
    ASSERT_TRUE(a.Play("purr"));
    step(40);  // 0.667 s: once round, 0.167 s into the next
    EXPECT_TRUE(a.IsPlaying("purr"));
    EXPECT_NEAR(a.time(), 40.0 / 60 - 0.5, 1e-4);
}

TEST_F(AnimationTest, PlayByNameSwitchesClipsFromTheStart) {
    Animation& a = animation();
    step(30);
    ASSERT_TRUE(a.Play("flick"));
    EXPECT_TRUE(a.IsPlaying("flick"));
    EXPECT_FALSE(a.IsPlaying("wag"));
    // The 0.5 s already played of "wag" does not carry over to the new clip.
    EXPECT_EQ(a.time(), 0);
    // 12 frames are 0.2 s, the full length of "flick".
    step(12);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, UnknownClipIsAnErrorLineAndTheCurrentClipGoesOn) {
    Animation& a = animation();
    EXPECT_FALSE(a.Play("roll"));
    EXPECT_FALSE(a.CrossFade("spin", 0.1f));
    EXPECT_TRUE(a.IsPlaying("wag"));
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Animation on \"tail\": no animation clip \"roll\"",
                                                      "Animation on \"tail\": no animation clip \"spin\""}));
}

TEST_F(AnimationTest, CrossFadeRecordsTheFadeAndStopEndsPlay) {
    Animation& a = animation();
    // The new clip counts as playing at once, and the fade length is only kept for reading back.
    ASSERT_TRUE(a.CrossFade("purr", 0.4f));
    EXPECT_TRUE(a.IsPlaying("purr"));
    EXPECT_FLOAT_EQ(a.lastFadeLength(), 0.4f);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.time(), 0);
}

TEST_F(AnimationTest, StopByNameStopsOnlyThatClipAndLayersAreKeptPerClip) {
    Animation& a = animation();
    // "purr" is not the clip being played, so stopping it leaves "wag" alone.
    a.Stop("purr");
    EXPECT_TRUE(a.IsPlaying("wag"));
    a.Stop("wag");
    EXPECT_FALSE(a.isPlaying());

    EXPECT_EQ(a.layer("purr"), 0);
    a.setLayer("purr", 20);
    EXPECT_EQ(a.layer("purr"), 20);
    EXPECT_EQ(a.layer("wag"), 0);
    a.setLayer("purr", 0);
    EXPECT_EQ(a.layer("purr"), 0);
}

TEST_F(AnimationTest, WithoutADefaultClipPlayDoesNothing) {
    Animation& a = animation(false);
    a.clip = nullptr;
    // Having no default clip is not an error: Play returns false and logs nothing, unlike a call
    // with an unknown name.
    EXPECT_FALSE(a.Play());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
