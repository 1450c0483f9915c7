/*
 * Exercises the UI module against small worlds built in code: limits on normalised values, which
 * object a press hits, which buttons can be reached, draw order, taps on raw images, native size,
 * visible texts and presses queued through the input module. The pointer tests share one scene
 * whose buttons append their names to a list when pressed, so the outcome of a press is read from
 * that list. The other tests build their own objects inside build() and keep pointers to them for
 * the checks that follow.
 */
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIWorld.h"

using namespace wl;
using wl::test::UIWorld;

namespace {

// Counts the taps delivered to it, so a test can tell which object, and which of two components on
// one object, received the click.
struct Tapper : Component, PointerClickHandler {
    WL_COMPONENT(Tapper)
    int taps = 0;
    void OnPointerClick() override { ++taps; }
};

// Writes `value` into the float field called `name`, as a scene file does.
class FloatWriter final : public FieldVisitor {
public:
    FloatWriter(std::string name, float value) : name_(std::move(name)), value_(value) {}
    void field(const char* name, float& f) override {
        // A name that matches no float field writes nothing and reports nothing, so the spelling
        // here has to follow the component's own field names.
        if (name_ == name) f = value_;
    }
    // The remaining overloads are empty so that a visit passes over fields of other types and
    // leaves them as they were.
    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, double&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Vec2&) override {}
    void field(const char*, Vec3&) override {}
    void field(const char*, Color&) override {}
    void field(const char*, RefSlot&) override {}
    void field(const char*, AssetSlot&) override {}
    void list(const char*, ListSlot&) override {}
    void record(const char*, RecordSlot&) override {}

private:
    std::string name_;
    float value_;
};

using UITest = UIWorld;

TEST_F(UITest, FillAmountAndScrollPositionStayWithinZeroToOne) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float written, read;
    };
    // Values past an end land on that end: 1.7 reads back as 1 and minus infinity as 0. NaN fails
    // every ordered comparison, so it could slip through a clamp built from comparisons alone;
    // here it has to read back as 0.
    const std::vector<Row> rows = {{-0.5f, 0},   {0, 0},      {0.25f, 0.25f}, {1, 1},
                                   {1.7f, 1},    {inf, 1},    {-inf, 0},      {std::nanf(""), 0}};
    Image* image = nullptr;
    ScrollRect* scroll = nullptr;
    build([&] {
        GameObject& o = GameObject::create("bar");
        image = &o.AddComponent<Image>();
        scroll = &o.AddComponent<ScrollRect>();
    });
    for (const Row& row : rows) {
        image->setFillAmount(row.written);
        scroll->setHorizontalNormalizedPosition(row.written);
        EXPECT_EQ(image->fillAmount(), row.read) << row.written;
        EXPECT_EQ(scroll->horizontalNormalizedPosition(), row.read) << row.written;

        // The second way in does not use the setters: visitFields hands the writer a float by
        // reference. The same limits must hold for what is read back afterwards.
        FloatWriter authorFill("fillAmount", row.written);
        image->visitFields(authorFill);
        FloatWriter authorScroll("horizontalNormalizedPosition", row.written);
        scroll->visitFields(authorScroll);
        EXPECT_EQ(image->fillAmount(), row.read) << "authored " << row.written;
        EXPECT_EQ(scroll->horizontalNormalizedPosition(), row.read) << "authored " << row.written;
    }
}

// hud (Canvas, order 5, made first)    closeButton at 900,600
// menu (Canvas, order 0)
//   panel   Image 240..1040 x 150..650
//     play      Button + Image 540..740 x 360..440
//       icon      Image 545..575 x 385..415
//     caption   Text over play (never catches)
//     glow      Image without raycastTarget, 670..730 x 370..430
//     sticker   Image over play's corner, 710..750 x 410..450
//     shop      Button at 900,600, under the hud's closeButton
// sign (no canvas) Image at 100,100
class PointerTest : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        build([&] {
            // Made before the menu yet sorted above it, 5 against 0, so the tests can tell sorting
            // order from creation order.
            hud = &canvas("hud", 5);
            listen(button("closeButton", *hud, {900, 600}));
            GameObject& menu = canvas("menu", 0);
            GameObject& panel = placed("panel", menu, {640, 400}, {800, 500});
            panel.AddComponent<Image>();
            GameObject& play = placed("play", panel, {640, 400}, {200, 80});
            play.AddComponent<Image>();
            listen(play.AddComponent<Button>());
            placed("icon", play, {560, 400}, {30, 30}).AddComponent<Image>();
            placed("caption", panel, {640, 400}, {200, 80}).AddComponent<Text>().text = "Play";
            placed("glow", panel, {700, 400}, {60, 60}).AddComponent<Image>().raycastTarget = false;
            placed("sticker", panel, {730, 430}, {40, 40}).AddComponent<Image>();
            // Same centre and default size as closeButton, so both rects cover 850..950 by
            // 580..620 and no point of shop is left free.
            listen(button("shop", panel, {900, 600}));
            GameObject& sign = GameObject::create("sign");
            // The sign has a rect and an Image like the real UI objects; only the missing canvas
            // above it keeps presses from hitting it.
            UIRect::on(sign).anchoredPosition = {100, 100};
            sign.AddComponent<Image>();
        });
    }
    // The name is copied into the listener when it is registered, while `pressed` is reached
    // through the fixture, so the listener must not run after the fixture is gone.
    void listen(Button& b) {
        b.AddListener([this, name = b.name()] { pressed.push_back(name); });
    }
    GameObject* hud = nullptr;
    // Names of the buttons whose listeners ran, in order. A test that presses more than once
    // clears it in between.
    std::vector<std::string> pressed;
};

