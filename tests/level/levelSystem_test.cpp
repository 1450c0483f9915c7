// The level scripts: the player model of the mode, the first arrow targets of each quest, the
// cooking, dressing, medicine and spray-bottle moments, and the delayed "Pass" report.
#include "level/levelSystem.h"

#include <memory>

#include "frontend/modeon.h"
#include "level/ScriptWorld.h"
#include "platform/ui/Button.h"
#include "platform/store/StoredSettings.h"
#include "presentation/VehicleCamera.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// Owns routines that other components start on it, as an errand's volume or panel does.
class Errand : public Component {
    WL_COMPONENT(Errand)
};

// Each test calls buildLevel first and then startLevel, or a plain step when it wants to see what
// Start itself writes. The pointers below are null until buildLevel has run, and at() has no
// objects to look in before it.
class LevelScriptsTest : public WorldTest {
protected:
    // The level controller's object with the level scripts, every object they refer to, and the
    // four buttons on the main canvas. With `controller`, the controller and guide arrows too.
    void buildLevel(bool controller, int quest = 1) {
        // The order inside matters: SceneObjects is built from the finished scripts component, and
        // each later at() looks in it. The whole scene is in place before the first step, so Start
        // sees it complete.
        build([&] {
            GameObject& manager = object("GameManager");
            if (controller) {
                level = addLevelController(manager);
                // The quest id has to be set before the first step, because Start reads it from
                // the controller to choose the arrow targets and the parking place.
                level.quests->questId = quest;
            }
            scripts = &manager.AddComponent<levelSystem>();
            objects = std::make_unique<SceneObjects>(*scripts);
            at("dummyPlayerLvl1").AddComponent<Animator>();
            // The two dressing animators start disabled, so that finding them enabled after a
            // press proves that ChangeDress switched them on.
            at("cupboardDoor").AddComponent<Animator>().setEnabled(false);
            at("panelWithDresses").AddComponent<Animator>().setEnabled(false);
            ownerAnimator = &object("owner").AddComponent<Animator>();
            // One animator stands for the owner model. The medicine test counts its triggers and
            // the spray-bottle test reads its current state, both through ownerAnimator.
            scripts->lvl7PlayerAnimator = ownerAnimator;
            at("MainCanvas").AddComponent<Canvas>();
            for (const char* button : {"cookBtn", "chnageDressBtn", "MedBtn", "SprayBottleBtn"})
                at(button).transform().SetParent(&at("MainCanvas").transform());
            bind("cookBtn", "Cook");
            bind("chnageDressBtn", "ChangeDress");
            bind("MedBtn", "exchangeMed");
            bind("SprayBottleBtn", "exchangeSprayBottle");
            // Without the controller the arrow fields of the scripts stay empty. The tests of
            // lvlOver rely on this: the error about the empty arrow marks the moment at which the
            // report begins to act.
            if (controller) {
                playerArrow = &object("PlayerArrow").AddComponent<arrow>();
                scripts->PlayerArrow = playerArrow;
                kittenArrow = &object("kittenarow").AddComponent<arrow>();
                scripts->kittenarow = kittenArrow;
                at("carArrow").AddComponent<arrow>();
            }
        });
    }
    // The name is that of a field of the scripts, with an index for a list element, as in
    // "PlayerModels[0]". It may be used only after buildLevel has filled objects.
    GameObject& at(const std::string& field) const { return (*objects)[field]; }
    // The binding names the component and the method as text, so a press reaches the scripts by
    // lookup and not by a direct call. Renaming a method of the scripts therefore breaks these
    // tests when they run, not when they are compiled.
    void bind(const std::string& button, const std::string& method) {
        ButtonBinding binding;
        binding.target = &scripts->gameObject();
        binding.component = "levelSystem";
        binding.method = method;
        at(button).AddComponent<Button>().onClick.push_back(binding);
    }
    bool press(const std::string& button) { return at(button).GetComponent<Button>()->press(); }
    // Starts the level scripts and forgets what they wrote on the way.
    void startLevel() {
        // The step runs Start. In a world without the controller Start logs an empty reference to
        // QuestManager, and clearing the log keeps that line out of the later checks that expect
        // an exact list of errors.
        step();
        clearLog();
    }

