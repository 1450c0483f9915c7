// The shipped level scene against the code that runs in it: every quest of the three modes sets
// up without an error line (each object, list entry and component the controller, the level
// scripts and the volumes reach for is there), and the quests whose components all exist are won
// through their volumes and buttons.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/FallbackAdsManager.h"
#include "ads/MediationManager.h"
#include "frontend/RateUsStarManager.h"
#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/Quests.h"
#include "level/SavedKeys.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"

using namespace wl;

namespace {

const std::string kContent = WHISKER_CONTENT_DIR;

class LevelSceneTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AssetDatabase::load(kContent + "/assets.json");
        SceneManager::setSceneDirectory(kContent + "/scenes");
        // The start scene's advert objects, which survive into every later scene.
        build([] {
            GameObject& ads = GameObject::create("AdsManager");
            ads.AddComponent<MediationManager>();
            ads.AddComponent<FallbackAdsManager>();
        });
        StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    }

    // As the menus leave it: the level within the mode under "Quest", the mode held for the run.
    static void loadQuest(int questId) {
        modeon::mod = questId / 5;
        StoredSettings::SetInt(SavedKeys::Quest, questId % 5);
        ASSERT_TRUE(SceneManager::loadNow("MainScene"));
    }

    static GameObject& named(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        if (!object) throw std::runtime_error("no active object " + name);
        return *object;
    }
};

class EveryQuest : public LevelSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryQuest, SetsUpWithoutAnErrorLineAndOpensWithItsStatement) {
    const int questId = GetParam();
    loadQuest(questId);
    runFor(3.5f);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
    ASSERT_TRUE(QuestManager::instance);
    EXPECT_EQ(QuestManager::instance->questId, questId);
    // Park levels open through the park manager instead of the cutscene.
    if (questId >= 10) return;
    GameObject& infoBox = QuestManager::instance->infoBox->gameObject();
    EXPECT_TRUE(infoBox.activeInHierarchy());
    const std::string& statement = named("GameManager").GetComponent<Quests>()->allQuests[questId].statement;
    EXPECT_FALSE(statement.empty());
    EXPECT_EQ(infoBox.GetComponentInChildren<Text>()->text, statement);
}

INSTANTIATE_TEST_SUITE_P(LevelScene, EveryQuest, ::testing::Range(0, 15));

// Quest 2's OK opens the rate-us dialog: its stars replay their opening, and few stars offer the
// mail form.
TEST_F(LevelSceneTest, TheRateUsDialogOffersTheStorePageOrTheMailFormByTheStars) {
    loadQuest(2);
    runFor(3.5f);
    QuestManager::instance->StartOk();
    runFor(3);
    ASSERT_TRUE(QuestManager::instance->RateUsCanvas->GetComponent<Canvas>()->enabled());
    std::vector<RateUsStarManager*> dialogs = FindObjectsOfType<RateUsStarManager>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->stars.size(), 5u);
    EXPECT_TRUE(named("rateButton").activeInHierarchy());  // the opening ends with all stars lit

    ASSERT_TRUE(named("star1").GetComponent<Button>()->press());
    ASSERT_TRUE(named("writeUsButton").GetComponent<Button>()->press());
    EXPECT_EQ(Application::openedUrls().back(),
              "mailto:support@whisker-lane.example?subject=Whisker%20Lane&body=Hello%21%20About%20Whisker%20Lane%3A%20");
    EXPECT_FALSE(QuestManager::instance->RateUsCanvas->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

// One step of play: stand at an object (a teleport stands in for the walk, which scenarios cover)
// or press the button of that name once it shows.
struct Step {
    enum Kind { StandAt, Press } kind;
    std::string object;
};

struct PlayableQuest {
    int questId;
    std::vector<Step> steps;
};

void PrintTo(const PlayableQuest& quest, std::ostream* out) { *out << "quest " << quest.questId; }

class PlayableQuests : public LevelSceneTest, public ::testing::WithParamInterface<PlayableQuest> {};

TEST_P(PlayableQuests, AreWonThroughTheirVolumesAndButtons) {
    const PlayableQuest& quest = GetParam();
    loadQuest(quest.questId);
    runFor(3.5f);
    ASSERT_TRUE(QuestManager::instance->infoBoxOk->press());
    GameObject& character = *QuestManager::instance->players[quest.questId < 5 ? 0 : 1];
    for (const Step& step : quest.steps) {
        if (step.kind == Step::StandAt) {
            character.transform().setPosition(named(step.object).transform().position());
        } else {
            auto* button = named(step.object).GetComponent<Button>();
            ASSERT_TRUE(button && button->press()) << step.object;
        }
        runFor(0.7f);
    }
    runFor(11);
    EXPECT_TRUE(QuestManager::instance->successBox->gameObject().activeInHierarchy());
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 500);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(LevelScene, PlayableQuests, ::testing::Values(
    PlayableQuest{0, {{Step::StandAt, "cookingPoint"}, {Step::Press, "cookBtn"}}},
    PlayableQuest{4, {{Step::StandAt, "basketFinish"}}},
    PlayableQuest{2, {{Step::StandAt, "arrowTargetlvl3"}, {Step::Press, "pickUpButton"}, {Step::StandAt, "toyBoxDrop"},
                      {Step::Press, "DropButton"}, {Step::StandAt, "toyBlock"}, {Step::Press, "pickUpButton"},
                      {Step::StandAt, "toyBoxDrop"}, {Step::Press, "DropButton"}, {Step::StandAt, "toyMouse"},
                      {Step::Press, "pickUpButton"}, {Step::StandAt, "toyBoxDrop"}, {Step::Press, "DropButton"}}},
    PlayableQuest{3, {{Step::StandAt, "shelfArea"}, {Step::Press, "milkButton"}, {Step::Press, "fishButton"},
                      {Step::Press, "breadButton"}, {Step::StandAt, "checkoutPoint"}, {Step::Press, "payButton"},
                      {Step::StandAt, "shopWayOut"}}},
    PlayableQuest{6, {{Step::StandAt, "dressChangePoint"}, {Step::Press, "chnageDressBtn"}, {Step::Press, "Apple"},
                      {Step::Press, "Banana1"}, {Step::Press, "dressOk"}}},
    PlayableQuest{8, {{Step::StandAt, "MedPoint"}, {Step::Press, "MedBtn"}, {Step::StandAt, "MedPointEnd"}}},
    PlayableQuest{9, {{Step::StandAt, "SprayBottlePoint"}, {Step::Press, "SprayBottleBtn"},
                      {Step::StandAt, "SprayBottlePointEnd"}}}));

}  // namespace
