// The daily reward ladder and the timed reward against a pinned device clock.
#include <limits>
#include <string>
#include <vector>

#include "frontend/DailyRewardManage.h"
#include "frontend/FrontendWorld.h"
#include "frontend/TimeReward.h"
#include "frontend/timescripit.h"
#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/kits/ShineEffect.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace wl;
using namespace wl::test;

namespace {

const DateTime kChristmas{2026, 12, 25, 10, 0, 0};

int coins() { return StoredSettings::GetInt(SavedKeys::TotalScore); }

// A menu world whose device clock stands at Christmas morning until the test moves it.
class ChristmasWorld : public FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        Clock::setNow(kChristmas);
    }
    void TearDown() override {
        Clock::resetOffset();
        FrontendWorld::TearDown();
    }
};

// A menu with the daily panel: seven tiles, each a button with an image, a shine and a coin label.
class DailyRewardTest : public ChristmasWorld {
protected:
    // A new menu scene: the daily reward starts from the store and the clock.
    DailyRewardManage& startMenu() {
        for (GameObject* old : GameObject::all()) Destroy(*old);
        step();
        build([&] {
            GameObject& canvas = GameObject::create("Canvas");
            canvas.AddComponent<Canvas>();
            daily = &GameObject::create("DailyReward", &canvas).AddComponent<DailyRewardManage>();
            daily->myImage = &GameObject::create("dial", &canvas).AddComponent<Image>();
            daily->panell = &panel("dailyPanel", true, &canvas);
            daily->timer = &GameObject::create("timer", &canvas).AddComponent<Text>();
            GameObject& tiles = GameObject::create("tiles", daily->panell.get());
            daily->DayCoin = &tiles;
            for (int i = 0; i < 7; ++i) {
                GameObject& tile = GameObject::create("day" + std::to_string(i), &tiles);
                tile.AddComponent<Image>().sprite = sprite("dayTile");
                tile.AddComponent<Button>();
                tile.AddComponent<ShineEffect>().setEnabled(false);
                GameObject::create("coins" + std::to_string(i), &tile);
                daily->b.push_back(&tile);
            }
            daily->claimText = &GameObject::create("claimText", &canvas).AddComponent<Text>();
            daily->claimed = claimedSprite;
            daily->claimcoinimage = &panel("claimcoinimage", false, &canvas);
            daily->dailybtn = &panel("dailybtn", false, &canvas);
        });
        step();
        return *daily;
    }

    // The days whose buttons can be pressed now.
    std::vector<int> claimable() const {
        std::vector<int> days;
        for (int i = 0; i < 7; ++i)
            if (daily->DayCoin->transform().GetChild(i).gameObject().GetComponent<Button>()->interactable) days.push_back(i);
        return days;
    }

    // Opens the panel and claims the day that is open, as the player does.
    void claim() {
        daily->dailyrewardbtn();
        daily->AvailDailyReward();
        step();
    }

    DateTime storedOpening() const {
        using namespace SavedKeys;
        return {StoredSettings::GetInt(year), StoredSettings::GetInt(month),  StoredSettings::GetInt(day),
                StoredSettings::GetInt(hour), StoredSettings::GetInt(minute), StoredSettings::GetInt(second)};
    }

    DailyRewardManage* daily = nullptr;
    AssetRef<Sprite> claimedSprite = sprite("claimed");
};

