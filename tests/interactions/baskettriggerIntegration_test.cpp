// The milk deliveries into the basket in a running level: the first two lead the guide arrow to
// the next milk, the third wins, and a fourth changes nothing more.
#include <string>

#include "interactions/LevelVolumeWorld.h"
#include "interactions/baskettrigger.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class BasketInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            basket = &volume("basket").AddComponent<baskettrigger>();
            basket->ar = arrows[0]->GetComponent<wl::arrow>();
            basket->mouthmilk = mouthmilk = &GameObject::create("mouthmilk");
            basket->nextmilk1 = nextmilk1 = &GameObject::create("nextmilk1");
            basket->nextmilk2 = nextmilk2 = &GameObject::create("nextmilk2");
            basket->partic = partic = &GameObject::create("partic");
            nextmilk1->SetActive(false);
            nextmilk2->SetActive(false);
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest2, 3);
    }

    // The player comes with milk in the mouth and the basket's marker shown.
    void deliver() {
        mouthmilk->SetActive(true);
        partic->SetActive(true);
        visit(*cat);
    }

    Ref<baskettrigger> basket;
    Ref<GameObject> mouthmilk, nextmilk1, nextmilk2, partic;
};

TEST_F(BasketInLevelTest, TwoDeliveriesLeadToTheNextMilkTheThirdWinsAndAFourthAddsNothing) {
    struct Delivery {
        Ref<GameObject>* nextMilk;  // aimed at and shown; null when none
        bool won;
    };
    const Delivery deliveries[] = {{&nextmilk1, false}, {&nextmilk2, false}, {nullptr, true}, {nullptr, true}};
    playLevel(2, 3);
    clearLog();
    int delivered = 0;
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE("delivery " + std::to_string(++delivered));
        const Ref<Transform> aimedBefore = guideArrow(0).target;
        deliver();
        EXPECT_FALSE(on(mouthmilk));
        EXPECT_FALSE(on(partic));
        if (d.nextMilk) {
            EXPECT_EQ(guideArrow(0).target.get(), &(*d.nextMilk)->transform());
            EXPECT_TRUE(on(*d.nextMilk));
        } else {
            EXPECT_EQ(guideArrow(0).target, aimedBefore);
        }
        EXPECT_EQ(basket->basketcount, std::min(delivered, 3));
        EXPECT_EQ(controller().allowTimer, !d.won);
    }
    runFor(5.1f);
    expectWonOnce(13);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest2), 4);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 4);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
