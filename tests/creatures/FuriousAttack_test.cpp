// The cat's pounce in a small yard: the paw button arms it, a tap on a mouse sends the cat at it
// in slow motion under the action camera, two bites, then the normal view and the bite picture.
#include "creatures/FuriousAttack.h"

#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/media/Animation.h"
#include "platform/media/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

constexpr int kFramesPerGameSecond = 120;  // at half speed

AssetRef<AnimationClip> clip(const std::string& name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    return AssetRef<AnimationClip>(c);
}

GameObject& at(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& object = GameObject::create(name, parent);
    object.transform().setPosition(position);
    return object;
}

class FuriousAttackTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            at("ground", {0, -0.6f, 0}).AddComponent<BoxCollider>().size = {60, 1, 60};  // just below the feet
            mainCamera = &at("MainCamera", {0, 6, -12});
            mainCamera->setTag("MainCamera");
            mainCamera->AddComponent<Camera>();
            mainCamera->transform().LookAt(Vec3{0, 0, 6});

            buildCat();
            buildHud();
            mouse = &enemy("mouse", {0, 0, 10}, true);
            decoy = &enemy("decoy", {-4, 0, 6}, true);
            enemy("pigeon", {4, 0, 6}, false);  // an enemy without a marker
        });
        step();  // the attack chooses the active character on its first frame
    }
    void TearDown() override {
        Time::setTimeScale(1);
        WorldTest::TearDown();
    }

    void buildCat() {
        cat = &at("cat", {});
        cat->setTag("Player");
        auto& controller = cat->AddComponent<CharacterController>();
        controller.radius = 0.3f;
        controller.height = 0.7f;
        controller.center = {0, 0.35f, 0};
        model = &at("catModel", {}, &*cat);
        clips = &model->AddComponent<Animation>();
        clips->playAutomatically = false;
        clips->clips = {clip("running", 0.5f, true), clip("attack", 0.5f, false)};
        actionCamera = &at("ActionCamera", {0, 2, -3}, &*cat);
        actionCamera->AddComponent<Camera>().fieldOfView = 40;
        actionCamera->SetActive(false);
        GameObject& otherCharacter = at("owner", {20, 0, 0});
        at("ActionCamera", {20, 2, -3}, &otherCharacter).AddComponent<Camera>();
        otherCharacter.SetActive(false);

        pounce = &cat->AddComponent<FuriousAttack>();
        pounce->mainModel = model;
        // Entries the content left empty, and a list of cameras shorter than the characters'.
        pounce->players = {nullptr, cat, &otherCharacter};
        pounce->Cams = {nullptr, mainCamera};
        pounce->running = clips->clips[0];
        pounce->attack = clips->clips[1];
    }

    void buildHud() {
        hud = &GameObject::create("HUD");
        hud->AddComponent<Canvas>();
        joyStick = &GameObject::create("joyStick", &*hud);
        biteImage = &GameObject::create("biteImage", &*hud);
        pounce->biteImage = &biteImage->AddComponent<Image>();
        biteImage->SetActive(false);
        pawButton = &GameObject::create("Catpunch", &*hud);
        pawButton->AddComponent<UIRect>().sizeDelta = {120, 120};
        pawButton->AddComponent<Image>();
        pawButton->AddComponent<Button>().onClick = {ButtonBinding::call(*cat, "FuriousAttack", "showTargets")};
        carControls = &GameObject::create("carControlsCanvas");
        carControls->AddComponent<Canvas>().setEnabled(false);
        // Only the level controller's GUI switches take part here.
        GameObject& gameManager = GameObject::create("GameManager");
        auto& level = gameManager.AddComponent<QuestManager>();
        level.setEnabled(false);
        level.canvas = hud->GetComponent<Canvas>();
        level.carControlsCanvas = carControls;
        level.joyStick = joyStick;
    }

    static GameObject& enemy(const std::string& name, Vec3 position, bool marked) {
        GameObject& e = at(name, position);
        e.setTag("Enemy");
        auto& body = e.AddComponent<CharacterController>();
        body.radius = 0.25f;
        body.height = 0.5f;
        body.center = {0, 0.25f, 0};
        if (marked) at("target", position + Vec3{0, 1, 0}, &e).SetActive(false);
        return e;
    }

    // Where the player sees the point, also while the action camera is on.
    Vec2 screenPointOf(Vec3 world) const {
        Vec3 p = mainCamera->GetComponent<Camera>()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A press at the middle of the object's body, seen through the main camera.
    void tapOn(GameObject& target) {
        Input::queuePointerPress(screenPointOf(target.transform().position() + Vec3{0, 0.25f, 0}));
        step();
    }
    bool marked(GameObject& e) const { return e.transform().Find("target")->gameObject().activeSelf(); }
    float distanceToMouse() const { return Vec3::distance(cat->transform().position(), mouse->transform().position()); }
    float actionFieldOfView() const { return actionCamera->GetComponent<Camera>()->fieldOfView; }
    bool guiShown() const { return hud->activeSelf() && joyStick->activeSelf(); }
    // Frames until the first bite, at most a few game seconds.
    int framesUntilStrike() {
        for (int frames = 1; frames < 4 * kFramesPerGameSecond; ++frames) {
            step();
            if (clips->IsPlaying("attack")) return frames;
        }
        return -1;
    }

    Ref<GameObject> mainCamera, cat, model, actionCamera, hud, joyStick, biteImage, pawButton, carControls, mouse, decoy;
    Ref<FuriousAttack> pounce;
    Ref<Animation> clips;
};

