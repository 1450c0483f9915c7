// The shopping errand in a running level: the shelf opens the food panel for the player, each
// good taken adds 10 coins to the bill and its button ticks the list off, the finished list sends
// the player to the checkout, the bill screen works its numbers out once, and the shop's end point
// counts "Pass" once, 3 seconds after the player walks through it.
#include <memory>
#include <string>
#include <vector>

#include "interactions/BillScript.h"
#include "interactions/FoodPanel1Trigger.h"
#include "interactions/FoodPanelShopping.h"
#include "interactions/FoodPanelTrigger.h"
#include "interactions/LevelVolumeWorld.h"
#include "interactions/PlayerTriggerCP.h"
#include "interactions/ShoppingEndpointTrigger.h"
#include "level/levelSystem.h"
#include "platform/ui/Text.h"

using namespace wl;
using namespace wl::test;

namespace {

// Builds the shop's volumes, panel and bill screen into the level before it is played. A test then
// calls playLevel and moves the cat between volumes: entering the shelf opens the panel, the
// finished list shows the checkout, and entering the checkout shows the bill. take() stands in for
// the panel's buttons. The coins and sound level are read from StoredSettings, so a test that
// wants other values sets them before playLevel.
class ShoppingTest : public LevelVolumeWorld {
protected:
    // The volumes are 2-unit boxes with centres 6 units apart, which leaves 4 units between them,
    // so a character standing in one never touches the next.
    static constexpr Vec3 kShelf{0, 0, 6};
    static constexpr Vec3 kCheckout{6, 0, 6};
    static constexpr Vec3 kWayOut{12, 0, 6};
    static constexpr int kCoins = 120;

    void SetUp() override {
        LevelVolumeWorld::SetUp();
        // Quest 3 is the one playLevel(0, 3) runs, so the mode and level in the tests must stay in
        // step with this index.
        quests[3] = quest("Shopping", {{"Pass", 2}});  // two, to tell one report from two
        place([this] {
            addLevelScripts();
            rat = &walker("rat", "Rat", {-6, 0, 3});
            list = &prop("shoppingList", false);
            GameObject& panelObject = prop("foodPanel", false);
            // Keeps the source silent when the panel is switched on, so its history holds only the
            // sounds the panel plays for goods taken.
            panelObject.AddComponent<AudioSource>().playOnAwake = false;
            panel = &panelObject.AddComponent<FoodPanelShopping>();
            // Entries and goods are filled in the same order, which take() relies on: index 0 is
            // milk in both, index 1 is fish.
            for (const char* good : {"milk", "fish"}) {
                entries.push_back(&GameObject::create(std::string(good) + "OnList", &*list));
                goods.push_back(&GameObject::create(std::string(good) + "Button", &panelObject));
            }
            panel->shoppingItems = List<Ref<GameObject>>(entries.begin(), entries.end());
            panel->ShoppingList = list;
            panel->playerArrow = arrows[0];
            panel->PickUpSound = AssetRef<AudioClip>(tick);
            shelf = &volume("shelf", "Untagged", kShelf);
            auto& shelfTrigger = shelf->AddComponent<FoodPanelTrigger>();
            shelfTrigger.foodPanel = &panelObject;
            shelfTrigger.shoppigList = list;
            checkout = &volume("checkout", "Untagged", kCheckout);
            // Hidden from the start, so that finding it active later proves the finished list
            // switched it on.
            checkout->SetActive(false);
            checkout->AddComponent<PlayerTriggerCP>();
            panel->nextDesination = checkout;
            addBillScreen();
            wayOut = &volume("wayOut", "Untagged", kWayOut);
            wayOut->AddComponent<ShoppingEndpointTrigger>();
        });
        // 120 coins less two goods at 10 each gives the 100 the bill screen must show.
        StoredSettings::SetInt(SavedKeys::TotalScore, kCoins);
        // This level comes back as the volume of the recorded pick-up sound, which shows that the
        // panel plays at the stored setting.
        StoredSettings::SetFloat(SavedKeys::Sound, 0.4f);
    }

    // The level scripts as far as the shop needs them: their start-up and the delayed "Pass".
    void addLevelScripts() {
        scripts = &gameManager->AddComponent<levelSystem>();
        // The kitten's model is the active one because these tests play mode 0; the dress panel's
        // tests, in mode 1, have it the other way round.
        scripts->PlayerModels = {&prop("kittenModel", true), &prop("ownerModel", false)};
        scripts->kittenarow = arrows[0]->GetComponent<wl::arrow>();
        scripts->PlayerArrow = arrows[1]->GetComponent<wl::arrow>();
        scripts->CleanPoint = &prop("CleanPoint", true);
    }

