/*
 * Opens the character shop in a simulated world and checks browsing, buying, coin videos, delayed
 * panels and camera travel. The fixture wires the screen by hand, then the tests call its methods
 * directly and read the result from panel visibility, stored settings, log lines and the camera.
 * The shown index and the pending coin request are static members of the screen, while coins and
 * owned characters live in the settings store. Settings that must count at opening are therefore
 * written before openScreen. Delays and camera moves need frames to run, so those tests step the
 * world between a call and its check.
 */
#include "frontend/gameplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "frontend/watchvideo.h"
#include "level/SavedKeys.h"
#include "platform/media/Camera.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace wl;
using namespace wl::test;

namespace {

// A character screen as the menu builds it: stands four metres apart, the camera behind the
// first, prices 0, 500, 2000 and so on, the screen closed until opened.
class CharacterScreenTest : public AdsWorld {
protected:
    // Builds inside one build call with the screen object inactive, so every reference is filled
    // before the screen first runs. The tests can pick the number of characters and the place of
    // the camera, the two inputs that change how stepping and the camera journey behave.
    gameplay& openScreen(int characters = 3, Vec3 cameraAt = {0, 3, -8}) {
        build([&] {
            GameObject& canvas = GameObject::create("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& screenObject = GameObject::create("characterScreen", &canvas);
            screenObject.SetActive(false);
            shop = &screenObject.AddComponent<gameplay>();
            GameObject& camera = GameObject::create("ShopCamera");
            camera.transform().setPosition(cameraAt);
            shop->ShopCamera = &camera.AddComponent<Camera>();
            for (int i = 0; i < characters; ++i) shop->Players.push_back(&GameObject::create("character" + std::to_string(i)));
            // The screen needs two stands at least, whatever the number of characters.
            for (int i = 0; i < std::max(characters, 2); ++i) {
                GameObject& stand = GameObject::create("stand" + std::to_string(i));
                // Stand i sits at x = 4i and is turned by 10i degrees, so stand 1 is at (4, 1.2,
                // -4) with a turn of 10. The camera tests rely on these numbers.
                stand.transform().setPosition({4.0f * i, 1.2f, -4});
                stand.transform().setEulerAngles({0, 10.0f * i, 0});
                shop->CamPositions.push_back(&stand.transform());
                // The label list and the number list are separate and must agree by index. Index 2
                // gives 500 * 2 * 2 = 2000 in both, while index 0 pairs the word Free with the
                // number 0.
                shop->pricesText.push_back(i == 0 ? "Free" : std::to_string(500 * i * i));
                shop->pricesValue.push_back(500 * i * i);
            }
            shop->prices = &panel("prices", true, &screenObject);
            shop->notEnoughscr = &panel("notEnoughscr", false, &screenObject);
            shop->buycar = &panel("buycar", false, &screenObject);
            shop->watchvideo = &panel("watchvideo", false, &screenObject);
            shop->ShopBoarding = &panel("ShopBoarding", true, &screenObject);
            shop->modeselection = &panel("modeselection", false, &canvas);
            shop->modeSelection2 = &panel("modeSelection2", false, &canvas);
            shop->score = &GameObject::create("score", &screenObject).AddComponent<Text>();
            shop->carprice = &GameObject::create("carprice", &screenObject).AddComponent<Text>();
            // The buttons start as for an owned character, buy hidden and play shown, so a test
            // that sees buy appear knows the screen switched it.
            shop->buy = &button("buy", false, screenObject);
            shop->play = &button("play", true, screenObject);
            shop->next = &button("next", true, screenObject);
            shop->prev = &button("prev", true, screenObject);
            shop->camspeed = 2;
        });
        // Activation comes after the build, once the references are complete. The single frame
        // that follows lets the screen set itself up before a test looks at it.
        shop->gameObject().SetActive(true);
        step();
        return *shop;
    }

    static GameObject& panel(const std::string& name, bool shown, GameObject* parent) {
        GameObject& object = GameObject::create(name, parent);
        object.SetActive(shown);
        return object;
    }

    // Reads the object's own flag, not that of its parents, and takes the first object with the
    // name. A missing object is recorded as a failure, because the false returned here would
    // otherwise satisfy an EXPECT_FALSE and hide a misspelt name.
    static bool active(const std::string& name) {
        for (GameObject* o : GameObject::all())
            if (o->name() == name) return o->activeSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }

    static Button& button(const std::string& name, bool shown, GameObject& parent) {
        GameObject& object = GameObject::create(name, &parent);
        object.SetActive(shown);
        return object.AddComponent<Button>();
    }

    // Steps through the characters with the next button up to character `index`.
    void showCharacter(int index) {
        while (gameplay::count < index) shop->nextteam();
    }

    Vec3 cameraPosition() const { return shop->ShopCamera->transform().position(); }
    std::string balanceShown() const { return shop->score->text; }

    // Null until openScreen sets it. After freshWorld a test has to call openScreen again before
    // using it, as the loops over cases do.
    gameplay* shop = nullptr;
};

TEST_F(CharacterScreenTest, AFirstStartOwnsTheFirstCharacterAndHidesThePriceAndTheBackButton) {
    // A leftover index and a stopped clock stand for what an earlier scene may leave behind.
    // Opening must put both right, since a static index outlives the screen.
    gameplay::count = 2;
    Time::setTimeScale(0);
    openScreen();
    EXPECT_EQ(gameplay::count, 0);
    // Opening writes the ownership of the first character to the store, so it needs no purchase.
    // The ownership calls below read the screen's own view of the same fact.
    EXPECT_EQ(StoredSettings::GetInt("car0"), 1);
    EXPECT_EQ(shop->ownership(0), 1);
    EXPECT_EQ(shop->ownership(1), 0);
    EXPECT_FALSE(active("prices"));
    EXPECT_FALSE(active("prev"));
    EXPECT_EQ(balanceShown(), "0");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(errorLines().empty());

    // The balance follows the store every frame.
    StoredSettings::SetInt(SavedKeys::TotalScore, 640);
    step();
    EXPECT_EQ(balanceShown(), "640");
}

TEST_F(CharacterScreenTest, NextAndBackStepThroughTheCharactersAndStopAtTheEnds) {
    openScreen(5);
    // The index given here must exist: nextteam stops at the last character, so the loop in
    // showCharacter would not end for a larger one.
    showCharacter(3);
    ASSERT_EQ(shop->shownPosition(), 3);
    EXPECT_TRUE(active("next"));
    shop->nextteam();
    EXPECT_EQ(shop->shownPosition(), 4);
    EXPECT_EQ(gameplay::count, 4);
    EXPECT_FALSE(active("next"));
    // Index 4 is the last of five, so this press must change nothing. Calling the method directly
    // matters, because the hidden button alone would not prove that the index is bounded.
    shop->nextteam();
    EXPECT_EQ(gameplay::count, 4);

    while (shop->shownPosition() > 1) shop->backteam();
    // At position 1 neither end is reached, so both buttons must be back, including next, which
    // was hidden at position 4.
    EXPECT_TRUE(active("next"));
    EXPECT_TRUE(active("prev"));
    shop->backteam();
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_FALSE(active("prev"));
    shop->backteam();
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_EQ(shop->shownPosition(), 0);
}

TEST_F(CharacterScreenTest, WithASingleCharacterNextStaysOnIt) {
    // Two stands are still built for one character. A step bounded by the stands instead of the
    // characters would reach index 1 here.
    openScreen(1);
    shop->nextteam();
    shop->nextteam();
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_EQ(shop->shownPosition(), 0);
    step();
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CharacterScreenTest, ACharacterNotOwnedShowsItsPriceAndTheBuyButton) {
    // Stored before opening, under the key made of car and the index. Character 1 stays unowned,
    // so the two steps below cover the change to a price and back again.
    StoredSettings::SetInt("car2", 1);
    openScreen();
    shop->nextteam();
    EXPECT_TRUE(active("prices"));
    EXPECT_EQ(shop->carprice->text, "500");
    EXPECT_TRUE(active("buy"));
    EXPECT_FALSE(active("play"));
    shop->nextteam();
    EXPECT_FALSE(active("prices"));
    EXPECT_FALSE(active("buy"));
    EXPECT_TRUE(active("play"));
}

// The ownership cache holds characters 0 to 7; one further on reads as not owned.
TEST_F(CharacterScreenTest, ACharacterPastTheOwnershipCacheReadsAsNotOwned) {
    // Ten characters give indices 0 to 9, so index 8 is the first one beyond the cache and still
    // has a stand and a price, 500 * 8 * 8 = 32000.
    openScreen(10);
    showCharacter(8);
    EXPECT_EQ(shop->ownership(8), 0);
    EXPECT_TRUE(active("prices"));
    EXPECT_EQ(shop->carprice->text, "32000");
    EXPECT_TRUE(errorLines().empty());
}

// The purchase has two steps: bikeselect compares the coins with the price and opens one of two
// panels, then BUYCAR takes the coins and stores the ownership. An owned character opens neither
// panel.
TEST_F(CharacterScreenTest, BuyingTakesThePriceOnceAndOnlyWithEnoughCoins) {
    struct Case {
        const char* what;
        int coins;
        bool alreadyOwned;
        bool confirmationShown, notEnoughShown, owned;
        int coinsAfter;
    };
    // All rows use character 1 at 500 coins. 800 leaves 300, and 499 is one coin short, which pins
    // the comparison to at least the price.
    const std::vector<Case> cases = {
        {"exactly the price", 500, false, true, false, true, 0},
        {"more than the price", 800, false, true, false, true, 300},
        {"too few coins", 499, false, false, true, false, 499},
        {"already owned", 0, true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh world the purchase of the first row would leave car1 owned, and the next
        // row would never see the confirmation.
        freshWorld();
        StoredSettings::SetInt(SavedKeys::TotalScore, c.coins);
        if (c.alreadyOwned) StoredSettings::SetInt("car1", 1);
        openScreen();
        shop->nextteam();
        shop->bikeselect();
        EXPECT_EQ(active("buycar"), c.confirmationShown);
        EXPECT_EQ(active("notEnoughscr"), c.notEnoughShown);
        if (c.confirmationShown) shop->BUYCAR();
        EXPECT_EQ(StoredSettings::GetInt("car1"), c.owned ? 1 : 0);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), c.coinsAfter);
        // Holds for each row: either BUYCAR has closed the confirmation or it was never opened.
        EXPECT_FALSE(active("buycar"));
        EXPECT_EQ(active("play"), c.owned);
        EXPECT_EQ(active("buy"), !c.owned);
        EXPECT_EQ(active("prices"), !c.owned);
    }
}

TEST_F(CharacterScreenTest, TheConfirmationReadsTheStoreAgain) {
    StoredSettings::SetInt(SavedKeys::TotalScore, 600);
    openScreen();
    shop->nextteam();
    shop->bikeselect();
    ASSERT_TRUE(active("buycar"));

    // Coins spent elsewhere since the confirmation opened: nothing is bought.
    StoredSettings::SetInt(SavedKeys::TotalScore, 100);
    shop->BUYCAR();
    EXPECT_TRUE(active("notEnoughscr"));
    EXPECT_EQ(StoredSettings::GetInt("car1"), 0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 100);

    // Bought meanwhile: the confirmation closes and takes nothing.
    StoredSettings::SetInt(SavedKeys::TotalScore, 600);
    // 600 coins would cover the price again, so an unchanged balance shows that ownership is
    // checked before coins are taken.
    StoredSettings::SetInt("car1", 1);
    shop->BUYCAR();
    EXPECT_FALSE(active("buycar"));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 600);
}

