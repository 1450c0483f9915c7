/*
 * Exercises the wardrobe screen: choosing and buying cats, putting on outfits, claiming free coins
 * with a day-long wait, tabs, scrolling and leaving. The fixture builds the screen, and tests call
 * the button handlers directly, then read labels, panels, the model's texture name and the stored
 * settings. Balance, ownership and the coin wait live in the store, while the chosen cat and
 * outfit are static, so both outlast a single screen. Many handlers show their effect at once, but
 * the countdown, scrolling and scene changes need a step, and the wait also depends on the pinned
 * clock.
 */
#include "frontend/catwardrobe.h"

#include <limits>
#include <string>
#include <vector>

#include "frontend/FrontendWorld.h"
#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

// The name is all that gets filled in, because the tests recognise a texture by its name on the
// model.
AssetRef<Texture> texture(const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    return AssetRef<Texture>(std::shared_ptr<const Texture>(t));
}

// Texture names say what they show: "cat3" plain, "cat3 outfit1" dressed.
List<AssetRef<Texture>> plainTextures() {
    List<AssetRef<Texture>> list;
    for (int cat = 0; cat < 6; ++cat) list.push_back(texture("cat" + std::to_string(cat)));
    return list;
}
// One outfit across the six cats, indexed by cat. outfitsOfCat below is the other view, one cat
// across the four outfits, indexed by outfit. Both give the same name for the same pair:
// outfitByCat(1)[3] and outfitsOfCat(3)[1] are both "cat3 outfit1", so a test need not know which
// table was used.
List<AssetRef<Texture>> outfitByCat(int outfit) {
    List<AssetRef<Texture>> list;
    for (int cat = 0; cat < 6; ++cat) list.push_back(texture("cat" + std::to_string(cat) + " outfit" + std::to_string(outfit)));
    return list;
}
List<AssetRef<Texture>> outfitsOfCat(int cat) {
    List<AssetRef<Texture>> list;
    for (int outfit = 0; outfit < 4; ++outfit)
        list.push_back(texture("cat" + std::to_string(cat) + " outfit" + std::to_string(outfit)));
    return list;
}

