#pragma once
// A small world for the advert components: the facade and the fallback network on objects of
// their own, with no level controller (its code lives elsewhere), and readers of what is on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/FallbackAdsManager.h"
#include "ads/MediationManager.h"
#include "frontend/gameplay.h"
#include "frontend/watchvideo.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/services/AdSimulator.h"
#include "platform/store/StoredSettings.h"
#include "support/WorldTest.h"

namespace wl::test {

class AdsWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        QuestManager::pausefailSkip = false;
        QuestManager::instance = {};
        build([&] {
            facade = &GameObject::create("MediationManager").AddComponent<MediationManager>();
            fallback = &GameObject::create("FallbackAdsManager").AddComponent<FallbackAdsManager>();
        });
    }

    // For tables whose cases each need a world of their own.
    void freshWorld() { SetUp(); }

    // Both networks started and every pool loaded; the log starts empty.
    void startBothNetworks() {
        facade->Initialization();
        fallback->InitializeAds();
        step();
        clearLog();
    }

    int linesSaying(const std::string& text) const {
        const std::vector<std::string> lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    static std::vector<std::string> bannersOnScreen() {
        std::vector<std::string> units;
        for (const ShowingBanner& banner : AdSimulator::showing().banners) units.push_back(banner.adUnitId);
        return units;
    }

    static std::string fullScreenUp() {
        const auto up = AdSimulator::showing().fullScreen;
        return up ? up->unit : "";
    }

    static std::vector<std::string> fullScreenShown() {
        std::vector<std::string> units;
        for (const ShowingFullScreen& shown : AdSimulator::fullScreenShown()) units.push_back(shown.unit);
        return units;
    }

    static int coins() { return StoredSettings::GetInt(SavedKeys::TotalScore); }

    MediationManager* facade = nullptr;
    FallbackAdsManager* fallback = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace wl::test
