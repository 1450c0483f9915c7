// The advert facade with a live level: the rewards of completed videos reach the level
// controller's progression, and the level controller's first banner request reaches the facade.
#include <string>
#include <vector>

#include "ads/FallbackAdsManager.h"
#include "ads/MediationManager.h"
#include "frontend/gameplay.h"
#include "frontend/watchvideo.h"
#include "level/LevelWorld.h"
#include "platform/services/AdSimulator.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Time.h"

using namespace wl;
using namespace wl::test;

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kMediumRectangle = "unit/medium-rectangle-0";

// A level world in which the facade normally comes from a start-up scene and the level scene
// brings a newer fallback component. The usual order is adverts first, then a level, then a
// rewarded video; results are read from stored progress, static flags and the simulator's list of
// banners.
class FacadeWithLevelTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // The level scene carries its own fallback network component.
        author = [this](QuestManager&) {
            fallback = &GameObject::create("FallbackAdsManager").AddComponent<FallbackAdsManager>();
        };
    }

    // The start-up scene: the facade that lives on, and both networks started with every pool loaded.
    void launchAdverts() {
        build([&] {
            facade = &GameObject::create("MediationManager").AddComponent<MediationManager>();
            GameObject::create("StartUpFallback").AddComponent<FallbackAdsManager>();
        });
        facade->Initialization();
        // Goes through the static instance, as the start-up component is not kept in the fixture;
        // the fallback member is filled when a level scene is built.
        FallbackAdsManager::instance->InitializeAds();
        step();
    }

    // A level played to its time-up with one failure earlier in the run: the skip offer is up.
    void failIntoTheSkipOffer(int mode, int level) {
        QuestManager::SkipCounter = 1;
        playLevel(mode, level);
        // Leaves the timer almost run out, so 4.2 seconds are enough for the level to fail and the
        // panel to appear.
        controller().timerCount = 1;
        runFor(4.2f);
        ASSERT_TRUE(on(failWithSkip));
    }

    // The reward is paid some frames after the request, so progress can be checked once this
    // helper has returned.
    void watchRewardedVideo(int frames = 3) {
        facade->ShowRewardedVideo();
        step(frames);
    }

    // A banner that is loaded but hidden is not in this list, so an empty result does not mean
    // that nothing was loaded.
    static Lines bannersOnScreen() {
        Lines units;
        for (const ShowingBanner& banner : AdSimulator::showing().banners) units.push_back(banner.adUnitId);
        return units;
    }
    static bool mediumRectangleUp() {
        for (const std::string& unit : bannersOnScreen())
            if (unit == kMediumRectangle) return true;
        return false;
    }
    static int stored(const char* key) { return StoredSettings::GetInt(key); }

    Ref<MediationManager> facade;
    Ref<FallbackAdsManager> fallback;
};

TEST_F(FacadeWithLevelTest, ASkipFromTheFailurePanelAdvancesOnceAndGoesToTheMenuWithoutTheBanner) {
    launchAdverts();
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
    failIntoTheSkipOffer(0, 2);
    EXPECT_TRUE(mediumRectangleUp()) << "the failure shows the medium rectangle";
    clearLog();

    ASSERT_TRUE(skipByVideo->press());
    // The skip stays pending until the video ends. Over the whole path the stored progress goes
    // from 2 to 3, and the single progression line shows that press and reward together advance
    // one level, not two.
    EXPECT_TRUE(QuestManager::pausefailSkip);
    step(3);

    EXPECT_EQ(AdSimulator::fullScreenShown().back().unit, "unit/rewarded-video");
    EXPECT_EQ(linesSaying("completedvideo"), 1);
    EXPECT_EQ(linesSaying("Edr ara ha"), 1) << "one progression step";
    EXPECT_EQ(linesSaying("questid2"), 1);
    EXPECT_EQ(stored(SavedKeys::SavedQuest1), 3);
    EXPECT_EQ(stored(SavedKeys::Quest), 3);
    EXPECT_FALSE(QuestManager::pausefailSkip);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    // The facade outlives the level scene, so a rectangle it left up could remain over the menu.
    EXPECT_FALSE(mediumRectangleUp());
    EXPECT_EQ(MediationManager::Instance.get(), facade.get()) << "the facade lives on in the menu";
    EXPECT_TRUE(errorLines().empty());
}

