// The level controller's start-up: from the stored choice to the quest's set-up and the opening.
#include <gmock/gmock.h>

#include "frontend/gameplay.h"
#include "level/CutsceneManager.h"
#include "level/LevelWorld.h"
#include "platform/core/ProcessState.h"
#include "platform/core/ScreenOrientation.h"

namespace wl::test {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the shared level world; a type of its own gives these tests their suite name,
// which TEST_F takes from the fixture.
class QuestManagerStartUp : public LevelWorld {};

// Positions count as equal within 0.0001 units, which absorbs floating-point rounding.
bool near(const Vec3& a, const Vec3& b) { return (a - b).length() < 1e-4f; }

// A stored choice and the quest it must lead to, with questId = 5 * mode + level: mode 2 and level
// 4 give 14. The owner's button sprites belong to mode 1 only.
struct ChoiceCase {
    int mode;
    int level;
    int questId;
    bool ownerSprites;
};

TEST_F(QuestManagerStartUp, TurnsTheStoredLevelAndTheModeIntoAQuest) {
    for (const ChoiceCase c : {ChoiceCase{0, 2, 2, false}, ChoiceCase{1, 2, 7, true}, ChoiceCase{2, 2, 12, false},
                               ChoiceCase{1, 0, 5, true}, ChoiceCase{2, 4, 14, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        // Without this, the "Mode is 1" line of one case would still be found in the mode 2 case
        // after it.
        clearLog();
        // A value other than 0, so that the check below shows start-up clearing the bills.
        StoredSettings::SetInt(SavedKeys::ItemBills, 40);
        startLevel(c.mode, c.level);
        EXPECT_EQ(controller().questId, c.questId);
        EXPECT_TRUE(controller().questStarted());
        EXPECT_FALSE(controller().tutorial);
        EXPECT_EQ(QuestManager::instance.get(), &controller());
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::ItemBills), 0);
        // Compares the sprite objects themselves, so another sprite that merely looks the same
        // would not pass.
        EXPECT_EQ(controller().joy->sprite.get(), c.ownerSprites ? joyMom.get() : joyCat.get());
        EXPECT_EQ(controller().run->sprite.get(), c.ownerSprites ? runMom.get() : runCat.get());
        EXPECT_EQ(controller().walkk->sprite.get(), c.ownerSprites ? walkMom.get() : walkCat.get());
        // Comparing two booleans checks both directions: the line must be there in mode 1 and
        // absent in the other modes.
        EXPECT_EQ(logged("Mode is 1"), c.mode == 1);
        EXPECT_TRUE(logged("Bills Value0"));
        EXPECT_TRUE(logged("mode" + std::to_string(c.mode)));
        EXPECT_TRUE(logged("questid" + std::to_string(c.questId)));
        EXPECT_EQ(controller().target, (List<std::string>{"Pass"}));
        EXPECT_EQ(controller().Amount, (List<int>{1}));
    }
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerStartUp, SetsTheSceneUpForPlay) {
    Screen::setOrientation(ScreenOrientation::Portrait);
    // The flags are authored as true, the opposite of what start-up must leave, so a start-up that
    // ignored them would fail.
    author = [](QuestManager& qm) { qm.death = qm.lastQuest = qm.allowTimer = true; };
    startLevel(0, 1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_FALSE(controller().death);
    EXPECT_FALSE(controller().lastQuest);
    EXPECT_FALSE(on(cutSceneCam));
    EXPECT_FALSE(on(gameOver));
    EXPECT_EQ(timer->text, "02:00");
}

TEST_F(QuestManagerStartUp, BackgroundMusicFollowsTheStoredSwitch) {
    // The stored switch, the state the music object has in the scene, and the state it must have
    // after start-up.
    struct Case {
        int va;
        bool authoredOn;
        bool on;
    };
    // 0 switches the music on and 1 switches it off, whatever the scene says. Other values, here 2
    // and -1, leave the authored state.
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{2, false, false},
                         Case{-1, true, true}}) {
        SCOPED_TRACE("va " + std::to_string(c.va));
        StoredSettings::SetInt(SavedKeys::va, c.va);
        // The lambda refers to the loop variable, so it must run within this pass. startLevel runs
        // it, and the next pass sets a new one before starting.
        author = [&](QuestManager& qm) { qm.BgSound->SetActive(c.authoredOn); };
        startLevel(0, 0);
        EXPECT_EQ(on(bgSound), c.on);
    }
}