TEST_F(DailyRewardTest, AFreshInstallOffersDayZeroAtOnceAndTheNextDayADayAfterTheClaim) {
    startMenu();
    EXPECT_EQ(claimable(), std::vector<int>{0});
    EXPECT_EQ(storedOpening(), kChristmas.addSeconds(86400));
    EXPECT_FLOAT_EQ(daily->myImage->fillAmount(), 1);

    Clock::advance(3600);
    claim();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(daily->claimText->text, "You Got 100 Coins");
    EXPECT_TRUE(logged("100"));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Days), 1);
    EXPECT_TRUE(claimable().empty());
    EXPECT_FALSE(active("dailyPanel"));
    EXPECT_TRUE(active("claimcoinimage"));
    EXPECT_TRUE(active("dailybtn"));
    EXPECT_EQ(storedOpening(), kChristmas.addSeconds(3600 + 86400));
    EXPECT_EQ(daily->timer->text, "24 : 0 : 0");

    // Day 0 is marked as claimed, day 1 shines.
    EXPECT_EQ(daily->b[0]->GetComponent<Image>()->sprite, claimedSprite);
    EXPECT_FALSE(daily->b[0]->GetComponent<ShineEffect>()->enabled());
    EXPECT_FALSE(daily->b[0]->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(daily->b[1]->GetComponent<ShineEffect>()->enabled());

    // One second short of a day the next start offers nothing; at the day it offers day 1.
    Clock::advance(86399);
    startMenu();
    EXPECT_TRUE(claimable().empty());
    EXPECT_EQ(daily->timer->text, "0 : 0 : 1");
    Clock::advance(1);
    startMenu();
    EXPECT_EQ(claimable(), std::vector<int>{1});
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(DailyRewardTest, TheLadderPaysItsSevenRungsAndStartsAgainAfterTheSeventh) {
    const std::vector<int> rungs = {100, 200, 300, 400, 500, 600, 1000};
    int total = 0;
    for (int dayIndex = 0; dayIndex < 7; ++dayIndex) {
        SCOPED_TRACE(dayIndex);
        startMenu();
        ASSERT_EQ(claimable(), std::vector<int>{dayIndex});
        claim();
        total += rungs[static_cast<std::size_t>(dayIndex)];
        EXPECT_EQ(coins(), total);
        EXPECT_EQ(daily->claimText->text, "You Got " + std::to_string(rungs[static_cast<std::size_t>(dayIndex)]) + " Coins");
        Clock::advance(25 * 3600);
    }
    EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::Days));
    // Until the next start the day in memory is past the tiles: no tile shines, nothing breaks.
    step(3);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(daily->b[i]->GetComponent<ShineEffect>()->enabled()) << i;

    // The next start offers day 0 again at once, even with a day still to run on the dial.
    Clock::setNow(kChristmas);
    StoredSettings::SetInt(SavedKeys::year, 2027);
    startMenu();
    EXPECT_EQ(claimable(), std::vector<int>{0});
    EXPECT_TRUE(errorLines().empty());
}

// A claim after the clock moved: two days late pays the next rung, and the day after counts from
// the claim.
TEST_F(DailyRewardTest, AClaimAfterAClockMovePaysTheNextRungAndCountsFromThen) {
    startMenu();
    claim();
    Clock::advance(2 * 86400 + 5);
    startMenu();
    ASSERT_EQ(claimable(), std::vector<int>{1});
    claim();
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(storedOpening(), kChristmas.addSeconds(3 * 86400 + 5));
}

// Values the game never writes are repaired when read, each with one log line; nothing is lost.
TEST_F(DailyRewardTest, StoredValuesOutsideTheirRangeAreReadAsTheirStart) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<int> claimable;
    };
    const std::vector<Case> cases = {
        {"day past the ladder", {{SavedKeys::Days, 9}}, {0}},
        {"negative day", {{SavedKeys::Days, -2}}, {0}},
        {"month 0", {{SavedKeys::Days, 3}, {SavedKeys::year, 2026}, {SavedKeys::month, 0}, {SavedKeys::day, 1}}, {}},
        {"year alone", {{SavedKeys::Days, 3}, {SavedKeys::year, 2026}}, {}},
        {"a 31st of April", {{SavedKeys::Days, 3}, {SavedKeys::year, 2026}, {SavedKeys::month, 4}, {SavedKeys::day, 31}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [key, value] : c.stored) StoredSettings::SetInt(key, value);
        startMenu();
        EXPECT_EQ(claimable(), c.claimable);
        EXPECT_EQ(storedOpening(), kChristmas.addSeconds(86400));
        EXPECT_EQ(logLines().size(), 1u);
        EXPECT_TRUE(errorLines().empty());
    }
}

// A balance at the top of the range stays there instead of wrapping to a debt.
TEST_F(DailyRewardTest, AClaimOnABalanceAtTheTopKeepsTheTop) {
    StoredSettings::SetInt(SavedKeys::TotalScore, std::numeric_limits<int>::max());
    startMenu();
    claim();
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Days), 1);
}

TEST_F(DailyRewardTest, TheCountdownNeverShowsNegativeParts) {
    EXPECT_EQ(DailyRewardManage::countdownText(3 * 3600 + 2 * 60 + 5), "3 : 2 : 5");
    EXPECT_EQ(DailyRewardManage::countdownText(-3725), "0 : 0 : 0");
}

