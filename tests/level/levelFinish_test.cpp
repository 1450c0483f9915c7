// The finish volume, entered through the physics world: a character walking in with its
// controller, or a kinematic body carried in by its transform.
#include "level/levelFinish.h"

#include "level/ScriptWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

class FinishVolumeTest : public WorldTest {
protected:
    void buildFinish(bool controller) {
        build([&] {
            GameObject& manager = object("GameManager");
            if (controller) level = addLevelController(manager);
            scripts = &manager.AddComponent<levelSystem>();
            scripts->setEnabled(false);  // its start-up is not under test here
            if (controller) {
                playerArrow = &object("PlayerArrow").AddComponent<arrow>();
                scripts->PlayerArrow = playerArrow;
                level.quests->target = {"Pass"};
                level.quests->Amount = {5};
            }
            volume = &objectAt("finish", {0, 1, 0});
            volume->AddComponent<BoxCollider>().isTrigger = true;
            auto& finish = volume->AddComponent<levelFinish>();
            finish.lS = scripts;
            if (controller) finish._qM = level.quests;

            player = &objectAt("player", {0, 1, -4});
            player->setTag("Player");
            player->AddComponent<CharacterController>().height = 1;
        });
    }
    // Walks the player along z by `dz` per frame.
    void walk(float dz, int frames) {
        for (int i = 0; i < frames; ++i) {
            player->GetComponent<CharacterController>()->Move({0, 0, dz});
            step();
        }
    }
    // Walks towards the volume until `noticed` holds; false if it never does within 4 units.
    template <class F>
    bool walkInUntil(F&& noticed) {
        for (int i = 0; i < 40 && !noticed(); ++i) walk(0.1f, 1);
        return noticed();
    }

    LevelController level;
    levelSystem* scripts = nullptr;
    arrow* playerArrow = nullptr;
    GameObject* volume = nullptr;
    GameObject* player = nullptr;
};

TEST_F(FinishVolumeTest, ThePlayerWalkingInStartsTheReportOfTheVolumeItselfAndAsksForTheHudToHide) {
    buildFinish(false);
    ASSERT_TRUE(walkInUntil([&] { return !errorLines().empty(); }));
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "levelFinish on \"finish\": OnTriggerEnter: empty reference to QuestManager"}));
    runFor(0.05f);
    EXPECT_EQ(errorLines().size(), 1u) << "the report waits a tenth of a second";
    runFor(0.1f);
    // The report is the volume's routine; without a guide arrow in this world it stops at its first step.
    EXPECT_EQ(errorLines().back(), "levelFinish on \"finish\": routine: empty reference to arrow");
}

TEST_F(FinishVolumeTest, AnythingThatIsNotThePlayerPassesThroughUnnoticed) {
    buildFinish(false);
    player->setTag("Untagged");
    GameObject* crate = nullptr;
    build([&] {
        crate = &objectAt("crate", {3, 1, -4});
        crate->setTag("Car");
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>().isKinematic = true;
    });
    for (int i = 0; i < 80; ++i) {
        crate->transform().setPosition({3 - 0.05f * static_cast<float>(i), 1, -4 + 0.1f * static_cast<float>(i)});
        player->GetComponent<CharacterController>()->Move({0, 0, 0.1f});
        step();
    }
    EXPECT_GT(player->transform().position().z, 3.0f);
    EXPECT_TRUE(errorLines().empty());
    runFor(3.5f);
    EXPECT_TRUE(volume->activeSelf());
}

TEST_F(FinishVolumeTest, EachEntryCountsOnePassUntilTheVolumeGoesThreeSecondsAfterTheFirst) {
    buildFinish(true);
    ASSERT_TRUE(walkInUntil([&] { return !level.hud->activeSelf(); }));
    double entered = Time::time();
    EXPECT_FALSE(level.joyStick->activeSelf());
    EXPECT_FALSE(level.carControls->enabled());
    EXPECT_EQ(level.quests->Amount[0], 5);
    runFor(0.15f);
    EXPECT_EQ(level.quests->Amount[0], 4);
    EXPECT_FALSE(playerArrow->gameObject().activeSelf());

    walk(-0.2f, 20);  // out again, and back in within the three seconds
    walk(0.2f, 20);
    runFor(0.15f);
    EXPECT_EQ(level.quests->Amount[0], 3);
    runFor(static_cast<float>(3 - (Time::time() - entered)) - 0.05f);
    EXPECT_TRUE(volume->activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(volume->activeSelf());

    walk(-0.2f, 20);
    walk(0.2f, 20);
    runFor(0.2f);
    EXPECT_EQ(level.quests->Amount[0], 3) << "gone volumes report nothing";
}

}  // namespace