// A level counts from 0 within its mode, so owner level 4 is quest 9. The skip stores the larger
// of the old value and the level plus one: 1 becomes 5 there, while quest 5 gives 1 and changes
// nothing. Park levels have no key to raise.
TEST_F(FacadeWithLevelTest, TheSkipOffersVideoRaisesTheProgressOfTheModesOwnLevelsOnly) {
    struct Case {
        const char* what;
        int mode, level;
        int kitten, owner, park;  // "SavedQuest1", "SavedQuest", "SavedQuest2" after the skip
    };
    // Stored before each skip: "SavedQuest1" 2, "SavedQuest" 1, "SavedQuest2" 1.
    const Case cases[] = {
        {"kitten level 2", 0, 2, 3, 1, 1},
        {"kitten level 4, the mode's last", 0, 4, 5, 1, 1},
        {"owner quest 5", 1, 0, 2, 1, 1},
        {"owner quest 6, the newest open", 1, 1, 2, 2, 1},
        {"owner quest 9, the mode's last", 1, 4, 2, 5, 1},
        {"park quest 11", 2, 1, 2, 1, 1},
    };
    launchAdverts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
        StoredSettings::SetInt(SavedKeys::SavedQuest, 1);
        StoredSettings::SetInt(SavedKeys::SavedQuest2, 1);
        startLevel(c.mode, c.level);
        // Setting the flag directly leaves out the level's own progression, so the changes checked
        // below come from the video's reward alone.
        watchvideo::skiplevel = true;
        clearLog();
        watchRewardedVideo();
        EXPECT_EQ(linesSaying("completedvideo"), 1);
        EXPECT_EQ(stored(SavedKeys::SavedQuest1), c.kitten);
        EXPECT_EQ(stored(SavedKeys::SavedQuest), c.owner);
        EXPECT_EQ(stored(SavedKeys::SavedQuest2), c.park);
        EXPECT_EQ(stored(SavedKeys::Quest), c.level) << "the skip leaves the level choice alone";
        EXPECT_FALSE(watchvideo::skiplevel);
        EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
        EXPECT_TRUE(errorLines().empty());
    }
}

// The skip offer's video button advances the level at once and the video's reward comes after.
TEST_F(FacadeWithLevelTest, ASkipRewardAfterTheLevelsOwnProgressionOpensNothingMore) {
    struct Case {
        const char* what;
        int mode, level;
        const char* key;
    };
    const Case cases[] = {
        {"kitten level 0", 0, 0, SavedKeys::SavedQuest1},
        {"kitten level 3", 0, 3, SavedKeys::SavedQuest1},
        {"owner quest 7", 1, 2, SavedKeys::SavedQuest},
    };
    launchAdverts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the progress of the case before, and with it the Tutorial entry, which is
        // therefore written again before the level starts.
        StoredSettings::DeleteAll();
        StoredSettings::SetInt(SavedKeys::Tutorial, 1);
        StoredSettings::SetInt(c.key, c.level);
        startLevel(c.mode, c.level);
        // For kitten level 3, progression raises the stored 3 to 4. The later reward also works
        // out 3 + 1 = 4 and so changes nothing, where adding one to the stored value would give 5.
        controller().questProgression();
        ASSERT_EQ(stored(c.key), c.level + 1);
        watchvideo::skiplevel = true;
        watchRewardedVideo();
        EXPECT_EQ(stored(c.key), c.level + 1);
        EXPECT_EQ(stored(SavedKeys::Quest), c.level + 1);
        EXPECT_FALSE(watchvideo::skiplevel);
    }
}