    levelSystem* scripts = nullptr;
    std::unique_ptr<SceneObjects> objects;
    Animator* ownerAnimator = nullptr;
    // Filled only by buildLevel(true). After buildLevel(false) its members must not be used.
    LevelController level;
    arrow* playerArrow = nullptr;
    arrow* kittenArrow = nullptr;
};

// One mode with the level number stored under "Quest" and the id the scripts should make of it. In
// the owner mode a stored 2 becomes quest 7, an offset of 5, while the other two modes keep the
// stored number.
struct ModelCase {
    const char* name;
    int mode;
    int storedQuest;
    int questId;
    bool catShown, ownerShown;
};

class LevelScriptsModelTest : public LevelScriptsTest, public testing::WithParamInterface<ModelCase> {};

TEST_P(LevelScriptsModelTest, StartPublishesTheScriptsAndShowsThePlayerModelOfTheMode) {
    const ModelCase& c = GetParam();
    // The mode and the stored level must be set before the step below, since Start derives both
    // the quest id and the visible model from them.
    modeon::mod = c.mode;
    StoredSettings::SetInt("Quest", c.storedQuest);
    buildLevel(false);
    // Both models begin in the opposite of their expected state. For "Kitten" the first starts
    // hidden and the second shown, so a Start that switched neither would fail both checks.
    at("PlayerModels[0]").SetActive(!c.catShown);
    at("PlayerModels[1]").SetActive(!c.ownerShown);
    step();
    // The instance, the quest id and the models are right even though Start ends in the error
    // checked last, so none of them depends on the controller being there.
    EXPECT_EQ(levelSystem::instance.get(), scripts);
    EXPECT_EQ(scripts->questId, c.questId);
    EXPECT_EQ(at("PlayerModels[0]").activeSelf(), c.catShown);
    EXPECT_EQ(at("PlayerModels[1]").activeSelf(), c.ownerShown);
    // Without the level controller the quest table of the start-up has nothing to read.
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"levelSystem on \"GameManager\": Start: empty reference to QuestManager"}));
}