TEST_F(CharacterScreenTest, TheCoinVideoPaysWhenItCompletesOnEitherNetwork) {
    struct Case {
        const char* what;
        bool primaryFills;
        int coins;
    };
    for (const Case& c : {Case{"primary network", true, 150}, Case{"fallback network", false, 10}}) {
        SCOPED_TRACE(c.what);
        freshWorld();
        // Set before the networks start. With the primary network empty, the video has to come
        // from the fallback, which pays 10 coins instead of 150.
        AdSimulator::setFill(AdNetwork::Primary, c.primaryFills);
        startBothNetworks();
        openScreen();
        // Both panels are opened by hand so that their closing can be seen; the request has to
        // close whichever one it came from.
        shop->buycar->SetActive(true);
        shop->notEnoughscr->SetActive(true);
        shop->ifVideoWatched();
        EXPECT_FALSE(active("buycar"));
        EXPECT_FALSE(active("notEnoughscr"));
        // The flag marks the reward as owed between the request and the end of the video. It must
        // be cleared on payment, or a later video could pay coins too.
        EXPECT_TRUE(gameplay::coinvideo);
        step(5);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), c.coins);
        EXPECT_FALSE(gameplay::coinvideo);
    }
}

// A video that never came leaves the coin request pending; a later skip video pays the skip alone.
TEST_F(CharacterScreenTest, ACoinVideoWithoutFillPaysNothingAndALaterSkipVideoPaysNoCoins) {
    AdSimulator::setFill(false);
    startBothNetworks();
    openScreen();
    shop->ifVideoWatched();
    step(5);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 0);
    EXPECT_TRUE(gameplay::coinvideo);

    GameObject& level = GameObject::create("GameManager");
    watchvideo& skip = level.AddComponent<watchvideo>();
    skip.watchVideo();
    EXPECT_TRUE(watchvideo::skiplevel);
    // Both kinds of video keep their request in a static flag. Starting the skip video sets its
    // own flag and drops the stale coin request at once, before a frame has passed.
    EXPECT_FALSE(gameplay::coinvideo);
}

