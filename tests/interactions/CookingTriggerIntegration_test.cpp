// Quest 0 at the stove: the cooking volume offers the level scripts' cook button in place of the
// joystick, and cooking wins the level.
#include <vector>

#include "interactions/CookingTrigger.h"
#include "interactions/LevelVolumeWorld.h"
#include "level/levelSystem.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class CookingInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            cookBtn = &GameObject::create("cookBtn", &*hud);
            cookBtn->SetActive(false);
            ButtonBinding cook;
            cook.target = gameManager;
            cook.component = "levelSystem";
            cook.method = "Cook";
            cookBtn->AddComponent<Button>().onClick.push_back(cook);
            particel = &GameObject::create("particel");
            GameObject& stove = volume("cookingPoint");
            auto& trigger = stove.AddComponent<CookingTrigger>();
            trigger.cookBtn = cookBtn;
            trigger.particel = particel;
            addCookingScripts(stove);
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 0);
    }

    // The level scripts with what quest 0 uses of them, on the level controller's object.
    void addCookingScripts(GameObject& stove) {
        scripts = &gameManager->AddComponent<levelSystem>();
        catModel = &GameObject::create("catModel");
        scripts->PlayerModels = {catModel, &GameObject::create("ownerModel")};
        scripts->kittenarow = arrows[0]->GetComponent<wl::arrow>();
        scripts->PlayerArrow = arrows[0]->GetComponent<wl::arrow>();
        scripts->cookingPoint = &stove;
        scripts->cookBtn = cookBtn;
        dummycat = &GameObject::create("dummycat");
        dummycat->SetActive(false);
        scripts->dummycat = dummycat;
        dummyCook = &GameObject::create("dummyPlayerLvl1");
        dummyCook->AddComponent<Animator>();
        dummyCook->SetActive(false);
        scripts->dummyPlayerLvl1 = dummyCook;
        scripts->MainCanvas = &GameObject::create("MainCanvas");
        scripts->mainCam = &GameObject::create("mainCam");
    }

    Ref<levelSystem> scripts;
    Ref<GameObject> cookBtn, particel, catModel, dummycat, dummyCook;
};

TEST_F(CookingInLevelTest, TheVolumeSwapsTheJoystickForTheCookButtonAndBack) {
    playLevel(0, 0);
    ASSERT_TRUE(on(joyStick));
    walkIn(*cat);
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(on(particel));
    EXPECT_TRUE(on(cookBtn));
    walkOut(*cat);
    EXPECT_TRUE(on(joyStick));
    EXPECT_TRUE(on(particel));
    EXPECT_FALSE(on(cookBtn));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CookingInLevelTest, CookingAtTheStoveWinsQuestZero) {
    playLevel(0, 0);
    EXPECT_EQ(guideArrow(0).target.get(), &scripts->cookingPoint->transform());
    clearLog();
    walkIn(*cat);
    ASSERT_TRUE(cookBtn->GetComponent<Button>()->press());
    EXPECT_FALSE(on(cookBtn));
    EXPECT_FALSE(on(catModel));
    EXPECT_TRUE(on(dummycat));
    EXPECT_TRUE(on(dummyCook));
    runFor(0.55f);
    EXPECT_EQ(dummyCook->GetComponent<Animator>()->currentState(), "S_Panhandle");
    EXPECT_EQ(controller().Amount[0], 0);
    EXPECT_TRUE(on(eventCamera)) << "the success shot";
    runFor(5);
    expectWonOnce(0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 1);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