class WardrobeTest : public test::FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        // Pinned so that the end of a day-long wait is a known text: one day on is 12/25/2026
        // 10:00:00.
        Clock::setNow({2026, 12, 24, 10, 0, 0});
        // Empty scenes are enough, since the tests look only at the name of the active scene after
        // a button has asked for it.
        SceneManager::registerScene("CrazyLevelScene", [] {});
        SceneManager::registerScene("MainMenu", [] {});
    }
    void TearDown() override {
        // The moved clock would otherwise carry over into tests that run later.
        Clock::resetOffset();
        FrontendWorld::TearDown();
    }

    // Builds a new screen and lets one frame run, so the start values are in place when it
    // returns. Anything the start should find, such as a balance or an owned cat, has to be stored
    // before this call.
    catwardrobe& open() {
        build([&] {
            GameObject& screen = GameObject::create("Wardrobe");
            screen.AddComponent<AudioSource>().playOnAwake = false;
            catwardrobe& w = screen.AddComponent<catwardrobe>();
            auto click = std::make_shared<AudioClip>();
            click->name = "click";
            w.clicksoun = AssetRef<AudioClip>(std::shared_ptr<const AudioClip>(click));
            auto text = [&](const std::string& name) { return Ref<Text>(&GameObject::create(name, &screen).AddComponent<Text>()); };
            auto image = [&](const std::string& name) { return Ref<Image>(&GameObject::create(name, &screen).AddComponent<Image>()); };
            w.coinstimer = text("coinstimer");
            // Hidden at first, so that a test can see the wait bring the countdown up.
            w.coinstimer->gameObject().SetActive(false);
            w.CoinButton = &GameObject::create("CoinButton", &screen).AddComponent<Button>();
            w.play = &GameObject::create("play", &screen).AddComponent<Button>();
            w.TutorialPanel = &panel("TutorialPanel", false, &screen);
            GameObject& music = GameObject::create("MainCam", &screen);
            w.MainCam = &music.AddComponent<AudioSource>();
            w.CatIcon = image("CatIcon");
            w.CatScroler = &GameObject::create("CatScroler", &screen).AddComponent<ScrollRect>();
            w.ClothScroler = &GameObject::create("ClothScroler", &screen).AddComponent<ScrollRect>();
            w.Scoretxt = text("Scoretxt");
            w.GetPanel = &panel("GetPanel", false, &screen);
            w.UnlockPanel = &panel("UnlockPanel", false, &screen);
            w.VideoPanel = &panel("VideoPanel", false, &screen);
            w.GetBTNText = text("GetBTNText");
            w.PriceText = text("PriceText");
            w.RemoveCloth = text("RemoveCloth");
            w.playernametxt = text("playernametxt");
            w.playerprofile = image("playerprofile");
            // The order matters: entry 0 is the power bar and entry 1 the health bar, and the tab
            // test reads them by these indices.
            w.powerandhealth = {image("power"), image("health")};
            for (int i = 0; i < 6; ++i) {
                const std::string n = std::to_string(i);
                // In each of these lists the index is the cat's number. Power and health grow by
                // different steps, so swapped bars would show: cat 2 has 0.2 and 0.3.
                w.AllCatIcon.push_back(sprite("icon" + n));
                w.playerprofileimage.push_back(sprite("profile" + n));
                w.playernamest.push_back("Cat " + n);
                w.playerpower.push_back(0.1f * static_cast<float>(i));
                w.playerhealth.push_back(0.15f * static_cast<float>(i));
            }
            for (int tab = 0; tab < 3; ++tab) {
                const std::string n = std::to_string(tab);
                w.gadgetbtn.push_back(image("tab" + n));
                w.normal.push_back(sprite("tab" + n + " plain"));
                w.highlight.push_back(sprite("tab" + n + " lit"));
                w.panel.push_back(image("page" + n));
            }
            GameObject& model = GameObject::create("catModel", &screen);
            w.playermaterial = &model.AddComponent<MeshRenderer>();
            auto material = std::make_shared<Material>();
            material->name = "catSkin";
            w.playermaterial->sharedMaterials.push_back(AssetRef<Material>(std::shared_ptr<const Material>(material)));
            w.playertexture = plainTextures();
            // The member suffixes run one ahead of the indices: playertexture1 holds outfit 0 for
            // the six cats, and playerclothes1 below holds the outfits of cat 0. A shift in either
            // group would put the wrong name on the model.
            w.playertexture1 = outfitByCat(0);
            w.playertexture2 = outfitByCat(1);
            w.playertexture3 = outfitByCat(2);
            w.playertexture4 = outfitByCat(3);
            w.playerclothes1 = outfitsOfCat(0);
            w.playerclothes2 = outfitsOfCat(1);
            w.playerclothes3 = outfitsOfCat(2);
            w.playerclothes4 = outfitsOfCat(3);
            w.playerclothes5 = outfitsOfCat(4);
            w.playerclothes6 = outfitsOfCat(5);
            wardrobe = &w;
        });
        step();
        return *wardrobe;
    }

    std::string shownTexture() const { return wardrobe->playermaterial->material().mainTexture; }
    static int coins() { return StoredSettings::GetInt(SavedKeys::TotalScore); }
    std::string getLabel() const { return wardrobe->GetBTNText->text; }
    std::string price() const { return wardrobe->PriceText->text; }

    // Chooses a cat and presses the get button, as the player does.
    void choose(int cat) {
        // Picks the cat and lets one frame refresh the label and price. It opens no panel; a test
        // that wants one calls ShowGetOrUnlockPanel itself.
        wardrobe->playertexturesetting(cat);
        step();
    }

    catwardrobe* wardrobe = nullptr;
};