    void addBillScreen() {
        // Starts inactive, so BillScript gets its first look at the stored bill when the checkout
        // shows the screen, after the goods were taken.
        GameObject& screen = prop("ShopBillCanvas", false);
        manager->ShopBillCanvas = &screen.AddComponent<Canvas>();
        bill = &screen.AddComponent<BillScript>();
        bill->CurrentBalance = &GameObject::create("CurrentBalance", &screen).AddComponent<Text>();
        bill->BillText = &GameObject::create("BillText", &screen).AddComponent<Text>();
        bill->TotalBillText = &GameObject::create("TotalBillText", &screen).AddComponent<Text>();
    }

    // What a good's button does: bills the good and ticks its entry off.
    void take(int good) {
        // The two calls do separate work: this one hides the button and adds 10 to the bill, the
        // next hides the list entry and closes the panel once no entry is left.
        panel->InActiveSelf(&*goods[static_cast<std::size_t>(good)]);
        panel->InactiveShoppingItems(good);
    }
    void shopAtTheShelf() {
        walkIn(*cat, kShelf);
        take(0);
        take(1);
    }
    // Counts down from 2: still 2 means no report, 1 means one, 0 means two.
    int passLeft() { return controller().Amount[0]; }
    // True only when both are shown, so a false result can also mean that just one of them is
    // hidden.
    bool controlsShown() { return on(hud) && on(joyStick); }

    // The lambda runs as the fixture is constructed, before SetUp, so the clip already exists when
    // the panel is given it.
    std::shared_ptr<AudioClip> tick = [] {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "tick";
        return clip;
    }();
    Ref<levelSystem> scripts;
    Ref<FoodPanelShopping> panel;
    Ref<BillScript> bill;
    Ref<GameObject> list, shelf, checkout, wayOut;
    std::vector<Ref<GameObject>> entries, goods;
    CharacterController* rat = nullptr;
};

// Follows the whole errand in order; each stage depends on the state the one before it left
// behind.
TEST_F(ShoppingTest, TheListTakenThePlayerPaysAtTheCheckoutAndWalksOutToWin) {
    playLevel(0, 3);
    // Drops what the level's start-up logged, so the wallet line expected below must come from the
    // walk into the shelf.
    clearLog();
    walkIn(*cat, kShelf);
    EXPECT_FALSE(controlsShown());
    EXPECT_TRUE(on(panel));
    EXPECT_TRUE(on(list));
    EXPECT_FALSE(on(shelf)) << "the shelf opens its panel once";
    EXPECT_TRUE(logged("Player Wallet: 120"));

    // Calls the two halves of take() apart, to show that billing leaves the list alone and that
    // ticking off is what updates it.
    panel->InActiveSelf(&*goods[0]);
    EXPECT_FALSE(on(goods[0]));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::ItemBills), 10);
    EXPECT_EQ(panel->billRef, 10);
    EXPECT_TRUE(logged("New Total Bill: 10"));
    EXPECT_TRUE(on(entries[0])) << "billing ticks nothing off";
    panel->InactiveShoppingItems(0);
    EXPECT_FALSE(on(entries[0]));
    // Exactly one entry after both calls: a good taken makes one sound, not one for each half.
    EXPECT_EQ(panel->GetComponent<AudioSource>()->history(), (std::vector<AudioPlay>{{"tick", 0.4f, true}}));
    EXPECT_TRUE(on(panel)) << "fish is still on the list";
    EXPECT_FALSE(panel->isfinished);

    take(1);
    EXPECT_TRUE(panel->isfinished);
    EXPECT_FALSE(on(panel));
    EXPECT_FALSE(on(list));
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(on(checkout));
    EXPECT_EQ(&*guideArrow(0).target, &checkout->transform());

    walkIn(*cat, kCheckout);
    EXPECT_TRUE(logged("Paisaa Nikalo"));
    EXPECT_TRUE(on(manager->ShopBillCanvas));
    EXPECT_FALSE(on(checkout));
    // The texts are filled in during a frame after the screen is shown, so reading them without
    // this step would be too early.
    step();
    EXPECT_EQ(bill->BillText->text, "20");
    EXPECT_EQ(bill->CurrentBalance->text, "120");
    EXPECT_EQ(bill->TotalBillText->text, "100");
    EXPECT_EQ(bill->FinalBalance, 100);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::FinalBalance), 100);
    EXPECT_EQ(coins(), kCoins) << "shopping spends no coins";

    walkIn(*cat, kWayOut);
    EXPECT_FALSE(controlsShown());
    walkOut(*cat);
    // The two waits bracket the 3-second delay: nothing is counted at 2.9 seconds, and the report
    // is in by 3.05.
    runFor(2.9f);
    EXPECT_EQ(passLeft(), 2);
    runFor(0.15f);
    EXPECT_EQ(passLeft(), 1) << "three seconds after walking out, though the player left the volume";
    EXPECT_FALSE(on(arrows[1])) << "the level scripts' player arrow goes";
    EXPECT_TRUE(errorLines().empty());
}