TEST_F(CharacterScreenTest, DecliningOpensTheVideoOfferLaterAndClosesItLater) {
    openScreen();
    shop->notEnoughscr->SetActive(true);
    shop->notwantbuy();
    // The switch of panels comes after three seconds. Checks at 2.9 and 3.1 seconds bracket it
    // without depending on the exact frame.
    runFor(2.9f);
    EXPECT_TRUE(active("notEnoughscr"));
    EXPECT_FALSE(active("watchvideo"));
    runFor(0.2f);
    EXPECT_FALSE(active("notEnoughscr"));
    EXPECT_TRUE(active("watchvideo"));

    // Starts the delayed closing of the offer. The buycar panel closes at once in the meantime, so
    // the two calls must not disturb each other.
    shop->notwanttowatchvideo();
    shop->buycar->SetActive(true);
    shop->ifVideoNotWatched();
    EXPECT_FALSE(active("buycar"));
    runFor(2.9f);
    EXPECT_TRUE(active("watchvideo"));
    runFor(0.2f);
    EXPECT_FALSE(active("watchvideo"));
}

TEST_F(CharacterScreenTest, PlayLogsOnlyTheFirstCharacterAndTheModeSelectionOpens) {
    openScreen();
    clearLog();
    shop->playlevel();
    EXPECT_FALSE(active("ShopBoarding"));
    EXPECT_TRUE(logged("Player_Selected0"));
    shop->ActiveMode();
    EXPECT_TRUE(logged("Mode 2"));
    EXPECT_TRUE(active("modeselection"));

    shop->nextteam();
    // The log still holds Player_Selected0 from the first part, which would make the search below
    // fail. The search uses the bare prefix, so a line for another index is caught as well.
    clearLog();
    shop->playlevel();
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("Player_Selected"), std::string::npos) << line;
}