TEST_F(WardrobeTest, StartShowsCatZeroPlainWithTheBalanceAndTheHelp) {
    StoredSettings::SetInt(SavedKeys::TotalScore, 450);
    // Leftovers of an earlier visit, set before opening because both are static. The start has to
    // replace them with cat 0 and with 5, the number for no outfit; real outfits are 0 to 3.
    catwardrobe::playerno = 4;
    catwardrobe::clothno = 2;
    catwardrobe& w = open();
    EXPECT_TRUE(active("TutorialPanel"));
    EXPECT_EQ(w.Scoretxt->text, "450");
    EXPECT_EQ(w.RemoveCloth->text, "USE");
    EXPECT_EQ(catwardrobe::playerno, 0);
    EXPECT_EQ(catwardrobe::clothno, 5);
    EXPECT_EQ(shownTexture(), "cat0");
    EXPECT_EQ(w.CatIcon->sprite->name, "icon0");
    EXPECT_EQ(getLabel(), "FREE");
    EXPECT_EQ(price(), " ");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(WardrobeTest, TheGetButtonOpensTheConfirmationOnlyWithEnoughCoins) {
    struct Case {
        int cat, balance;
        bool confirmation, notEnough;
        const char* priceText;
    };
    // The first two rows sit on either side of the price: 299 is one coin short of 300, while
    // exactly 300 is enough. Cat 0 costs nothing and opens neither panel, whatever the balance.
    for (Case c : {Case{1, 299, false, true, "PRICE:300"}, Case{1, 300, true, false, "PRICE:300"},
                   Case{5, 1199, false, true, "PRICE:1200"}, Case{3, 5000, true, false, "PRICE:800"},
                   Case{0, 5000, false, false, " "}}) {
        SCOPED_TRACE(c.cat);
        SetUp();
        StoredSettings::SetInt(SavedKeys::TotalScore, c.balance);
        open();
        choose(c.cat);
        EXPECT_EQ(getLabel(), c.cat == 0 ? "FREE" : "GET");
        EXPECT_EQ(price(), c.priceText);
        wardrobe->ShowGetOrUnlockPanel();
        EXPECT_EQ(active("UnlockPanel"), c.confirmation);
        EXPECT_EQ(active("GetPanel"), c.notEnough);
        // Opening the confirmation takes no coins yet; the charge comes with HideUnlockPanel.
        EXPECT_EQ(coins(), c.balance);
    }
}

TEST_F(WardrobeTest, ConfirmingPaysOnceAndMarksTheCatOwned) {
    StoredSettings::SetInt(SavedKeys::TotalScore, 300);
    open();
    choose(1);
    wardrobe->ShowGetOrUnlockPanel();
    EXPECT_TRUE(logged("unlock1"));
    wardrobe->HideUnlockPanel();
    // The balance equals the price, so 300 - 300 leaves exactly 0. The cat is then marked as owned
    // and its label changes from GET to FREE, the same label that cat 0 has from the start.
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(wardrobe->Scoretxt->text, "0");
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::cat1), 1);
    EXPECT_EQ(getLabel(), "FREE");
    EXPECT_EQ(price(), " ");
    EXPECT_FALSE(active("UnlockPanel"));
    EXPECT_TRUE(logged("HIDEunlock1"));

    // A second confirm of the same, now owned, cat takes nothing.
    wardrobe->HideUnlockPanel();
    EXPECT_EQ(coins(), 0);
}

TEST_F(WardrobeTest, ChangingTheCatWhileTheConfirmationIsOpenNeverChargesWrongly) {
    struct Case {
        const char* what;
        int changedTo;
        int balanceAfter;
        bool notEnoughPanel;
    };
    // The confirmation is opened for cat 1 at 300 coins, but the charge goes by the cat chosen
    // when it is confirmed. Free and owned cats leave 700, cat 5 at 1200 is refused with the
    // not-enough panel, and cat 3 costs 800.
    for (Case c : {Case{"cat 0 is free", 0, 700, false}, Case{"an owned cat", 2, 700, false},
                   Case{"a dearer cat than the balance", 5, 700, true}, Case{"another affordable cat", 3, 0, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        StoredSettings::SetInt(SavedKeys::cat2, 1);
        StoredSettings::SetInt(SavedKeys::TotalScore, 800);
        open();
        choose(1);
        wardrobe->ShowGetOrUnlockPanel();
        ASSERT_TRUE(active("UnlockPanel"));
        // The balance drops after the panel has opened, so the confirm has to check it again
        // instead of relying on the check that opened the panel.
        StoredSettings::SetInt(SavedKeys::TotalScore, 700);
        choose(c.changedTo);
        // Cat 3 costs 800, so the balance is raised to exactly that and ends at 0; with 700 this
        // row would be a refusal.
        if (c.changedTo == 3) StoredSettings::SetInt(SavedKeys::TotalScore, 800);
        wardrobe->HideUnlockPanel();
        EXPECT_EQ(coins(), c.balanceAfter);
        EXPECT_GE(coins(), 0);
        EXPECT_EQ(active("GetPanel"), c.notEnoughPanel);
        EXPECT_FALSE(active("UnlockPanel"));
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::cat5), 0);
    }
}