TEST_F(FuriousAttackTest, ATapOnAnArmedEnemyPlaysTheWholePounce) {
    pounce->showTargets();
    EXPECT_TRUE(marked(*mouse));
    EXPECT_TRUE(marked(*decoy));
    EXPECT_EQ(pounce->Enemies.size(), 3u);

    tapOn(*mouse);
    EXPECT_TRUE(logged("mouse"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(guiShown());
    EXPECT_FALSE(carControls->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(actionCamera->activeSelf());
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_FALSE(marked(*mouse));
    EXPECT_FALSE(marked(*decoy));
    EXPECT_TRUE(clips->IsPlaying("running"));
    EXPECT_EQ(clips->layer("running"), 20);

    // 7 units to close at 14 units per game second, at half speed: about one real second.
    const int approach = framesUntilStrike();
    EXPECT_NEAR(approach, 7 * kFramesPerGameSecond / 14, 2);
    EXPECT_LT(distanceToMouse(), 3);
    EXPECT_GT(distanceToMouse(), 3 - 14.0f / kFramesPerGameSecond);
    EXPECT_FLOAT_EQ(actionFieldOfView(), 22);
    EXPECT_EQ(clips->layer("running"), 0);
    EXPECT_TRUE(approximately(cat->transform().forward(), Vec3{0, 0, 1}, 1e-3f));

    // The second bite 0.2 game seconds after the first, the end 0.4 after that.
    step(22);
    EXPECT_GT(clips->time(), 0.15);
    step(4);
    EXPECT_LT(clips->time(), 0.05);
    EXPECT_TRUE(clips->IsPlaying("attack"));
    step(44);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(guiShown());
    step(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(guiShown());
    EXPECT_FLOAT_EQ(actionFieldOfView(), 31);
    EXPECT_FALSE(actionCamera->activeSelf());
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_TRUE(biteImage->activeSelf());

    // The bite picture for one second, and the cat stands where the combo began.
    const Vec3 strikeSpot = cat->transform().position();
    runFor(0.9f);
    EXPECT_TRUE(biteImage->activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(biteImage->activeSelf());
    EXPECT_EQ(cat->transform().position(), strikeSpot);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(FuriousAttackTest, TheActionCameraCirclesTheModelAtSeventyDegreesPerGameSecond) {
    pounce->showTargets();
    const Vec3 start = actionCamera->transform().position() - model->transform().position();
    tapOn(*mouse);
    step(59);  // the tap's frame still ran at full speed, the others at half
    const Vec3 now = actionCamera->transform().position() - model->transform().position();
    const float turned = std::abs(deltaAngle(std::atan2(start.x, start.z) * kRadToDeg, std::atan2(now.x, now.z) * kRadToDeg));
    EXPECT_NEAR(turned, 70.0f / 60 + 59 * 70.0f / kFramesPerGameSecond, 0.05f);
    EXPECT_NEAR(now.y, start.y, 1e-3f);
}

struct ReachCase {
    const char* name;
    float distance;  // of the mouse from the cat when it is tapped
    bool strikesAtOnce;
    bool closesIn;
};

class FuriousAttackReachTest : public FuriousAttackTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(FuriousAttackReachTest, APreyWithinReachIsStruckAtOnceAndOneExactlyAtReachIsLeftAlone) {
    const ReachCase& c = GetParam();
    mouse->transform().setPosition({0, 0, c.distance});
    pounce->showTargets();
    tapOn(*mouse);
    EXPECT_EQ(clips->IsPlaying("attack"), c.strikesAtOnce);
    step(10);
    EXPECT_EQ(cat->transform().position().z > 0.01f, c.closesIn);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, FuriousAttackReachTest,
                         ::testing::Values(ReachCase{"within", 2, true, false}, ReachCase{"exactly", 3, false, false},
                                           ReachCase{"beyond", 5, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuriousAttackTest, TheCatClimbsTowardsAPreyAboveIt) {
    mouse->transform().setPosition({0, 3, 9});
    pounce->showTargets();
    tapOn(*mouse);
    step(20);
    const Vec3 moved = cat->transform().position();
    EXPECT_GT(moved.y, 0.1f);
    EXPECT_NEAR(moved.y / moved.z, 3.0f / 9, 0.02f);
}

// Without a fresh approach the second attack would hold the game in slow motion with no controls.
TEST_F(FuriousAttackTest, AfterACombo_ANewAttackOnAPreyStillWithinReachStrikesAtOnce) {
    pounce->showTargets();
    tapOn(*mouse);
    runFor(3);
    ASSERT_FLOAT_EQ(Time::timeScale(), 1);
    ASSERT_LT(distanceToMouse(), 3);

    pounce->showTargets();
    tapOn(*mouse);
    EXPECT_TRUE(clips->IsPlaying("attack"));
    runFor(1.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(guiShown());
}

TEST_F(FuriousAttackTest, APressOnThePawButtonArmsWithoutStrikingTheEnemyBehindIt) {
    pawButton->GetComponent<UIRect>()->anchoredPosition = screenPointOf(decoy->transform().position() + Vec3{0, 0.25f, 0});
    tapOn(*decoy);  // lands on the button
    EXPECT_TRUE(marked(*decoy));
    EXPECT_FALSE(actionCamera->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    tapOn(*mouse);
    EXPECT_TRUE(logged("mouse"));
    EXPECT_FALSE(logged("decoy"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(FuriousAttackTest, TapsThatFindNoPreyLeaveTheAttackAsItWas) {
    tapOn(*mouse);  // not armed yet
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(logged("mouse"));

    pounce->showTargets();
    Input::queuePointerPress(screenPointOf({2, 0, 3}));  // the ground
    step();
    Input::queuePointerPress({640, 715});  // the sky
    step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(marked(*mouse));

    tapOn(*mouse);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    tapOn(*decoy);  // the attack took the arming with it
    EXPECT_FALSE(logged("decoy"));
}

TEST_F(FuriousAttackTest, ArmingWithNoActiveEnemyStillArmsForOneThatComesLater) {
    mouse->SetActive(false);
    decoy->SetActive(false);
    GameObject::Find("pigeon")->SetActive(false);
    pounce->showTargets();
    EXPECT_TRUE(pounce->Enemies.empty());

    mouse->SetActive(true);
    tapOn(*mouse);
    EXPECT_TRUE(logged("mouse"));
    EXPECT_FALSE(marked(*mouse));
    EXPECT_GT(framesUntilStrike(), 0);
}

}  // namespace