// The park mode's levels keep the stored level number: only the controller adds the offset.
INSTANTIATE_TEST_SUITE_P(Modes, LevelScriptsModelTest,
                         testing::Values(ModelCase{"Kitten", 0, 3, 3, true, false},
                                         ModelCase{"Owner", 1, 2, 7, false, true},
                                         ModelCase{"Park", 2, 2, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScriptsTest, CookHandsTheStoveToTheDummiesAndPlaysThePanAnimationHalfASecondLater) {
    buildLevel(false);
    startLevel();
    // The list gives the state expected of each object after the press, and the empty result means
    // that nothing departed from it.
    EXPECT_EQ(objects->switches({{"PlayerModels[0]", false},
                                 {"dummycat", true},
                                 {"dummyPlayerLvl1", true},
                                 {"cookBtn", false},
                                 {"cookingPoint", false},
                                 {"MainCanvas", false}},
                                [&] { ASSERT_TRUE(press("cookBtn")); }),
              std::vector<std::string>{});
    Animator& cook = *at("dummyPlayerLvl1").GetComponent<Animator>();
    // The delay is bracketed: at 0.45 s the animation must not have begun, and at 0.55 s it must
    // have. The margin of 0.05 s on each side keeps the check independent of the exact frame in
    // which half a second is reached.
    runFor(0.45f);
    EXPECT_NE(cook.currentState(), "S_Panhandle");
    runFor(0.1f);
    EXPECT_EQ(cook.currentState(), "S_Panhandle");
}

TEST_F(LevelScriptsTest, ChangeDressShowsTheDressPanelAndOpensTheCupboard) {
    buildLevel(false);
    startLevel();
    EXPECT_EQ(objects->switches({{"dummyteachingMom", true},
                                 {"Player", false},
                                 {"dressChangePoint", false},
                                 {"chnageDressBtn", false},
                                 {"panelWithDresses", true}},
                                [&] { ASSERT_TRUE(press("chnageDressBtn")); }),
              std::vector<std::string>{});
    // Both animators were built disabled, so the press enabled them, and it did so before it
    // stopped at the absent controller.
    EXPECT_TRUE(at("cupboardDoor").GetComponent<Animator>()->enabled());
    EXPECT_TRUE(at("panelWithDresses").GetComponent<Animator>()->enabled());
    // The controller hides the HUD next; without it the press stops there.
    EXPECT_TRUE(loggedError("empty reference to QuestManager"));
}

TEST_F(LevelScriptsTest, TakingTheMedicineShowsTheNextTargetsAndPutsItInHandHalfASecondLater) {
    buildLevel(false);
    startLevel();
    // The ground and hand objects are put in the state before the pick-up, the reverse of what is
    // expected at the end, so that the swap is visible whatever state the scene builder gave them.
    at("MedOnGround").SetActive(true);
    at("MedInHandOfGirl").SetActive(false);
    EXPECT_EQ(objects->switches({{"MedBtn", false},
                                 {"MedPoint", false},
                                 {"MedPointEnd", true},
                                 {"lvl8ArrowTargets[0]", false},
                                 {"lvl8ArrowTargets[1]", true},
                                 {"lvl8ArrowTargets[2]", true}},
                                [&] { ASSERT_TRUE(press("MedBtn")); }),
              std::vector<std::string>{});
    // The medicine's pick-up is seen as a single "pick" trigger, whereas the spray bottle's is
    // seen as the animator's current state. The two tests therefore ask the same animator
    // different questions.
    EXPECT_EQ(ownerAnimator->triggerCount("pick"), 1);
    runFor(0.45f);
    // Right after the press only the button, the points and the arrow targets have changed. The
    // medicine itself is still on the ground at 0.45 s and is swapped by 0.55 s.
    EXPECT_TRUE(at("MedOnGround").activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(at("MedOnGround").activeSelf());
    EXPECT_TRUE(at("MedInHandOfGirl").activeSelf());
}

TEST_F(LevelScriptsTest, TakingTheSprayBottleShowsItsTargetsAndPutsItInHandHalfASecondLater) {
    buildLevel(false);
    startLevel();
    // The bottle starts on the ground and out of the hand, so both checks at the end need a real
    // switch.
    at("SprayBottleOnGround").SetActive(true);
    at("SprayBottleInHandOfGirl").SetActive(false);
    EXPECT_EQ(objects->switches({{"SprayBottleBtn", false},
                                 {"SprayBottlePoint", false},
                                 {"SprayBottlePointEnd", true},
                                 {"lvl9ArrowTargets[0]", true},
                                 {"lvl9ArrowTargets[1]", true}},
                                [&] { ASSERT_TRUE(press("SprayBottleBtn")); }),
              std::vector<std::string>{});
    // The animation starts with the press itself, before any frame has run, while the bottle
    // changes place only after the delay.
    EXPECT_EQ(ownerAnimator->currentState(), "S_Pick_object");
    runFor(0.45f);
    EXPECT_TRUE(at("SprayBottleOnGround").activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(at("SprayBottleOnGround").activeSelf());
    EXPECT_TRUE(at("SprayBottleInHandOfGirl").activeSelf());
}

// The report comes from the routine of whoever started it, after the delay, never at once.
TEST_F(LevelScriptsTest, LvlOverActsOnlyAfterItsDelayAsARoutineOfItsStarter) {
    buildLevel(false);
    Errand* errand = nullptr;
    build([&] { errand = &object("errand").AddComponent<Errand>(); });
    startLevel();
    // The routine is created by the scripts but started on the errand, so the errand owns it and
    // its name appears in the error line below. A delay of zero still does nothing inside
    // StartCoroutine: the log stays empty until the next step.
    errand->StartCoroutine(scripts->lvlOver(0));
    EXPECT_TRUE(errorLines().empty());
    step();
    // Without a guide arrow in this world, the first step of the report is where it stops.
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Errand on \"errand\": routine: empty reference to arrow"}));

    // The line of the first report is removed, so that the single error counted at the end belongs
    // to the second one.
    clearLog();
    errand->StartCoroutine(scripts->lvlOver(0.2f));
    // The delay of 0.2 s is bracketed by checks at 0.15 s and 0.25 s.
    runFor(0.15f);
    EXPECT_TRUE(errorLines().empty());
    runFor(0.1f);
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(LevelScriptsTest, LvlOverWhoseScriptsAreGoneBeforeItsDelayEndsIsAnErrorLine) {
    buildLevel(false);
    Errand* errand = nullptr;
    build([&] { errand = &object("errand").AddComponent<Errand>(); });
    startLevel();
    errand->StartCoroutine(scripts->lvlOver(0.5f));
    // Only the object of the scripts is destroyed. The routine lives on the errand, so it still
    // wakes after 0.5 s, finds the scripts gone and ends in an error line instead of reaching into
    // a destroyed component.
    Destroy(scripts->gameObject());
    runFor(0.6f);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"Errand on \"errand\": routine: empty reference to levelSystem"}));
}