TEST_F(QuestManagerStartUp, PendingTutorialSetsNoQuestUp) {
    // A stored 0 means that the tutorial is still to be done. The controller's own field is
    // authored as false, so the true found later comes from start-up.
    StoredSettings::SetInt(SavedKeys::Tutorial, 0);
    author = [](QuestManager& qm) { qm.tutorial = false; };
    startLevel(0, 3);
    // One second longer than the normal opening, so an info box that is absent now is not just
    // late.
    runFor(4);
    EXPECT_TRUE(controller().tutorial);
    EXPECT_FALSE(controller().questStarted());
    // Level 3 was requested, yet the quest id stays 0 because the choice is not turned into a
    // quest.
    EXPECT_EQ(controller().questId, 0);
    EXPECT_FALSE(on(infoBox));
    EXPECT_FALSE(on(zones[1])) << "start-up always switches the second group off";
    EXPECT_TRUE(on(zones[3])) << "no quest set-up switched the groups";
    EXPECT_TRUE(logged("questid0"));
    EXPECT_THAT(errorLines(), ElementsAre());
}

// Which enemy group each quest switches on (-1: none), and whether the car is taken away.
TEST_F(QuestManagerStartUp, SwitchesOnTheQuestsEnemiesOnly) {
    // Indexed by quest id; the value is an index into zones. Quest 4 and quests 10 to 14 have no
    // enemy group.
    const int zoneOf[kQuestCount] = {0, 1, 2, 3, -1, 5, 6, 7, 8, 9, -1, -1, -1, -1, -1};
    const bool carOff[kQuestCount] = {true, true, true, true, true, false, true, false, true, true,
                                      false, false, false, false, false};
    for (int id = 0; id < kQuestCount; ++id) {
        SCOPED_TRACE("quest " + std::to_string(id));
        clearLog();
        startLevel(id / 5, id % 5);
        // Checks the ten groups one by one. With -1 no index matches, so each must be off. The
        // message adds 1 because the objects' names count from 1.
        for (int z = 0; z < 10; ++z) EXPECT_EQ(on(zones[z]), z == zoneOf[id]) << "zone" << z + 1 << "enemies";
        EXPECT_EQ(on(car), !carOff[id]);
        EXPECT_EQ(on(ketchup), id == 4);
        // Quest 8 is the one quest that takes the two random objects away.
        EXPECT_EQ(on(randomObject0), id != 8);
        EXPECT_EQ(on(randomObject1), id != 8);
        EXPECT_FALSE(controller().carMission);
        EXPECT_EQ(logged("ketchup lvl start hogya hai"), id == 4);
    }
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerStartUp, PutsTheQuestsCharacterOnItsSpawnPointTwice) {
    // Indexed by quest id. Quests 0 to 11 have a spawn point each, while 12 to 14 share number 11
    // with quest 11.
    const int spawnOf[kQuestCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11};
    for (int id = 0; id < kQuestCount; ++id) {
        SCOPED_TRACE("quest " + std::to_string(id));
        startLevel(id / 5, id % 5);
        // Quests 5 to 9 are played by the second character, the others by the first.
        Transform& character = characters[id >= 5 && id <= 9 ? 1 : 0]->transform();
        const Transform& spawn = spawns[spawnOf[id]]->transform();
        EXPECT_TRUE(near(character.position(), spawn.position()));
        EXPECT_LT(Quat::angle(character.rotation(), spawn.rotation()), 0.01f);
        // Moves the character far off after the first placement, so that only a second placement
        // can bring it back.
        character.setPosition({999, 0, 999});
        runFor(0.2f);
        EXPECT_TRUE(near(character.position(), spawn.position())) << "the second placement after 0.2 s";
    }
}

