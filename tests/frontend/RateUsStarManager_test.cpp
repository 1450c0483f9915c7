#include "frontend/RateUsStarManager.h"

#include "platform/core/Application.h"
#include "platform/ui/Image.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class RateUsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            GameObject& dialog = GameObject::create("rateUs");
            rate = &dialog.AddComponent<RateUsStarManager>();
            for (int i = 0; i < 5; ++i) {
                GameObject& star = GameObject::create("star" + std::to_string(i), &dialog);
                star.AddComponent<Image>();
                rate->stars.push_back(Ref<GameObject>(&star));
            }
            rate->buttonRateUs = &GameObject::create("rateButton", &dialog);
            rate->buttonWriteUs = &GameObject::create("writeButton", &dialog);
            rate->mailto = "help@cats.example";
        });
    }
    int lit() const {
        int n = 0;
        for (auto& star : rate->stars) n += star->GetComponent<Image>()->color.a == 1.0f;
        return n;
    }
    RateUsStarManager* rate = nullptr;
};

TEST_F(RateUsTest, TheOpeningLightsTheStarsOneByOneAndEndsWithAllLit) {
    EXPECT_EQ(lit(), 1);  // star 0 at once, the rest dark
    runFor(0.31f);
    EXPECT_EQ(lit(), 2);
    runFor(2.5f);
    EXPECT_EQ(lit(), 5);
    EXPECT_TRUE(rate->buttonRateUs->activeSelf());
}

TEST_F(RateUsTest, TheThresholdDecidesBetweenStorePageAndMailForm) {
    struct Case {
        float threshold;
        int tapped;
        bool store;
    };
    for (Case c : {Case{2.5f, 1, false}, Case{2.5f, 2, true}, Case{3.0f, 2, true}, Case{3.0f, 1, false}}) {
        rate->numberOfStarsToAcceptReview = c.threshold;
        rate->OnClicked(c.tapped);
        EXPECT_EQ(lit(), c.tapped + 1);
        EXPECT_EQ(rate->buttonRateUs->activeSelf(), c.store) << c.threshold << " " << c.tapped;
        EXPECT_EQ(rate->buttonWriteUs->activeSelf(), !c.store) << c.threshold << " " << c.tapped;
    }
}

TEST_F(RateUsTest, TheMailLinkIsJoinedAsItStandsAndLogged) {
    rate->SendEmail();
    EXPECT_TRUE(logged("url to open : mailto:help@cats.example?subject=&body="));
    EXPECT_EQ(Application::openedUrls().back(), "mailto:help@cats.example?subject=&body=");
    rate->Rateus();
    EXPECT_EQ(Application::openedUrls().back(), "https://store.example/apps/whisker-lane");
}

}  // namespace