// ---- with the level controller and the guide arrows ----

struct StartCase {
    const char* name;
    int quest;
    const char* kittenTarget;  // the field the kitten's arrow points at, or nullptr
    const char* playerTarget;  // the field the player's arrow points at, or nullptr
    const char* parking;       // where the parking area moves, or nullptr
};

class LevelScriptsStartTest : public LevelScriptsTest, public testing::WithParamInterface<StartCase> {};

TEST_P(LevelScriptsStartTest, StartAimsTheArrowsAndPlacesTheParkingOfTheControllersQuest) {
    const StartCase& c = GetParam();
    modeon::mod = 2;  // its own questId has no park offset: the controller's quest decides
    StoredSettings::SetInt("Quest", 0);
    buildLevel(true, c.quest);
    // The three positions differ, so the final place of the parking area tells which object it was
    // copied from: {40, 0, 4} for quest 5, {60, 0, 6} for quest 7, and {1, 2, 3} where it must not
    // move.
    at("parkingArea").transform().setPosition({1, 2, 3});
    at("lvl4Parking").transform().setPosition({40, 0, 4});
    at("lvl6Parking").transform().setPosition({60, 0, 6});
    step();
    // A null field name becomes a null transform, which is what an arrow that was never aimed
    // holds. The same comparison thus serves quests with and without a target.
    auto targetOf = [&](const char* field) -> Transform* { return field ? &at(field).transform() : nullptr; };
    EXPECT_EQ(kittenArrow->target.get(), targetOf(c.kittenTarget));
    EXPECT_EQ(playerArrow->target.get(), targetOf(c.playerTarget));
    Vec3 parked = c.parking ? at(c.parking).transform().position() : Vec3{1, 2, 3};
    EXPECT_EQ(at("parkingArea").transform().position(), parked);
    GameObject* carDestination = at("carArrow").GetComponent<arrow>()->destination.get();
    // Quest 5 alone gives the car's arrow a destination. It is a game object held in a separate
    // field, not a transform like the targets of the other two arrows.
    EXPECT_EQ(carDestination, c.quest == 5 ? &at("Lvl4Cartarget") : nullptr);
}