TEST_F(PointerTest, PressGoesToTheTopmostGraphicOrFallsThrough) {
    struct Row {
        Vec2 point;
        std::string hit;      // empty: the press reaches the world
        std::string pressed;  // empty: no button pressed
    };
    // The points come from the rects above: 540,360 is a corner of play (640 - 100, 400 - 40), and
    // 735,435 lies inside both play, which ends at 740,440, and the sticker, which begins at
    // 710,410.
    const std::vector<Row> rows = {
        {{640, 400}, "play", "play"},        // the caption's text does not catch
        {{700, 400}, "play", "play"},        // nor does an image without raycastTarget
        {{540, 360}, "play", "play"},        // a corner is inside
        {{560, 400}, "icon", "play"},        // the icon has no handler: its button gets the press
        {{735, 435}, "sticker", ""},         // a later sibling covers the button
        {{300, 200}, "panel", ""},           // the panel's background catches it
        {{900, 600}, "closeButton", "closeButton"},  // the higher canvas wins over creation order
        {{100, 100}, "", ""},                // an image outside any canvas is not UI
        {{1200, 700}, "", ""},
    };
    for (const Row& row : rows) {
        // Without this, a row that presses nothing would still see the name left by the row
        // before.
        pressed.clear();
        GameObject* hit = UI::raycast(row.point);
        EXPECT_EQ(hit ? hit->name() : "", row.hit) << row.point.x << "," << row.point.y;
        // A press counts as taken whenever a graphic is hit, even if no button fires: at 300,200
        // the panel makes this true while `pressed` stays empty.
        EXPECT_EQ(UI::pointerPress(row.point), !row.hit.empty()) << row.point.x << "," << row.point.y;
        EXPECT_EQ(pressed, row.pressed.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.pressed})
            << row.point.x << "," << row.point.y;
    }
}

TEST_F(PointerTest, HidingTheUpperCanvasUncoversTheOneBelow) {
    hud->SetActive(false);
    EXPECT_TRUE(UI::pointerPress({900, 600}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"shop"}));
    // Active again but sorted at -1, the hud now lies below the menu's 0, so shop still gets the
    // press. The order is changed on a canvas already in use, so it has to take effect without a
    // rebuild.
    hud->SetActive(true);
    hud->GetComponent<Canvas>()->sortingOrder = -1;
    pressed.clear();
    EXPECT_TRUE(UI::pointerPress({900, 600}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"shop"}));
}

// Scripted and text play press only what a finger could: the shop button lies wholly under the
// hud's close button; play is only partly under its sticker.
TEST_F(PointerTest, OnlyButtonsAPressCanReachAreReachable) {
    auto names = [](const std::vector<Button*>& buttons) {
        std::vector<std::string> n;
        for (const Button* b : buttons) n.push_back(b->name());
        return n;
    };
    // closeButton comes first although its canvas is drawn last, so these lists do not follow
    // drawOrder. Being pressable says nothing about being covered, which is why shop appears here
    // and drops out of the next list.
    EXPECT_EQ(names(UI::pressableButtons()), (std::vector<std::string>{"closeButton", "play", "shop"}));
    EXPECT_EQ(names(UI::reachableButtons()), (std::vector<std::string>{"closeButton", "play"}));
    Button& shop = *GameObject::Find("shop")->GetComponent<Button>();
    Button& close = *GameObject::Find("closeButton")->GetComponent<Button>();
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(UI::coveredBy(shop), nullptr);
    EXPECT_EQ(UI::coveredBy(shop)->name(), "closeButton");
    // The sticker hides only 710..740 by 410..440 of play, and the icon on it is play's own child
    // that passes presses up to it, so nothing counts as covering it.
    EXPECT_EQ(UI::coveredBy(*GameObject::Find("play")->GetComponent<Button>()), nullptr);
    // With the hud inactive the two answers swap: shop becomes reachable, and closeButton, now
    // hidden itself, stops being so.
    hud->SetActive(false);
    EXPECT_TRUE(UI::reachable(shop)) << "a hidden dialog covers nothing";
    EXPECT_FALSE(UI::reachable(close));
}

