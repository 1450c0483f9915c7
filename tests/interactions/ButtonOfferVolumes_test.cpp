// The volumes that offer a button while the player stands in them.
#include <functional>
#include <vector>

#include "interactions/CastlingTrigger.h"
#include "interactions/ComeOverHereTrigger.h"
#include "interactions/CookingTrigger.h"
#include "interactions/VolumeWorld.h"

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
                                }}),
    [](const auto& info) { return std::string(info.param.component); });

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