// Quests 0 to 9 are all listed, with 12 for the park. No quest aims both arrows: 0, 2, 3 and 4 use
// the kitten's, and 5, 8 and 9 the player's. The rows with only null entries check that Start
// leaves the scene alone.
INSTANTIATE_TEST_SUITE_P(
    Quests, LevelScriptsStartTest,
    testing::Values(StartCase{"Cooking", 0, "cookingPoint", nullptr, nullptr},
                    StartCase{"Quest1", 1, nullptr, nullptr, nullptr},
                    StartCase{"Quest2", 2, "arrowTargetlvl3", nullptr, nullptr},
                    StartCase{"Cleaning", 3, "CleanPoint", nullptr, nullptr},
                    StartCase{"Quest4", 4, "arrowTargetlvl5", nullptr, nullptr},
                    StartCase{"Quest5", 5, nullptr, "arrowTargetlvl4", "lvl4Parking"},
                    StartCase{"Quest6", 6, nullptr, nullptr, nullptr},
                    StartCase{"Quest7", 7, nullptr, nullptr, "lvl6Parking"},
                    StartCase{"Medicine", 8, nullptr, "lvl8ArrowTargets[0]", nullptr},
                    StartCase{"SprayBottle", 9, nullptr, "SprayBottlePoint", nullptr},
                    StartCase{"Park", 12, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScriptsTest, EachLvlOverHidesThePlayerArrowAndCountsOnePassOnTheNextFrame) {
    buildLevel(true);
    Errand* errand = nullptr;
    build([&] { errand = &object("errand").AddComponent<Errand>(); });
    // The second target has the same amount, so a report that counted down the wrong entry, or
    // both, would show.
    level.quests->target = {"Pass", "Civilian_InDanger"};
    level.quests->Amount = {3, 3};
    startLevel();
    // The two reports have different owners, the scripts and the errand. Both must count: the
    // amount of "Pass" goes from 3 to 1 in the one step below, and not before it.
    scripts->StartCoroutine(scripts->lvlOver(0));
    errand->StartCoroutine(scripts->lvlOver(0));
    EXPECT_EQ(level.quests->Amount, (List<int>{3, 3}));
    EXPECT_TRUE(playerArrow->gameObject().activeSelf());
    step();
    EXPECT_EQ(level.quests->Amount, (List<int>{1, 3})) << "two errands, two reports";
    EXPECT_FALSE(playerArrow->gameObject().activeSelf());
    // Ten more frames show that a finished report does not count again.
    step(10);
    EXPECT_EQ(level.quests->Amount, (List<int>{1, 3})) << "once each";
}

TEST_F(LevelScriptsTest, ChangeDressHidesTheHudAndTheArrowAndPointsTheCameraAtTheCupboard) {
    buildLevel(true);
    VehicleCamera* follow = nullptr;
    // The camera component can be added only after buildLevel, because mainCam is looked up
    // through at(), and it has to be there before the press that retargets it.
    build([&] { follow = &at("mainCam").AddComponent<VehicleCamera>(); });
    startLevel();
    ASSERT_TRUE(press("chnageDressBtn"));
    EXPECT_FALSE(level.hud->activeSelf());
    EXPECT_FALSE(level.joyStick->activeSelf());
    // The car controls are switched off as a component, while the HUD, the joystick and the arrow
    // are switched off as whole objects, hence the different check.
    EXPECT_FALSE(level.carControls->enabled());
    EXPECT_FALSE(playerArrow->gameObject().activeSelf());
    EXPECT_EQ(follow->target.get(), &at("Focuspoint").transform());
}

TEST_F(LevelScriptsTest, TheMedicineGivesTheJoystickBackOnlyWhenItIsInHand) {
    // With quest 8 Start aims the player's arrow at lvl8ArrowTargets[0], so finding it at entry 1
    // after the press proves that the press moved it.
    buildLevel(true, 8);
    startLevel();
    // The joystick is hidden by hand first; otherwise its being active later would prove nothing.
    level.joyStick->SetActive(false);
    ASSERT_TRUE(press("MedBtn"));
    EXPECT_EQ(playerArrow->target.get(), &at("lvl8ArrowTargets[1]").transform());
    // The arrow has already moved on, but the joystick is still hidden at 0.45 s and comes back by
    // 0.55 s, in step with the half-second delay of the hand-over.
    runFor(0.45f);
    EXPECT_FALSE(level.joyStick->activeSelf());
    runFor(0.1f);
    EXPECT_TRUE(level.joyStick->activeSelf());
}

TEST_F(LevelScriptsTest, TheSprayBottleGivesTheJoystickBackAtOnce) {
    buildLevel(true, 9);
    startLevel();
    level.joyStick->SetActive(false);
    ASSERT_TRUE(press("SprayBottleBtn"));
    EXPECT_EQ(playerArrow->target.get(), &at("lvl9ArrowTargets[0]").transform());
    // No time passes between the press and this check, so the joystick comes back within the press
    // itself, unlike with the medicine. Start had aimed the arrow at SprayBottlePoint, and the
    // press has moved it to the first of the quest 9 targets.
    EXPECT_TRUE(level.joyStick->activeSelf());
}

}  // namespace