TEST_F(QuestManagerStartUp, AimsAndPlacesTheGuideArrows) {
    // The guide arrow that must be aimed, the name of the object it points at, and whether the
    // first arrow has been moved to the anchor's position.
    struct Case {
        int questId;
        int slot;
        const char* target;
        bool atAnchor;
    };
    // Quests 1 and 4 aim the first arrow and move it to the anchor. Quests 5, 6 and 7 aim the
    // second and leave the first where it was.
    for (const Case c : {Case{1, 0, "destinationlvl7", true}, Case{4, 0, "destinationlvl10", true},
                         Case{5, 1, "destinationlvl3", false}, Case{6, 1, "destinationlvl4", false},
                         Case{7, 1, "Car", false}}) {
        SCOPED_TRACE("quest " + std::to_string(c.questId));
        startLevel(c.questId / 5, c.questId % 5);
        // Stops the test here when the arrow has no target, since the next line reads through it.
        ASSERT_TRUE(guideArrow(c.slot).target);
        EXPECT_EQ(guideArrow(c.slot).target->gameObject().name(), c.target);
        EXPECT_EQ(near(arrows[0]->transform().position(), arrows[2]->transform().position()), c.atAnchor);
    }
}

TEST_F(QuestManagerStartUp, QuestSevenBringsTheCarToItsDestination) {
    startLevel(1, 2);
    EXPECT_TRUE(near(car->transform().position(), destination6->transform().position()));
    EXPECT_LT(Quat::angle(car->transform().rotation(), destination6->transform().rotation()), 0.01f);
    // The car must stay switched on here, unlike in quests 6 and 8 on either side.
    EXPECT_TRUE(on(car));
}

TEST_F(QuestManagerStartUp, OnlyTheFirstQuestFreezesTheCar) {
    for (int id = 0; id < kQuestCount; ++id) {
        startLevel(id / 5, id % 5);
        EXPECT_EQ(car->GetComponent<Rigidbody>()->constraints,
                  id == 0 ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None)
            << "quest " << id;
    }
    // The loop alone cannot tell a released car from one that was never frozen. Authoring it as
    // frozen and starting quest 7 shows that the constraint is left alone.
    author = [](QuestManager& qm) { qm.car->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll; };
    startLevel(1, 2);
    EXPECT_EQ(car->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll)
        << "no quest unfreezes it";
}

TEST_F(QuestManagerStartUp, QuestOneShowsTheAttackButton) {
    // In mode 0 the level number is the quest id, so quests 0 and 2 check both neighbours of quest
    // 1.
    for (int id : {0, 1, 2}) {
        startLevel(0, id);
        EXPECT_EQ(on(catPunch), id == 1) << "quest " << id;
    }
}

TEST_F(QuestManagerStartUp, OpeningHidesTheControlsThenShowsTheStatement) {
    // The driving controls are authored as on, so finding them off after the start is the
    // opening's doing.
    author = [](QuestManager& qm) { qm.carControlsCanvas->GetComponent<Canvas>()->setEnabled(true); };
    quests[3].statement = "Find the yarn ball";
    startLevel(0, 3);
    EXPECT_FALSE(on(arrows[0]));
    EXPECT_FALSE(on(hud));
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(carControls->GetComponent<Canvas>()->enabled());
    EXPECT_FALSE(on(infoBox));
    // The two runs bracket the end of the opening: nothing yet at 2.9 s, the info box at 3 s.
    runFor(2.9f);
    EXPECT_FALSE(on(infoBox));
    runFor(0.1f);
    EXPECT_TRUE(on(infoBox));
    EXPECT_EQ(textOf(infoBox), "Find the yarn ball");
    // The arrow comes back when the opening ends, while the controls stay hidden until the info
    // box is answered.
    EXPECT_TRUE(on(arrows[0]));
    EXPECT_FALSE(on(hud)) << "the info box hides the controls again";
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(controller().allowTimer) << "the timer waits for the OK button";
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerStartUp, QuestFourEndsItsOpeningWithoutTheGuideArrow) {
    startLevel(0, 4);
    runFor(3);
    EXPECT_TRUE(on(infoBox));
    // Other openings, such as quest 3's, switch this arrow on again when they end; quest 4's must
    // leave it off.
    EXPECT_FALSE(on(arrows[0]));
}