TEST_F(WardrobeTest, TheOtherPanelsOpenAndCloseAsTheirButtonsSay) {
    open();
    wardrobe->GetPanel->SetActive(true);
    wardrobe->HideGetPanel();
    EXPECT_FALSE(active("GetPanel"));
    EXPECT_TRUE(active("VideoPanel"));
    wardrobe->WatchVideo();
    EXPECT_FALSE(active("VideoPanel"));
    wardrobe->GetPanel->SetActive(true);
    wardrobe->BUYAndHideGetPanel();
    EXPECT_FALSE(active("GetPanel"));
    wardrobe->UnlockPanel->SetActive(true);
    wardrobe->NoHideUnlockPanel();
    EXPECT_FALSE(active("UnlockPanel"));
    EXPECT_TRUE(logged("unlock0"));
    // Every press clicks, at the stored effect volume.
    EXPECT_EQ(wardrobe->GetComponent<AudioSource>()->history().size(), 4u);
}

TEST_F(WardrobeTest, ThreeClaimsPayAndStartADayLongWait) {
    open();
    // Each claim pays 100. The third also sets watchtime to 1 and stores the end of the wait, one
    // day after the pinned time.
    for (int claim = 0; claim < 3; ++claim) wardrobe->CoinSystem();
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchv), 3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchtime), 1);
    EXPECT_EQ(StoredSettings::GetString(SavedKeys::Firstdate), "12/25/2026 10:00:00");
    EXPECT_TRUE(logged("free"));
    EXPECT_TRUE(logged("12/25/2026 10:00:00"));

    // The wait already holds before a frame has run: this fourth claim pays nothing, although the
    // button is disabled only by the following step.
    wardrobe->CoinSystem();
    EXPECT_EQ(coins(), 300);
    step();
    EXPECT_TRUE(active("coinstimer"));
    EXPECT_FALSE(wardrobe->CoinButton->interactable);
    EXPECT_EQ(wardrobe->coinstimer->text, "24:0:0");
    EXPECT_TRUE(logged("Update yes 1"));

    // 23:58:57 of the 24 hours are gone, which leaves 1 minute and 3 seconds; the parts are shown
    // without leading zeros.
    Clock::advance(23 * 3600 + 58 * 60 + 57);
    step();
    EXPECT_EQ(wardrobe->coinstimer->text, "0:1:3");
}

TEST_F(WardrobeTest, TheClockDecidesWhenTheWaitEnds) {
    struct Case {
        const char* what;
        double moved;
        bool waitEnds;
        const char* countdown;
    };
    // The wait is measured against the stored end, not by time spent on the screen. Setting the
    // clock back two hours makes it 24 + 2 = 26 hours, and the hours are not folded into days.
    for (Case c : {Case{"set forward past the end", 24 * 3600, true, ""},
                   Case{"set back two hours", -2 * 3600, false, "26:0:0"},
                   Case{"a second short", 24 * 3600 - 1, false, "0:0:1"}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        open();
        for (int claim = 0; claim < 3; ++claim) wardrobe->CoinSystem();
        Clock::advance(c.moved);
        step();
        EXPECT_EQ(logged("Update yes 2"), c.waitEnds);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchv), c.waitEnds ? 0 : 3);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchtime), c.waitEnds ? 0 : 1);
        EXPECT_EQ(wardrobe->CoinButton->interactable, c.waitEnds);
        EXPECT_EQ(active("coinstimer"), !c.waitEnds);
        if (!c.waitEnds) {
            EXPECT_EQ(wardrobe->coinstimer->text, c.countdown);
        } else {
            EXPECT_EQ(StoredSettings::GetString(SavedKeys::Firstdate), "");
            // After the wait the count starts from 0 again, so the next claim pays at once: 300 +
            // 100 = 400.
            wardrobe->CoinSystem();
            EXPECT_EQ(coins(), 400);
        }
    }
}

