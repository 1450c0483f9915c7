// The milk errand: the milk on the ground (level14trigger) and the basket (baskettrigger). The
// guide arrow and the level controller belong to other parts of the game and are absent here,
// so each step that reaches one of them stops there with an error line.
#include <string>
#include <vector>

#include "interactions/VolumeWorld.h"
#include "interactions/baskettrigger.h"
#include "interactions/level14trigger.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

// Sets up both volumes with one shared mouthmilk object: the pick-up is meant to show it and the
// basket hides it. The start states are chosen so that a step taken by mistake flips something the
// tests can see.
class MilkErrandTest : public VolumeWorld {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            mouthmilk = &prop("mouthmilk", false);
            milk = &prop("milk", true);
            basketObject = &prop("basket", false);
            parti = &prop("parti", false);
            nextmilk1 = &prop("nextmilk1", false);
            nextmilk2 = &prop("nextmilk2", false);
            partic = &prop("partic", true);
            auto& pickUp = volume("milk spot").AddComponent<level14trigger>();
            pickUp.mouthmilk = mouthmilk;
            pickUp.milk = milk;
            pickUp.basket = basketObject;
            pickUp.parti = parti;
            basket = &volume("basket spot", "Untagged", kBasket).AddComponent<baskettrigger>();
            basket->mouthmilk = mouthmilk;
            basket->nextmilk1 = nextmilk1;
            basket->nextmilk2 = nextmilk2;
            basket->partic = partic;
            player = &walker("kitten", "Player");
            // The second walker carries the tag "p" instead of "Player", and starts 3 units to the
            // side of the other.
            cat = &walker("cat", "p", {-6, 0, 3});
        });
    }

    static constexpr Vec3 kBasket{6, 0, 0};
    // Builds the end of an error line; the caller puts the component's type name in front, as in:
    // level14trigger on "milk spot": OnTriggerEnter: empty reference to arrow.
    static std::string stoppedAt(const std::string& volumeName, const std::string& type) {
        return "on \"" + volumeName + "\": OnTriggerEnter: empty reference to " + type;
    }

    GameObject *mouthmilk = nullptr, *milk = nullptr, *basketObject = nullptr, *parti = nullptr;
    GameObject *nextmilk1 = nullptr, *nextmilk2 = nullptr, *partic = nullptr;
    baskettrigger* basket = nullptr;
    CharacterController *player = nullptr, *cat = nullptr;
};

TEST_F(MilkErrandTest, PickingTheMilkUpShowsTheMarkerThenStopsAtTheArrow) {
    visit(*player);
    EXPECT_TRUE(parti->activeSelf());
    // The marker comes before the arrow in the handler and these three changes come after it, so
    // they have not happened when it stops.
    EXPECT_FALSE(basketObject->activeSelf());
    EXPECT_FALSE(mouthmilk->activeSelf());
    EXPECT_TRUE(milk->activeSelf());
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"level14trigger " + stoppedAt("milk spot", "arrow")}));
}

TEST_F(MilkErrandTest, TheFirstTwoDeliveriesTakeTheMilkFromTheMouthThenStopAtTheArrow) {
    for (int delivered : {0, 1}) {
        SCOPED_TRACE(delivered);
        // The count is set by hand because a delivery that stops at the arrow never raises it. The
        // milk is shown again since the previous round hid it, and the log is cleared so that each
        // round sees just its own line.
        basket->basketcount = delivered;
        mouthmilk->SetActive(true);
        clearLog();
        visit(*player, kBasket);
        EXPECT_FALSE(mouthmilk->activeSelf());
        // The count still has its old value, so the handler reaches the arrow before it would add
        // one.
        EXPECT_EQ(basket->basketcount, delivered);
        EXPECT_FALSE(nextmilk1->activeSelf());
        EXPECT_FALSE(nextmilk2->activeSelf());
        EXPECT_TRUE(partic->activeSelf());
        EXPECT_EQ(errorLines(), (std::vector<std::string>{"baskettrigger " + stoppedAt("basket spot", "arrow")}));
    }
}

// The count stops at 3: a later delivery reports the win again, which the level controller
// ends only once.
TEST_F(MilkErrandTest, TheThirdDeliveryReportsTheWinAndLaterOnesReportAgain) {
    // Starting at 2 makes the next visit the third delivery. The count goes from 2 to 3 before the
    // report fails, and the visit after that leaves it at 3 but adds a second report.
    basket->basketcount = 2;
    const std::string report = "baskettrigger " + stoppedAt("basket spot", "QuestManager");
    visit(*player, kBasket);
    EXPECT_EQ(basket->basketcount, 3);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{report}));
    visit(*player, kBasket);
    EXPECT_EQ(basket->basketcount, 3);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{report, report}));
    EXPECT_FALSE(nextmilk1->activeSelf());
    EXPECT_FALSE(nextmilk2->activeSelf());
}

TEST_F(MilkErrandTest, OnlyThePlayerPicksUpAndDelivers) {
    // Showing the milk first makes a wrong delivery visible, since the basket would hide it.
    mouthmilk->SetActive(true);
    visit(*cat);
    visit(*cat, kBasket);
    EXPECT_TRUE(mouthmilk->activeSelf());
    EXPECT_TRUE(milk->activeSelf());
    EXPECT_FALSE(parti->activeSelf());
    EXPECT_EQ(basket->basketcount, 0);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