TEST_F(QuestManagerStartUp, ParkLevelsHaveNoCutsceneOpening) {
    startLevel(2, 0);
    // The controls are visible straight after the start, as no opening hides them. Four seconds
    // then outlast the three an opening would take.
    EXPECT_TRUE(on(hud));
    runFor(4);
    EXPECT_FALSE(on(infoBox));
    EXPECT_TRUE(controller().questStarted());
}

TEST_F(QuestManagerStartUp, QuestMissingFromTheTableIsSetUpButNeverStarted) {
    // Leaves quests 0 to 6, so quest 8, which is 5 * 1 + 3, lies outside the table.
    quests.resize(7);
    startLevel(1, 3);
    EXPECT_TRUE(logged("No further quests are added !"));
    EXPECT_EQ(controller().questId, 8);
    EXPECT_FALSE(controller().questStarted());
    EXPECT_TRUE(on(zones[8])) << "the enemies are still switched on";
    EXPECT_TRUE(near(characters[1]->transform().position(), spawns[8]->transform().position()));
    // A marker text: if the timer wrote anything during the next three seconds, the marker would
    // be gone.
    timer->text = "untouched";
    runFor(3);
    EXPECT_TRUE(on(infoBox));
    EXPECT_EQ(textOf(infoBox), "");
    EXPECT_EQ(timer->text, "untouched");
    EXPECT_THAT(errorLines(), ElementsAre());
}

// The cutscene camera has shots for the authored quests only: a level beyond them skips the shot
// and still reaches the info box.
TEST_F(QuestManagerStartUp, QuestWithoutACutsceneShotStillShowsTheInfoBox) {
    // Gives the camera shots for ids 0 to kQuestCount - 1, so quest 99 has none.
    author = [](QuestManager& qm) { qm.CutSceneCam->AddComponent<CutsceneManager>().scene.resize(kQuestCount); };
    // In mode 0 the level number passes through unchanged: 5 * 0 + 99 = 99.
    startLevel(0, 99);
    EXPECT_EQ(controller().questId, 99);
    EXPECT_TRUE(logged("No further quests are added !"));
    runFor(3);
    EXPECT_TRUE(on(infoBox));
    EXPECT_EQ(textOf(infoBox), "");
    EXPECT_FALSE(on(cutSceneCam));
    EXPECT_THAT(errorLines(), ElementsAre("no cutscene shot for quest 99; the opening goes on without one"));
}

TEST_F(QuestManagerStartUp, ReportsFromOtherComponentsFindTheControllerOfTheRunningScene) {
    startLevel(0, 0);
    // A second handle to the first controller. Reloading the scene must empty it while the static
    // instance moves on to the new controller.
    Ref<QuestManager> first = QuestManager::instance;
    loadLevelScene();
    EXPECT_FALSE(first);
    EXPECT_EQ(QuestManager::instance.get(), &controller());
    SceneManager::LoadScene("MainMenu");
    step();
    EXPECT_FALSE(QuestManager::instance) << "no live controller once the level scene is gone";
}

TEST_F(QuestManagerStartUp, ProcessWideFieldsStartAfreshWithEveryLaunch) {
    // Each static field is given a value other than its starting one, so that the reset has
    // something to undo.
    QuestManager::pausefailSkip = true;
    QuestManager::SkipCounter = 1;
    QuestManager::kitenmode = QuestManager::ownermode = QuestManager::parkmode = QuestManager::openmode = true;
    startLevel(0, 0);
    ProcessState::resetAll();
    EXPECT_FALSE(QuestManager::pausefailSkip);
    EXPECT_EQ(QuestManager::SkipCounter, 0);
    EXPECT_FALSE(QuestManager::instance);
    EXPECT_FALSE(QuestManager::kitenmode || QuestManager::ownermode || QuestManager::parkmode || QuestManager::openmode);
}