TEST_F(WardrobeTest, AnUnreadableEndOfTheWaitEndsItWithOneErrorLine) {
    // The last text has the right shape but no valid month or day, so matching the pattern alone
    // is not enough to accept it.
    for (const char* stored : {"", "12/25/2026 10:0", "not a date", "13/45/2026 10:00:00"}) {
        SCOPED_TRACE(stored);
        SetUp();
        StoredSettings::SetInt(SavedKeys::watchv, 3);
        StoredSettings::SetInt(SavedKeys::watchtime, 1);
        StoredSettings::SetString(SavedKeys::Firstdate, stored);
        open();
        // Several frames run, yet one error line is expected: ending the wait clears watchtime, so
        // later frames do not read the date again.
        step(3);
        EXPECT_EQ(errorLines(), (std::vector<std::string>{"free coins: unreadable Firstdate \"" + std::string(stored) +
                                                          "\", the wait ends"}));
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchv), 0);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchtime), 0);
        EXPECT_EQ(StoredSettings::GetString(SavedKeys::Firstdate), "");
        EXPECT_TRUE(wardrobe->CoinButton->interactable);
    }
}

// A balance at the top of the range stays there; the claim still counts.
TEST_F(WardrobeTest, AClaimOnABalanceAtTheTopKeepsTheTop) {
    // Adding 100 to the largest int would overflow, so the sum has to be capped before it is
    // stored.
    StoredSettings::SetInt(SavedKeys::TotalScore, std::numeric_limits<int>::max());
    open();
    wardrobe->CoinSystem();
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchv), 1);
}

TEST_F(WardrobeTest, AWatchedVideoMakesOneClaim) {
    open();
    StoredSettings::SetInt(SavedKeys::WatchYes, 1);
    // Two frames for one video: the first claim has to clear WatchYes, or the second frame would
    // pay again and give 200.
    step(2);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::WatchYes), 0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::watchv), 1);
}

TEST_F(WardrobeTest, ChoosingACatKeepsOrDropsTheOutfitByTheToggle) {
    open();
    // An outfit can be put on while the toggle reads USE; the toggle matters when the cat changes.
    wardrobe->playerclotheschnages(2);
    EXPECT_EQ(shownTexture(), "cat0 outfit2");
    choose(3);  // the toggle reads USE: the new cat comes plain
    EXPECT_EQ(shownTexture(), "cat3");
    EXPECT_EQ(catwardrobe::clothno, 5);

    wardrobe->notclothes(0);  // USE -> REMOVE: the outfit now stays on
    EXPECT_EQ(wardrobe->RemoveCloth->text, "REMOVE");
    wardrobe->playerclotheschnages(1);
    EXPECT_EQ(shownTexture(), "cat3 outfit1");
    choose(4);
    EXPECT_EQ(shownTexture(), "cat4 outfit1");

    // The second press undoes the first: the outfit comes off, clothno returns to 5 and the label
    // reads USE again, while cat 4 stays chosen.
    wardrobe->notclothes(0);  // takes it off
    EXPECT_TRUE(logged("PlayerNo#4"));
    EXPECT_TRUE(logged("playercloths1"));
    EXPECT_EQ(shownTexture(), "cat4");
    EXPECT_EQ(catwardrobe::clothno, 5);
    EXPECT_EQ(wardrobe->RemoveCloth->text, "USE");

    // Dressed again first, so that the reset to plain in the next call has something to remove.
    wardrobe->playerclotheschnages(0);
    wardrobe->SetDefaultTextruesAndClothes();
    EXPECT_EQ(shownTexture(), "cat4");
}