// The timed reward: a display registered by each menu scene, and the one reward that survives.
class TimedRewardTest : public ChristmasWorld {
protected:
    // A menu scene: the display, then the timed reward that finds it.
    timescripit& startMenu() {
        build([&] {
            GameObject& canvas = GameObject::create("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& shown = GameObject::create("timedReward", &canvas);
            display = &shown.AddComponent<timescripit>();
            GameObject& claimButton = GameObject::create("claim", &shown);
            display->claimButtom = &claimButton.AddComponent<Button>();
            display->claimButtom->interactable = false;
            display->displayText = &GameObject::create("countdown", &shown).AddComponent<Text>();
            display->claimPanel = &panel("claimPanel", false, &canvas);
            GameObject::create("TimeReward").AddComponent<TimeReward>();
        });
        step();
        return *display;
    }

    // The menu scene is left; only what survives scene loads stays.
    void leaveMenu() {
        for (GameObject* o : GameObject::all())
            if (!o->survivesSceneLoad()) Destroy(*o);
        step();
    }

    bool claimOpen() const { return display->claimButtom->interactable; }
    std::string countdown() const { return display->displayText->text; }

    timescripit* display = nullptr;
};

TEST_F(TimedRewardTest, TheFirstRewardOpensAMinuteAfterTheFirstStartAndPaysOncePerCountdown) {
    startMenu();
    EXPECT_EQ(display->timeInMinutes, 1);
    EXPECT_EQ(countdown(), "1 : 0");
    Clock::advance(30);
    step();
    EXPECT_EQ(countdown(), "0 : 30");
    EXPECT_FALSE(claimOpen());

    // Early presses pay nothing and make the waits no longer.
    display->tim();
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::addmoretime));

    Clock::advance(30);
    step();
    EXPECT_TRUE(claimOpen());
    display->tim();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::addmoretime), 2);
    EXPECT_TRUE(active("claimPanel"));
    EXPECT_FALSE(claimOpen());
    display->tim();
    step();
    EXPECT_EQ(coins(), 10);
    EXPECT_FALSE(claimOpen());

    // The wait handed over at start-up still holds: open again a minute later.
    Clock::advance(60);
    step();
    EXPECT_TRUE(claimOpen());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TimedRewardTest, OneRewardSurvivesSceneLoadsAndTheLongerWaitComesWithTheNextMenu) {
    startMenu();
    TimeReward* first = TimeReward::instance.get();
    Clock::advance(60);
    step();
    display->tim();
    leaveMenu();
    ASSERT_EQ(TimeReward::instance.get(), first);
    EXPECT_TRUE(first->gameObject().survivesSceneLoad());
    step(10);  // a level runs without a display
    EXPECT_TRUE(errorLines().empty());

    startMenu();
    EXPECT_EQ(TimeReward::instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<TimeReward>(true).size(), 1u) << "the new menu's copy removed itself";
    EXPECT_EQ(display->timeInMinutes, 2);
    EXPECT_EQ(countdown(), "1 : 0") << "the countdown of the first menu runs on";

    Clock::advance(60);
    step();
    display->tim();
    step();
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(countdown(), "2 : 0");
}

TEST_F(TimedRewardTest, AfterSixtyClaimsTheCountdownShowsOnlyTheMinutesPart) {
    StoredSettings::SetInt(SavedKeys::addmoretime, 61);
    startMenu();
    EXPECT_EQ(display->timeInMinutes, 61);
    EXPECT_EQ(countdown(), "1 : 0");
}

// The menu's reset empties the store while the timed reward lives on: the next claim counts the
// waits from the start again, not from the count in memory.
TEST_F(TimedRewardTest, TheResetAlsoStartsTheWaitsAgain) {
    StoredSettings::SetInt(SavedKeys::addmoretime, 7);
    startMenu();
    StoredSettings::DeleteAll();
    Clock::advance(7 * 60);
    step();
    display->tim();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::addmoretime), 2);
    EXPECT_EQ(coins(), 10);
}

// Balance and wait at the top of the range stay there instead of wrapping.
TEST_F(TimedRewardTest, AClaimAtTheTopOfTheRangeKeepsTheTop) {
    const int top = std::numeric_limits<int>::max();
    StoredSettings::SetInt(SavedKeys::TotalScore, top);
    startMenu();
    Clock::advance(60);
    step();
    StoredSettings::SetInt(SavedKeys::addmoretime, top);
    display->tim();
    EXPECT_EQ(coins(), top);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::addmoretime), top);
}

TEST_F(TimedRewardTest, AStoredWaitBelowOneMinuteIsReadAsOne) {
    StoredSettings::SetInt(SavedKeys::addmoretime, -4);
    startMenu();
    EXPECT_EQ(display->timeInMinutes, 1);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::addmoretime), -4) << "nothing stored is lost by reading";
}

}  // namespace