// The selected character, the mode, and the guide arrow that must receive the target.
struct ArrowCase {
    int character;
    int mode;
    int slot;
};

// Characters 0 and 1 have a guide arrow each; any other index is led by the mode's character's arrow.
TEST_F(QuestManagerStartUp, SetArrowDirectionAimsTheSelectedCharactersArrow) {
    startLevel(0, 0);
    Transform& goal = destination4->transform();
    // Character 0 in mode 1 still uses arrow 0, so a valid character outranks the mode. Characters
    // 2, 5 and -1 fall back to the mode, where mode 1 gives arrow 1 and modes 0 and 2 give arrow
    // 0.
    for (const ArrowCase c : {ArrowCase{0, 0, 0}, ArrowCase{1, 0, 1}, ArrowCase{0, 1, 0}, ArrowCase{2, 0, 0},
                              ArrowCase{2, 1, 1}, ArrowCase{5, 2, 0}, ArrowCase{-1, 1, 1}}) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " mode " + std::to_string(c.mode));
        // Targets left by the previous case would otherwise hide an arrow that was not aimed, or
        // look like one aimed by mistake.
        guideArrow(0).target = nullptr;
        guideArrow(1).target = nullptr;
        gameplay::count = c.character;
        modeon::mod = c.mode;
        controller().setArrowDirection(&goal);
        EXPECT_EQ(guideArrow(c.slot).target.get(), &goal);
        // With two slots, 1 - slot is the other arrow, which must stay without a target.
        EXPECT_FALSE(guideArrow(1 - c.slot).target);
    }
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerStartUp, HideAndShowTheControls) {
    startLevel(2, 0);
    carControls->GetComponent<Canvas>()->setEnabled(true);
    controller().hideGUI();
    EXPECT_FALSE(on(hud));
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(carControls->GetComponent<Canvas>()->enabled());
    // hideGUI has just switched this canvas off. It is enabled by hand to see that showGUI does
    // not touch it.
    carControls->GetComponent<Canvas>()->setEnabled(true);
    controller().showGUI();
    EXPECT_TRUE(on(hud));
    EXPECT_TRUE(on(joyStick));
    EXPECT_TRUE(carControls->GetComponent<Canvas>()->enabled()) << "showing leaves the driving controls alone";
}

// The argument becomes x, z is 0, and y falls by 87.36 with each call, whatever the argument:
// 190.13 - 87.36 = 102.77, then 15.41.
TEST_F(QuestManagerStartUp, PivotDropsBySteps) {
    startLevel(0, 0);
    const Vec3 first = controller().setPivot(3);
    const Vec3 second = controller().setPivot(-1);
    EXPECT_TRUE(near(first, {3, 190.13f - 87.36f, 0}));
    EXPECT_TRUE(near(second, {-1, 190.13f - 2 * 87.36f, 0}));
}

TEST_F(QuestManagerStartUp, SetQuestIdStartsAnotherQuest) {
    // Authored before the level starts, and with two targets, so that the lists checked below
    // differ from those of an untouched quest.
    quests[6] = quest("Water the plants", {{"Pass", 2}, {"Civilian_InDanger", 1}});
    startLevel(2, 0);
    // Switches from quest 10 to quest 6 while the level runs; enemies, character and targets must
    // all follow.
    controller().setQuestID(6);
    EXPECT_EQ(controller().getQuestID(), 6);
    EXPECT_TRUE(on(zones[6]));
    EXPECT_FALSE(on(zones[0]));
    EXPECT_TRUE(near(characters[1]->transform().position(), spawns[6]->transform().position()));
    // Names and amounts are parallel lists: entry 0 is "Pass" with 2, entry 1 "Civilian_InDanger"
    // with 1.
    EXPECT_EQ(controller().target, (List<std::string>{"Pass", "Civilian_InDanger"}));
    EXPECT_EQ(controller().Amount, (List<int>{2, 1}));
}

}  // namespace
}  // namespace wl::test
