// A new process starts with every process-wide field of the game at its launch value, whatever
// the last run left in it: scripted play's relaunch relies on that.
#include <gtest/gtest.h>

#include "ads/CrossPromo.h"
#include "ads/FallbackAdsManager.h"
#include "ads/ManageConsent.h"
#include "ads/MediationManager.h"
#include "frontend/catwardrobe.h"
#include "frontend/gameplay.h"
#include "frontend/menumanger.h"
#include "frontend/modeon.h"
#include "frontend/watchvideo.h"
#include "interactions/catmove.h"
#include "interactions/parkManager.h"
#include "level/QuestManager.h"
#include "level/levelSystem.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

using namespace wl;

namespace {

// Works in three steps: give each field a value it does not have at launch, reset, and compare. A
// field left at its launch value in the first step would pass without any reset, so a new
// process-wide field needs a line in both halves.
TEST(ProcessReset, EveryProcessWideFieldReturnsToItsLaunchValue) {
    modeon::mod = 2;
    gameplay::count = 1;
    gameplay::coinvideo = true;
    catwardrobe::playerno = 4;
    catwardrobe::clothno = 2;
    catwardrobe::nexttade = {2026, 12, 25, 10, 0, 0};
    watchvideo::skiplevel = true;
    QuestManager::pausefailSkip = true;
    QuestManager::SkipCounter = 3;
    QuestManager::kitenmode = QuestManager::ownermode = QuestManager::parkmode = QuestManager::openmode = true;
    Engine::buildTogether([] {
        GameObject& o = GameObject::create("everything");
        o.SetActive(false);  // so that nothing's start-up runs; only the fields are set here
        // The instance pointers are set by hand because the components on an inactive object never
        // start. They refer to components the object owns, so the reset has to clear the pointers
        // and nothing more.
        QuestManager::instance = &o.AddComponent<QuestManager>();
        levelSystem::instance = &o.AddComponent<levelSystem>();
        MediationManager::Instance = &o.AddComponent<MediationManager>();
        FallbackAdsManager::instance = &o.AddComponent<FallbackAdsManager>();
        ManageConsent::instance = &o.AddComponent<ManageConsent>();
        menumanger::inst = &o.AddComponent<menumanger>();
        catmove::instance = &o.AddComponent<catmove>();
        parkManager::instance = &o.AddComponent<parkManager>();
        CrossPromo::ins = &o.AddComponent<CrossPromo>();
    });
    Time::setTimeScale(0.5f);

    // Runs the resets registered by the fields themselves; a field that registers none keeps the
    // value given above and fails below.
    ProcessState::resetAll();

    EXPECT_EQ(modeon::mod, 0);
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_FALSE(gameplay::coinvideo);
    EXPECT_EQ(catwardrobe::playerno, 0);
    // This one starts at 5, so a reset that merely put zero everywhere would be caught here.
    EXPECT_EQ(catwardrobe::clothno, 5);
    EXPECT_EQ(catwardrobe::nexttade, DateTime{});
    EXPECT_FALSE(watchvideo::skiplevel);
    EXPECT_FALSE(QuestManager::pausefailSkip);
    EXPECT_EQ(QuestManager::SkipCounter, 0);
    EXPECT_FALSE(QuestManager::kitenmode || QuestManager::ownermode || QuestManager::parkmode ||
                 QuestManager::openmode);
    // One check covers all nine pointers: a single one left set fails it, without saying which.
    EXPECT_FALSE(QuestManager::instance || levelSystem::instance || MediationManager::Instance ||
                 FallbackAdsManager::instance || ManageConsent::instance || menumanger::inst || catmove::instance ||
                 parkManager::instance || CrossPromo::ins);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