TEST_F(WardrobeTest, NumbersWithoutAnEntryChangeNothingAndLogNoError) {
    open();
    wardrobe->playerclotheschnages(7);  // no such outfit
    EXPECT_EQ(shownTexture(), "cat0");
    choose(9);  // no such cat: free, its icon and texture stay
    // The invalid choice stays in place over several frames, so work repeated in each frame has to
    // cope with it too and not just the press.
    step(5);
    EXPECT_EQ(shownTexture(), "cat0");
    EXPECT_EQ(wardrobe->CatIcon->sprite->name, "icon0");
    EXPECT_EQ(getLabel(), "FREE");
    // Outfit 1 exists, but cat 9 has no row in the tables, so the model keeps cat 0's plain
    // texture. Tab 6 is likewise past the three tabs.
    wardrobe->playerclotheschnages(1);
    wardrobe->panelopen(6);
    wardrobe->ShowGetOrUnlockPanel();
    EXPECT_EQ(shownTexture(), "cat0");
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(WardrobeTest, TabsHighlightTheirButtonAndTheProfileShowsTheChosenCat) {
    open();
    // Set beforehand so that the false expected after lockgadget is a real change.
    wardrobe->checkunlock = true;
    choose(2);
    wardrobe->panelopen(0);
    EXPECT_TRUE(logged("checking"));
    EXPECT_EQ(wardrobe->playernametxt->text, "Cat 2");
    EXPECT_EQ(wardrobe->playerprofile->sprite->name, "profile2");
    EXPECT_FLOAT_EQ(wardrobe->powerandhealth[0]->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(wardrobe->powerandhealth[1]->fillAmount(), 0.3f);
    EXPECT_EQ(wardrobe->gadgetbtn[0]->sprite->name, "tab0 lit");
    EXPECT_EQ(wardrobe->gadgetbtn[1]->sprite->name, "tab1 plain");
    EXPECT_TRUE(active("page0"));

    // Opening another tab also has to undo the previous one, both its page and its lit button.
    wardrobe->panelopen(2);
    EXPECT_FALSE(active("page0"));
    EXPECT_TRUE(active("page2"));
    EXPECT_EQ(wardrobe->gadgetbtn[0]->sprite->name, "tab0 plain");
    EXPECT_EQ(wardrobe->gadgetbtn[2]->sprite->name, "tab2 lit");

    wardrobe->lockgadget();
    EXPECT_FALSE(wardrobe->checkunlock);
    EXPECT_FALSE(wardrobe->play->interactable);
    // The order of these calls matters: the first lockgadget runs with unowned cat 2 chosen and
    // leaves play disabled. This call falls back to cat 0, and the lockgadget after it enables
    // play.
    wardrobe->SetPlayerTextures();  // cat 2 is not owned
    EXPECT_EQ(catwardrobe::playerno, 0);
    EXPECT_EQ(shownTexture(), "cat0");
    wardrobe->lockgadget();
    EXPECT_TRUE(wardrobe->play->interactable);
}

TEST_F(WardrobeTest, HeldScrollButtonsMoveTheListsEachFrame) {
    open();
    wardrobe->clothmovePress();
    wardrobe->catbackPress();
    // Moving back needs room, so the cat list starts in the middle. Over ten frames it goes from
    // 0.5 to 0.42, which is 0.008 a frame, while the clothes list gains 0.01 a frame from 0.
    wardrobe->CatScroler->setHorizontalNormalizedPosition(0.5f);
    step(10);
    EXPECT_NEAR(wardrobe->ClothScroler->horizontalNormalizedPosition(), 0.1f, 1e-4);
    EXPECT_NEAR(wardrobe->CatScroler->horizontalNormalizedPosition(), 0.42f, 1e-4);
    wardrobe->clothmoveRelease();
    wardrobe->catbackRelease();
    EXPECT_TRUE(logged("fals"));
    // Five more frames with the button still held would bring the clothes list to about 0.15.
    step(5);
    EXPECT_NEAR(wardrobe->ClothScroler->horizontalNormalizedPosition(), 0.1f, 1e-4);
}

TEST_F(WardrobeTest, PlayReportsTheCatAndOpensTheCrazyLevelBackReturnsToTheMenu) {
    open();
    choose(3);
    wardrobe->playbutton();
    // The event is there right after the press, with the cat's number at its end; the scene change
    // shows only after the step.
    EXPECT_EQ(Analytics::events().back().name, "Selected Player3");
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "CrazyLevelScene");
    // A second screen is built because the first was left behind with the scene change.
    open();
    wardrobe->back();
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

}  // namespace