TEST_F(CharacterScreenTest, TheCameraEasesToTheStandAndThenFollowsAtOnce) {
    openScreen();
    // Taken after the frame that openScreen runs, so the comparison below shows the movement of
    // one further frame.
    const Vec3 start = cameraPosition();
    step();
    EXPECT_LT(Vec3::distance(cameraPosition(), {0, 1.2f, -4}), Vec3::distance(start, {0, 1.2f, -4}));
    // From the default camera place to stand 1 is sqrt(4*4 + 1.8*1.8 + 4*4), about 5.9 m, or three
    // seconds at camspeed 2. Four seconds leave a margin.
    runFor(4);  // the journey of about 6 m at 2 m/s has run its course
    EXPECT_LT(Vec3::distance(cameraPosition(), {0, 1.2f, -4}), 0.01f);
    shop->nextteam();
    step();
    // Once the journey is over, a new character gets no easing: a single frame covers the 4 m to
    // the next stand and takes on its rotation too.
    EXPECT_LT(Vec3::distance(cameraPosition(), {4, 1.2f, -4}), 0.01f);
    EXPECT_LT(Quat::angle(shop->ShopCamera->transform().rotation(), Quat::euler(0, 10, 0)), 0.1f);
}

// The camera already at stand 1: a journey of no length is complete at once, never NaN.
TEST_F(CharacterScreenTest, AJourneyOfNoLengthMovesTheCameraAtOnce) {
    // Character 0 is shown, so the camera still has 4 m to go although the measured journey is
    // zero. A share of the way computed as 0 / 0 would be NaN and spread into the position.
    openScreen(3, {4, 1.2f, -4});
    step();
    const Vec3 at = cameraPosition();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_LT(Vec3::distance(at, {0, 1.2f, -4}), 0.01f);
}

}  // namespace