// The quest asks for two passes, so a second report would bring the count to 0 instead of being
// hidden by a finished level. The 6 seconds outlast the delay of even the last visit.
TEST_F(ShoppingTest, TheWayOutCountsOnce) {
    playLevel(0, 3);
    for (int entry = 0; entry < 3; ++entry) visit(*cat, kWayOut);
    runFor(6);
    EXPECT_EQ(passLeft(), 1);
    EXPECT_TRUE(on(wayOut)) << "the volume stays; its report was not cut short";
}

TEST_F(ShoppingTest, OnlyThePlayerOpensTheShelf) {
    playLevel(0, 3);
    visit(*rat, kShelf);
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(on(panel));
    EXPECT_TRUE(on(shelf));
    visit(*rat, kWayOut);
    runFor(4);
    EXPECT_EQ(passLeft(), 2);
    // The player's entry comes last, to show that the shelf does work and that the rat was
    // refused, not missed by a dead volume.
    walkIn(*cat, kShelf);
    EXPECT_TRUE(on(panel));
}

TEST_F(ShoppingTest, TheBillScreenCountsOnlyTheGoodsTakenBeforeItFirstShowed) {
    // Replaces the 120 coins from SetUp before the level starts: 10 coins less a bill of 20 gives
    // -10.
    StoredSettings::SetInt(SavedKeys::TotalScore, 10);
    playLevel(0, 3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::ItemBills), 0) << "set to 0 at level start";
    shopAtTheShelf();
    walkIn(*cat, kCheckout);
    step();
    EXPECT_EQ(bill->TotalBillText->text, "-10") << "nothing stops a bill above the coins";
    // Hiding and showing the screen again gives it a chance to recount. The good billed in between
    // raises the stored bill from 20 to 30, yet the texts and the final balance keep their first
    // values.
    manager->ShopBillCanvas->gameObject().SetActive(false);
    panel->InActiveSelf(&*goods[1]);
    manager->ShopBillCanvas->gameObject().SetActive(true);
    step();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::ItemBills), 30);
    EXPECT_EQ(bill->BillText->text, "20");
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::FinalBalance), -10);
    EXPECT_EQ(coins(), 10);
}

// Completeness of an empty list is whatever the last check said.
TEST_F(ShoppingTest, AnEmptyListKeepsTheLastAnswer) {
    playLevel(0, 3);
    // Opens the panel first, so that whether it is still on tells what checkFinished decided.
    walkIn(*cat, kShelf);
    // With no entries to look at, the check has nothing to set isfinished from: false set
    // beforehand leaves the panel open, true closes it.
    panel->shoppingItems.clear();
    panel->isfinished = false;
    panel->checkFinished();
    EXPECT_TRUE(on(panel));
    panel->isfinished = true;
    panel->checkFinished();
    EXPECT_FALSE(on(panel));
}

TEST_F(ShoppingTest, ASecondShelfOpensItsOwnPanelAndLogsTheWalletAtStartToo) {
    playLevel(0, 3);
    clearLog();
    Ref<GameObject> secondPanel, secondShelf;
    // Added while the level is already running, so the trigger's start falls in the step below and
    // its log line can be told from the level's own.
    build([&] {
        secondPanel = &prop("foodPanel1", false);
        secondShelf = &volume("secondShelf", "Untagged", {0, 0, -6});
        auto& trigger = secondShelf->AddComponent<FoodPanel1Trigger>();
        trigger.foodPanel1 = secondPanel;
        trigger.shoppigList = list;
    });
    step();
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Player Wallet: 120"}));
    visit(*rat, {0, 0, -6});
    EXPECT_FALSE(on(secondPanel));
    walkIn(*cat, {0, 0, -6});
    EXPECT_TRUE(on(secondPanel));
    EXPECT_TRUE(on(list));
    EXPECT_FALSE(on(secondShelf));
    EXPECT_FALSE(controlsShown());
    // One line from the trigger's start and one from the player's entry; the rat's visit added
    // none.
    EXPECT_EQ(linesSaying("Player Wallet: 120"), 2);
}

}  // namespace
