// The volumes that offer a button while the player stands in them.
#include <functional>
#include <vector>

#include "interactions/CastlingTrigger.h"
#include "interactions/ComeOverHereTrigger.h"
#include "interactions/CookingTrigger.h"
#include "interactions/DressChangeTrigger.h"
#include "interactions/ExchangeBags.h"
#include "interactions/VolumeWorld.h"
#include "level/levelSystem.h"
#include "presentation/arrow.h"

using namespace wl;
using wl::test::EntryLog;
using wl::test::VolumeWorld;

namespace {

struct OfferCase {
    const char* component;
    // Puts the component on `volume` offering `button`.
    std::function<void(GameObject& volume, GameObject& button)> attach;
};

class ButtonOfferTest : public VolumeWorld, public ::testing::WithParamInterface<OfferCase> {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            button = &prop("button", false);
            GameObject& zone = volume("zone");
            GetParam().attach(zone, *button);
            entries = &zone.AddComponent<EntryLog>();
            player = &walker("kitten", "Player");
        });
    }

    GameObject* button = nullptr;
    EntryLog* entries = nullptr;
    CharacterController* player = nullptr;
};

TEST_P(ButtonOfferTest, TheButtonIsOfferedWhileThePlayerStandsInTheVolume) {
    walkIn(*player);
    EXPECT_TRUE(button->activeSelf());
    walkOut(*player);
    EXPECT_FALSE(button->activeSelf());
    walkIn(*player);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

TEST_P(ButtonOfferTest, OtherCollidersNeitherOfferTheButtonNorTakeItAway) {
    std::vector<CharacterController*> others;
    build([&] {
        float z = 0;
        for (const char* tag : {"Enemy", "Rat", "Car", "ball", "p"}) others.push_back(&walker(tag, tag, {-6, 0, z += 3}));
    });
    for (CharacterController* other : others) visit(*other);
    EXPECT_FALSE(button->activeSelf());
    walkIn(*player);
    for (CharacterController* other : others) visit(*other, {0, 0, 0.8f});
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(entries->entered.size(), 2 * others.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, ButtonOfferTest,
    ::testing::Values(OfferCase{"CastlingTrigger",
                                [](GameObject& zone, GameObject& button) {
                                    zone.AddComponent<CastlingTrigger>().CastlingButton = &button;
                                }},
                      OfferCase{"ComeOverHereTrigger",
                                [](GameObject& zone, GameObject& button) {
                                    zone.AddComponent<ComeOverHereTrigger>().playVoilinBtn = &button;
                                }},
                      OfferCase{"DressChangeTrigger",
                                [](GameObject& zone, GameObject& button) {
                                    zone.AddComponent<DressChangeTrigger>().dressChangeBtn = &button;
                                }},
                      OfferCase{"ExchangeBags",
                                [](GameObject& zone, GameObject& button) {
                                    zone.AddComponent<ExchangeBags>().btn = &button;
                                }}),
    [](const auto& info) { return std::string(info.param.component); });

// The bag counter's swap, once: one bag for the other, the errand's next places shown, the guide
// arrow sent on, and the counter gone.
using ExchangeBagsTest = VolumeWorld;

TEST_F(ExchangeBagsTest, TheSwapShowsTheNextPlacesAndTheCounterGoes) {
    ExchangeBags* counter = nullptr;
    GameObject *scripts = nullptr, *cleanPointEnd = nullptr;
    wl::arrow* guide = nullptr;
    build([&] {
        GameObject& zone = volume("counter");
        counter = &zone.AddComponent<ExchangeBags>();
        scripts = &prop("GameManager", true);
        cleanPointEnd = &prop("CleanPointEnd", false);
        scripts->AddComponent<levelSystem>().CleanPointEnd = cleanPointEnd;
        counter->qustmnger = scripts;
        counter->btn = &prop("btn", true);
        counter->bagToHide = &prop("bagToHide", true);
        counter->bagToShow = &prop("bagToShow", false);
        counter->Arrow = &prop("Arrow", true);
        guide = &counter->Arrow->AddComponent<wl::arrow>();
        counter->ArrowNextTarget = &prop("ArrowNextTarget", true);
        counter->targets = {&prop("target0", false), &prop("target1", false)};
    });
    counter->pickmeat();
    EXPECT_FALSE(counter->btn->activeSelf());
    EXPECT_FALSE(counter->bagToHide->activeSelf());
    EXPECT_TRUE(counter->bagToShow->activeSelf());
    EXPECT_EQ(&*guide->target, &counter->ArrowNextTarget->transform());
    EXPECT_TRUE(cleanPointEnd->activeSelf());
    for (const Ref<GameObject>& target : counter->targets) EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(counter->gameObject().activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// The stove spot first hands the joystick over from the level controller; without one in the
// scene the step stops there, so neither the cook button nor the particles change.
using CookingTriggerTest = VolumeWorld;

TEST_F(CookingTriggerTest, WithoutALevelControllerTheSpotStopsAtTheJoystick) {
    GameObject *cookBtn = nullptr, *particles = nullptr;
    CharacterController *player = nullptr, *enemy = nullptr;
    build([&] {
        cookBtn = &prop("cookBtn", false);
        particles = &prop("particel", true);
        auto& spot = volume("stove").AddComponent<CookingTrigger>();
        spot.cookBtn = cookBtn;
        spot.particel = particles;
        player = &walker("kitten", "Player");
        enemy = &walker("dog", "Enemy", {-6, 0, 3});
    });
    visit(*enemy);
    EXPECT_TRUE(errorLines().empty());
    walkIn(*player);
    walkOut(*player);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "CookingTrigger on \"stove\": OnTriggerEnter: empty reference to QuestManager",
                                "CookingTrigger on \"stove\": OnTriggerExit: empty reference to QuestManager"}));
    EXPECT_FALSE(cookBtn->activeSelf());
    EXPECT_TRUE(particles->activeSelf());
}

}  // namespace
