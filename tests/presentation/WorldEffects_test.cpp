// The small world effects: day and night, the colour-cycling light, footprints, spinning,
// frozen and scrolling things, and the components that act once at start.
#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "presentation/Animationtexture.h"
#include "presentation/ChaeckMaterial.h"
#include "presentation/DayNight.h"
#include "presentation/FloorRotate.h"
#include "presentation/Footprints.h"
#include "presentation/FreezeRotation.h"
#include "presentation/ImageRotator.h"
#include "presentation/MaterialTIllingChanger.h"
#include "presentation/Rotate.h"
#include "presentation/RotateCharacter.h"
#include "presentation/RotateObjectC.h"
#include "presentation/disabler.h"
#include "presentation/lightcolorchnage.h"
#include "presentation/walksound.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Degrees between two orientations.
float degreesBetween(const Quat& a, const Quat& b) {
    // Turns the forward and up axes by both orientations and takes the larger deviation. Forward
    // alone would miss a roll: 45 degrees about Z leaves forward in place but moves up by 45. The
    // result is at most the true rotation angle, and equals it when the axis of the turn is
    // perpendicular to forward or to up.
    Vec3 fa = a * Vec3{0, 0, 1}, fb = b * Vec3{0, 0, 1};
    Vec3 ua = a * Vec3::up(), ub = b * Vec3::up();
    // Rounding can carry the dot product of two equal axes just past 1, where acos gives NaN.
    float forward = std::acos(std::clamp(fa.dot(fb), -1.0f, 1.0f));
    float up = std::acos(std::clamp(ua.dot(ub), -1.0f, 1.0f));
    return std::max(forward, up) * kRadToDeg;
}

class DayNightTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            day = &GameObject::create("day");
            night = &GameObject::create("night");
            night->SetActive(false);
            nightCam = &GameObject::create("nightCam");
            nightCam->SetActive(false);
            for (const char* name : {"momCam", "catCam", "dadCam"}) cams.push_back(&GameObject::create(name));
            // Leaves catCam and dadCam on, so the choice between several active cameras is put to
            // the test.
            cams[0]->SetActive(false);
            sets = &GameObject::create("dayNight").AddComponent<DayNight>();
            sets->Day = day;
            sets->Night = night;
            sets->NightCam = nightCam;
            sets->Cams = List<Ref<GameObject>>(cams.begin(), cams.end());
        });
    }
    Ref<DayNight> sets;
    Ref<GameObject> day, night, nightCam;
    std::vector<Ref<GameObject>> cams;
};

TEST_F(DayNightTest, NightAndBackToDayRestoresTheCameraChosenOnTheFirstFrame) {
    step();
    EXPECT_EQ(sets->MainCam.get(), cams[2].get()) << "the last camera switched on wins";
    // Checked without a step, so the switch has to take effect within the call.
    sets->startNight();
    EXPECT_FALSE(day->activeSelf());
    EXPECT_TRUE(night->activeSelf());
    EXPECT_FALSE(cams[2]->activeSelf());
    EXPECT_TRUE(nightCam->activeSelf());
    sets->startDay();
    EXPECT_TRUE(day->activeSelf());
    EXPECT_FALSE(night->activeSelf());
    EXPECT_TRUE(cams[2]->activeSelf());
    EXPECT_FALSE(nightCam->activeSelf());
}

