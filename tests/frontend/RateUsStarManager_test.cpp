/*
 * Drives the rating dialog on a small object tree: five stars with images, a rate button, a write
 * button and a mail address. The opening is checked by letting time run, a tap by calling the
 * click handler directly, and the links by reading the log and the recorded list of opened URLs.
 * SetUp wires the component once, and the tests then read star brightness and button state from
 * those same objects.
 */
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
        // Adds 0 or 1 per star. The alpha has to be exactly 1, so a star that is partly faded
        // counts as dark, and each star needs the Image that SetUp gives it.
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
    // Tap indices start at 0, so index 2 means three stars: 3 reaches both 2.5 and 3.0 and leads
    // to the store, while index 1 means 2 and falls short of both.
    for (Case c : {Case{2.5f, 1, false}, Case{2.5f, 2, true}, Case{3.0f, 2, true}, Case{3.0f, 1, false}}) {
        rate->numberOfStarsToAcceptReview = c.threshold;
        rate->OnClicked(c.tapped);
        EXPECT_EQ(lit(), c.tapped + 1);
        EXPECT_EQ(rate->buttonRateUs->activeSelf(), c.store) << c.threshold << " " << c.tapped;
        EXPECT_EQ(rate->buttonWriteUs->activeSelf(), !c.store) << c.threshold << " " << c.tapped;
    }
}

TEST_F(RateUsTest, TheMailLinkKeepsItsMarkersAndEscapesSubjectAndBody) {
    struct Case {
        const char* subject;
        const char* body;
        const char* url;
    };
    // Escaping works on bytes: the two UTF-8 bytes of the accented letter become %C3%A9 and a
    // newline becomes %0A.
    for (Case c : {Case{"", "", "mailto:help@cats.example?subject=&body="},
                   Case{"Hello cats", "5 stars?", "mailto:help@cats.example?subject=Hello%20cats&body=5%20stars%3F"},
                   // A body cannot add a recipient or another header.
                   Case{"Hi", "x&cc=evil@example.org&bcc=a", "mailto:help@cats.example?subject=Hi&body=x%26cc%3Devil%40example.org%26bcc%3Da"},
                   Case{"caf\xc3\xa9", "line1\nline2", "mailto:help@cats.example?subject=caf%C3%A9&body=line1%0Aline2"}}) {
        rate->subject = c.subject;
        rate->body = c.body;
        rate->SendEmail();
        EXPECT_TRUE(logged(std::string("url to open : ") + c.url));
        EXPECT_EQ(Application::openedUrls().back(), c.url);
    }
    rate->Rateus();
    EXPECT_EQ(Application::openedUrls().back(), "https://store.example/apps/whisker-lane");
}

}  // namespace