TEST_F(PointerTest, DrawOrderPutsHigherCanvasesLastAndChildrenAfterParents) {
    std::vector<std::string> order;
    for (const GameObject* o : UI::drawOrder()) order.push_back(o->name());
    // Canvases go by sortingOrder, and within each one an object is followed by its whole subtree
    // before its next sibling, so icon comes between play and caption. Objects that catch no
    // press, such as caption and glow, are listed too, while sign is absent because it has no
    // canvas.
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "panel", "play", "icon", "caption", "glow", "sticker", "shop",
                                               "hud", "closeButton"}));
}

TEST_F(UITest, RawImageTapsReachTheHandlersOnItsObjectAndStopThere) {
    Tapper *photoTapper = nullptr, *disabledTapper = nullptr, *frameTapper = nullptr;
    GameObject* photo = nullptr;
    int behindPresses = 0;
    build([&] {
        GameObject& menu = canvas("menu");
        // Shares the photo's centre and is made earlier, so its counter shows whether a press got
        // through the photo.
        button("behind", menu, {640, 360}).AddListener([&] { ++behindPresses; });
        GameObject& frame = GameObject::create("frame", &menu);
        frameTapper = &frame.AddComponent<Tapper>();
        photo = &placed("photo", frame, {640, 360});
        photo->AddComponent<RawImage>();
        photoTapper = &photo->AddComponent<Tapper>();
        // A second handler on the same object, switched off, shows that being enabled is decided
        // for each component and not for the object as a whole.
        disabledTapper = &photo->AddComponent<Tapper>();
        disabledTapper->setEnabled(false);
        placed("poster", frame, {200, 200}).AddComponent<RawImage>();
    });
    // The tap ends at the first object with a handler. The photo has one, so neither the frame
    // above it in the tree nor the button behind it is called.
    EXPECT_TRUE(UI::pointerPress({640, 360}));
    EXPECT_EQ(photoTapper->taps, 1);
    EXPECT_EQ(disabledTapper->taps, 0);
    EXPECT_EQ(frameTapper->taps, 0);
    EXPECT_EQ(behindPresses, 0);

    // A raw image without handlers of its own hands the tap to its parent's.
    EXPECT_TRUE(UI::pointerPress({200, 200}));
    EXPECT_EQ(frameTapper->taps, 1);

    // With its raw image off, the photo has no graphic to catch the press, so its tapper stays at
    // 1 although that component is still enabled, and the button behind is pressed instead.
    photo->GetComponent<RawImage>()->setEnabled(false);
    photo->GetComponent<UIRect>()->sizeDelta = {10, 10};
    EXPECT_TRUE(UI::pointerPress({640, 360}));
    EXPECT_EQ(photoTapper->taps, 1);
    EXPECT_EQ(behindPresses, 1);
}

TEST_F(UITest, SetNativeSizeTakesTheTexturePixels) {
    RawImage* raw = nullptr;
    build([&] { raw = &GameObject::create("photo").AddComponent<RawImage>(); });
    // No texture has been set yet, so there are no pixels to take a size from and the call must
    // throw.
    EXPECT_THROW(raw->SetNativeSize(), EmptyReference);
    auto picture = std::make_shared<Texture>();
    picture->width = 300;
    picture->height = 200;
    raw->texture = AssetRef<Texture>(picture);
    raw->SetNativeSize();
    // The object was created without adding a UIRect by hand, so the test first makes sure that
    // one is there before reading its size.
    ASSERT_NE(raw->GetComponent<UIRect>(), nullptr);
    EXPECT_EQ(raw->GetComponent<UIRect>()->sizeDelta, (Vec2{300, 200}));
}

TEST_F(UITest, VisibleTextsSkipDisabledTextsAndHiddenCanvases) {
    build([&] {
        GameObject& menu = canvas("menu");
        placed("title", menu, {640, 600}).AddComponent<Text>().text = "Whisker Lane";
        placed("debug", menu, {10, 10}).AddComponent<Text>().setEnabled(false);
        GameObject& hidden = canvas("hidden");
        placed("secret", hidden, {10, 10}).AddComponent<Text>().text = "secret";
        // Only the Canvas component is disabled; its object stays active. That alone has to hide
        // the text beneath it.
        hidden.GetComponent<Canvas>()->setEnabled(false);
        // An enabled text under a plain object, with no canvas above it, does not count as visible
        // either.
        placed("loose", GameObject::create("world"), {10, 10}).AddComponent<Text>().text = "loose";
        placed("version", menu, {1200, 10}).AddComponent<Text>().text = "1.0";
    });
    std::vector<std::string> shown;
    for (const Text* t : UI::visibleTexts()) shown.push_back(t->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Whisker Lane", "1.0"}));
}

}  // namespace

// A press queued through the input module reaches the button under it at the next frame's input
// stage, and the game still sees the pointer go down.
TEST_F(PointerTest, QueuedPointerPressesReachTheUIAtTheInputStage) {
    Input::queuePointerPress({640, 400});
    // Queueing only records the press. If it were dispatched at once, listeners would run outside
    // a frame and this would fail.
    EXPECT_TRUE(pressed.empty());
    step();
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}