TEST_F(DayNightTest, TheCameraIsChosenOnceAndEmptySlotsAreNoCharacter) {
    // An empty slot between two cameras, which the search has to step over without an error.
    sets->Cams[1] = {};
    step();
    cams[2]->SetActive(false);
    cams[0]->SetActive(true);
    // By now the first camera is on and the last one off, so choosing again would give cams[0] and
    // show up below.
    step();
    EXPECT_EQ(sets->MainCam.get(), cams[2].get());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(DayNightTest, WithoutAChosenCameraTheSetsSwitchAndTheViewStays) {
    for (const auto& cam : cams) cam->SetActive(false);
    step();
    sets->startNight();
    EXPECT_TRUE(night->activeSelf());
    // With no camera to switch away from, the night camera stays off and the scene keeps its view.
    EXPECT_FALSE(nightCam->activeSelf());
    sets->startDay();
    EXPECT_TRUE(day->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

class LightColourTest : public WorldTest {
protected:
    // The flag is set inside build, before the first frame, since it decides whether that frame
    // already changes the colour.
    lightcolorchnage& cycling(bool changeAtStart) {
        lightcolorchnage* made = nullptr;
        build([&] {
            GameObject& lamp = GameObject::create("lamp");
            light = &lamp.AddComponent<Light>();
            made = &lamp.AddComponent<lightcolorchnage>();
            made->buttonLight = light;
            made->changeColor = changeAtStart;
        });
        return *made;
    }
    // Accepts whole 255ths from 0 to 254 with full alpha; 0.5 is 127.5 / 255 and fails. As 255 is
    // left out, white cannot pass, so a drawn colour differs from the white the lamp starts with.
    static bool isDrawnColour(const Color& c) {
        for (float channel : {c.r, c.g, c.b}) {
            float k = channel * 255;
            if (std::abs(k - std::round(k)) > 1e-3f || k < 0 || k > 254.001f) return false;
        }
        return c.a == 1;
    }
    Ref<Light> light;
};

TEST_F(LightColourTest, TheFirstFrameTakesARandomColourAndThenAboutEveryHalfSecond) {
    cycling(true);
    step();
    Color first = light->color;
    EXPECT_TRUE(isDrawnColour(first));
    EXPECT_NE(first, Color::white());
    // 0.45 s falls short of the next change; the 0.2 s after it carries the clock to about 0.65 s,
    // past one.
    runFor(0.45f);
    EXPECT_EQ(light->color, first);
    runFor(0.2f);
    EXPECT_NE(light->color, first);
    EXPECT_TRUE(isDrawnColour(light->color));
}

TEST_F(LightColourTest, WithoutAChangeAtStartTheFirstColourComesAfterHalfASecond) {
    cycling(false);
    runFor(0.45f);
    EXPECT_EQ(light->color, Color::white());
    runFor(0.1f);
    EXPECT_NE(light->color, Color::white());
}

using FootprintsTest = WorldTest;

TEST_F(FootprintsTest, AFootprintGoesAwayAfterItsTime) {
    // A Ref reads as empty once its object is destroyed, so the handle itself shows whether the
    // print is still there.
    Ref<GameObject> print;
    build([&] { print = &GameObject::create("print"); print->AddComponent<Footprints>().stayForTime = 1.5f; });
    runFor(1.4f);
    EXPECT_TRUE(print);
    runFor(0.2f);
    EXPECT_FALSE(print);
}

struct SpinCase {
    const char* component;
    // Adds the component and sets its fields while the scene is being built, so the first frame
    // already runs with them.
    std::function<void(GameObject&)> attach;
    Vec3 expectedEuler;  // local orientation after one second from the start pose
};

class SpinTest : public WorldTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, OneSecondTurnsTheObjectAsSet) {
    Ref<GameObject> spun;
    build([&] {
        spun = &GameObject::create("spun");
        // Away from the origin, so a turn about the world's origin instead of the object's own
        // centre would move it.
        spun->transform().setPosition({3, 1, 2});
        GetParam().attach(*spun);
    });
    runFor(1);
    // Frames of 1/60 s: the frame that passes one second may add a last part of a degree.
    EXPECT_LT(degreesBetween(spun->transform().localRotation(), Quat::euler(GetParam().expectedEuler)), 2.5f);
    EXPECT_NEAR((spun->transform().position() - Vec3{3, 1, 2}).length(), 0, 1e-4f) << "it turns in place";
}

// Where attach sets no speed, the expected angle is the component's default: 5, -50 or 100 degrees
// a second. One extra frame of the fastest adds 100 / 60 = 1.7 degrees, inside the 2.5 allowed.
INSTANTIATE_TEST_SUITE_P(
    Rotators, SpinTest,
    ::testing::Values(
        SpinCase{"RotateObjectC", [](GameObject& o) { o.AddComponent<RotateObjectC>(); }, {0, 5, 0}},
        SpinCase{"RotateObjectCAllAxes",
                 [](GameObject& o) {
                     auto& r = o.AddComponent<RotateObjectC>();
                     r.rotateX = 30;
                     // Switches off the default turn about Y, leaving X alone.
                     r.rotateY = 0;
                 },
                 {30, 0, 0}},
        SpinCase{"RotateCharacter", [](GameObject& o) { o.AddComponent<RotateCharacter>(); }, {0, -50, 0}},
        SpinCase{"FloorRotate", [](GameObject& o) { o.AddComponent<FloorRotate>().Speed = 90; }, {0, 90, 0}},
        SpinCase{"ImageRotator", [](GameObject& o) { o.AddComponent<ImageRotator>().MoveDirectionSpeed = 45; },
                 {0, 0, 45}},
        SpinCase{"Rotate", [](GameObject& o) { o.AddComponent<Rotate>(); }, {0, 100, 0}}),
    [](const auto& info) { return std::string(info.param.component); });

using TurnsTest = WorldTest;

TEST_F(TurnsTest, AFloorTurnsAboutItsOwnTiltedUpAxis) {
    Ref<GameObject> floor;
    build([&] {
        floor = &GameObject::create("turntable");
        // The tilt separates the floor's own up axis from the world's; on a level floor both would
        // give the same turn.
        floor->transform().setEulerAngles({30, 0, 0});
        floor->AddComponent<FloorRotate>().Speed = 60;
    });
    Vec3 up = floor->transform().up();
    runFor(1);
    EXPECT_NEAR((floor->transform().up() - up).length(), 0, 1e-3f) << "the up axis is the one it turns about";
    // Forward is perpendicular to the axis, so it swings through the whole 60 degrees of one
    // second.
    EXPECT_GT(degreesBetween(floor->transform().rotation(), Quat::euler(30, 0, 0)), 55);
}

TEST_F(TurnsTest, RotateSpinsOnFromTheOrientationItStartedWith) {
    Ref<GameObject> sign;
    build([&] {
        sign = &GameObject::create("sign");
        sign->transform().setEulerAngles({0, 40, 0});
        sign->AddComponent<Rotate>();
    });
    runFor(1);
    // The starting 40 plus 100 for one second makes 140; a component that turned from zero would
    // end at 100.
    EXPECT_LT(degreesBetween(sign->transform().rotation(), Quat::euler(0, 140, 0)), 2.5f);
}

TEST_F(TurnsTest, AFrozenObjectStaysUprightUnderATurningParent) {
    Ref<GameObject> parent, label;
    build([&] {
        parent = &GameObject::create("car");
        parent->AddComponent<RotateObjectC>().rotateY = 90;
        label = &GameObject::create("label", &*parent);
        label->transform().setLocalEulerAngles({0, 20, 10});
        label->AddComponent<FreezeRotation>();
    });
    // Checked after each frame, because the parent turns in that frame too: a correction made
    // before the parent's turn would be out by 90 / 60 = 1.5 degrees.
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_LT(degreesBetween(label->transform().rotation(), Quat::identity()), 1e-2f);
    }
    // Half a second at 90 degrees a second is 45, which shows that the parent did turn.
    EXPECT_GT(degreesBetween(parent->transform().rotation(), Quat::identity()), 40);
}

class TextureTest : public WorldTest {
protected:
    // Builds a renderer with one material and then calls attach, in that order, so the component
    // under test joins an object that already has its texture.
    MeshRenderer& textured(const std::function<void(GameObject&)>& attach) {
        MeshRenderer* made = nullptr;
        build([&] {
            auto water = std::make_shared<Material>();
            water->name = "Water";
            water->mainTexture = "ripples";
            GameObject& o = GameObject::create("water");
            made = &o.AddComponent<MeshRenderer>();
            made->sharedMaterials = {AssetRef<Material>(std::shared_ptr<const Material>(water))};
            attach(o);
        });
        return *made;
    }
};

TEST_F(TextureTest, TheScrollingOffsetMovesAtItsSpeedAndStaysWithinOneRepeat) {
    Animationtexture* scroll = nullptr;
    MeshRenderer& water = textured([&](GameObject& o) { scroll = &o.AddComponent<Animationtexture>(); });
    runFor(1);
    // Read from the clock rather than taken as 1, since runFor may end a frame late.
    float elapsed = static_cast<float>(Time::time());
    // At 1.0167 s half the time is 0.508, so this is 1 - 0.508 + 0 = 0.492, the same as -0.508
    // moved up by one repeat.
    float expected = 1 - 0.5f * elapsed + std::floor(0.5f * elapsed);
    EXPECT_NEAR(water.material().textureOffset.x, expected, 1e-3f) << "-0.5 a second, wrapped into [0, 1)";
    EXPECT_NEAR(water.material().textureOffset.y, 0, 1e-6f);
    // 123.37 / 60 is about 2.06 repeats a frame, so wrapping has to take off more than one at a
    // time; the negative speed tests the other end.
    scroll->Animationspeed = {123.37f, -7.1f};
    runFor(10);
    for (float v : {water.material().textureOffset.x, water.material().textureOffset.y}) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
}

TEST_F(TextureTest, AHiddenRendererKeepsItsOffsetWhileTheScrollGoesOn) {
    Animationtexture* scroll = nullptr;
    MeshRenderer& water = textured([&](GameObject& o) { scroll = &o.AddComponent<Animationtexture>(); });
    water.setEnabled(false);
    runFor(0.5f);
    EXPECT_EQ(water.material().textureOffset.x, 0);
    // 0.5 s at -0.5 a second is -0.25, which wraps to 0.75; one frame more gives 0.74, hence the
    // bound of 0.7.
    EXPECT_GT(scroll->offset().x, 0.7f);
    water.setEnabled(true);
    step();
    EXPECT_EQ(water.material().textureOffset.x, scroll->offset().x);
}

TEST_F(TextureTest, TheTilingPulsesWithTheTimeSinceStart) {
    MeshRenderer& water = textured([](GameObject& o) { o.AddComponent<MaterialTIllingChanger>(); });
    step();
    // Taken after the first step, the frame in which the component starts, so t counts from about
    // the same moment.
    double start = Time::time();
    runFor(1.2f);
    float t = static_cast<float>(Time::time() - start);
    EXPECT_EQ(water.material().textureScale.x, 0);
    EXPECT_NEAR(water.material().textureScale.y, 0.1f * std::sin(t), 0.01f);
}

using OnceAtStartTest = WorldTest;

TEST_F(OnceAtStartTest, TheCatsMaterialAndTextureAreNoted) {
    build([] {
        auto fur = std::make_shared<Material>();
        fur->name = "Fur";
        fur->mainTexture = "tabby";
        GameObject& cat = GameObject::create("cat");
        cat.AddComponent<SkinnedMeshRenderer>().sharedMaterials = {AssetRef<Material>(std::shared_ptr<const Material>(fur))};
        cat.AddComponent<ChaeckMaterial>();
    });
    step();
    // The (Instance) suffix shows that the name comes from the renderer's own copy and not from
    // the shared material, which is plain Fur.
    EXPECT_TRUE(logged("Cat Matirial Fur (Instance)"));
    EXPECT_TRUE(logged("Cat Textures tabby"));
}

TEST_F(OnceAtStartTest, TheOnboardingFadeIsSwitchedOff) {
    Ref<GameObject> fade;
    build([&] {
        fade = &GameObject::create("FadeModes4Onboarding");
        GameObject::create("modes").AddComponent<disabler>().FadeModes4Onboarding = fade;
    });
    step();
    EXPECT_FALSE(fade->activeSelf());
}

TEST_F(OnceAtStartTest, EachFootstepSoundsFromTheStart) {
    Ref<AudioSource> steps;
    Ref<walksound> feet;
    build([&] {
        GameObject& owner = GameObject::create("owner");
        steps = &owner.AddComponent<AudioSource>();
        // Keeps the history to the plays started by walksoundd.
        steps->playOnAwake = false;
        auto clip = std::make_shared<AudioClip>();
        clip->name = "step";
        steps->clip = AssetRef<AudioClip>(std::shared_ptr<const AudioClip>(clip));
        feet = &owner.AddComponent<walksound>();
        feet->a = steps;
    });
    feet->walksoundd();
    steps->Pause();
    feet->walksoundd();
    EXPECT_EQ(steps->history().size(), 2u) << "a paused step starts again rather than resuming";
    EXPECT_TRUE(steps->isPlaying());
}

}  // namespace