TEST_F(FacadeWithLevelTest, CoinsAndALevelSkipArePaidByTheSameVideoInTheSameFrame) {
    launchAdverts();
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    StoredSettings::SetInt(SavedKeys::TotalScore, 40);
    startLevel(0, 1);
    gameplay::coinvideo = true;
    watchvideo::skiplevel = true;
    facade->ShowRewardedVideo();
    // Steps until the coins arrive, five frames at most, so a missing reward cannot hang the test.
    // Progress must still be 1 before each step; with the check for 2 below, this shows that it
    // rose in the same frame as the coins.
    for (int frame = 0; frame < 5 && StoredSettings::GetInt(SavedKeys::TotalScore) == 40; ++frame) {
        EXPECT_EQ(stored(SavedKeys::SavedQuest1), 1);
        step();
    }
    // The primary network's video pays 150, so 40 becomes 190; the fallback's pays 10.
    EXPECT_EQ(stored(SavedKeys::TotalScore), 190);
    EXPECT_EQ(stored(SavedKeys::SavedQuest1), 2);
    EXPECT_FALSE(gameplay::coinvideo);
    EXPECT_FALSE(watchvideo::skiplevel);
}

TEST_F(FacadeWithLevelTest, AFallbackVideoCompletesASkipFromTheFailurePanelAndPaysItsOwnReward) {
    // Has to come before the adverts start, because the pools are loaded then. With no primary
    // rewarded video to show, the request passes to the fallback.
    AdSimulator::setFill(AdNetwork::Primary, AdKind::Rewarded, false);
    launchAdverts();
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
    failIntoTheSkipOffer(0, 2);
    ASSERT_TRUE(mediumRectangleUp());
    gameplay::coinvideo = true;
    clearLog();

    ASSERT_TRUE(skipByVideo->press());
    step(5);

    EXPECT_EQ(AdSimulator::fullScreenShown().back().unit, "rewardedVideo");
    EXPECT_EQ(linesSaying("Edr ara ha"), 1);
    EXPECT_EQ(stored(SavedKeys::SavedQuest1), 3);
    EXPECT_EQ(stored(SavedKeys::Quest), 3);
    EXPECT_FALSE(QuestManager::pausefailSkip);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(mediumRectangleUp());
    EXPECT_EQ(stored(SavedKeys::WatchYes), 1);
    EXPECT_EQ(linesSaying("completedvideo"), 1);
    // The skip's request dropped the coin request left over from the character screen.
    EXPECT_EQ(stored(SavedKeys::TotalScore), 0);
    EXPECT_FALSE(gameplay::coinvideo);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(errorLines().empty());
}

// The facade wakes before the level controller, whose wake asks it for the top banner.
TEST_F(FacadeWithLevelTest, AFacadePlacedAfterTheLevelControllerInTheSameSceneTakesItsBannerRequest) {
    author = [this](QuestManager&) {
        facade = &GameObject::create("MediationManager").AddComponent<MediationManager>();
    };
    startLevel(0, 0);
    EXPECT_EQ(MediationManager::Instance.get(), facade.get());
    EXPECT_EQ(linesSaying("HandleAdLoaded event received"), 3) << "three top banners were asked for";
    EXPECT_TRUE(bannersOnScreen().empty()) << "before the networks start, the banners load hidden";
    // The request made on waking came before the networks started and left the banners hidden, so
    // a further call is needed. It puts up one of the three, number 0.
    facade->ShowTopBanner();
    EXPECT_EQ(bannersOnScreen(), Lines{"unit/top-banner-0"});
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FacadeWithLevelTest, AStartedFacadeShowsTheTopBannerAsTheLevelControllerWakes) {
    launchAdverts();
    EXPECT_TRUE(bannersOnScreen().empty());
    // No separate show call is made: with the networks already running, the level controller's
    // request on waking is enough to put the banner up.
    startLevel(0, 0);
    EXPECT_EQ(bannersOnScreen(), Lines{"unit/top-banner-0"});
}

}  // namespace
