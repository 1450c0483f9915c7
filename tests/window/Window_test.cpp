// The game in a window under Xvfb and Mesa's software OpenGL: what the pictures must show, and
// play through the window's own input path (desktop events made in code, as a person's would
// arrive), from the main menu to quest 0 won.
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/Minimap.h"
#include "app/Session.h"
#include "platform/core/TemporaryFolder.h"
#include "app/Steering.h"
#include "app/Targets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/RewardedAd.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/MinimapMark.h"
#include "presentation/arrow.h"
#include "support/TestPictures.h"

using namespace wl;
using namespace wl::app;

namespace {

constexpr float kTolerance = 3.0f / 255.0f;

bool near(Color a, Color b, float tolerance = kTolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Color opaque(Color c) { return {c.r, c.g, c.b, 1}; }

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        window = Window::open({}, problem);
        ASSERT_TRUE(window) << problem;
        session = std::make_unique<Session>(SessionOptions{":memory:", WHISKER_CONTENT_DIR, "", false, 7u});
        session->launch();
        ASSERT_TRUE(frameUntil([] { return SceneManager::activeSceneName() == "MainMenu"; }, 10));
        frames(30);
    }
    void TearDown() override {
        session.reset();
        window.reset();
    }

    // One frame as the window runs it: the person's events, the game, the picture.
    void frame() {
        ASSERT_TRUE(window->pumpEvents());
        session->frame();
        window->present();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    bool frameUntil(const std::function<bool()>& reached, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !reached(); ++i) frame();
        return reached();
    }

    static GameObject& target(const std::string& name) {
        TargetLookup found = findTarget(name);
        if (!found.object) throw std::runtime_error(found.problem);
        return *found.object;
    }
    static bool shown(const std::string& name) {
        TargetLookup found = findTarget(name);
        return found.object && found.object->activeInHierarchy();
    }
    // A click at the centre of the object's rect, then the frames in which it takes effect.
    void click(const std::string& name) {
        window->synthesizeClick(target(name).GetComponent<UIRect>()->anchoredPosition);
        frames(2);
    }

    // Accepting shows the menu's loading panel, which covers the menu until it has filled.
    void acceptPrivacy() {
        click("@menumanger.AcceptPrivacy");
        ASSERT_EQ(StoredSettings::GetInt("PrivacyPolicy"), 1);
        ASSERT_TRUE(frameUntil([] { return !shown("loadingPanel"); }, 10));
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Session> session;
};

TEST_F(WindowPlay, TheMainMenuIsDrawnWithThePlayButtonInItsColourInsideItsRect) {
    acceptPrivacy();
    Picture picture = window->capture();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97)
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]));
    EXPECT_GT(colours.size(), 10u) << "the menu is drawn, not a blank screen";

    GameObject& play = target("@menumanger.PlayBtn");
    const UIRect& rect = *play.GetComponent<UIRect>();
    const Color face = opaque(play.GetComponent<Image>()->color);
    const Vec2 centre = rect.anchoredPosition, half{rect.sizeDelta.x / 2, rect.sizeDelta.y / 2};
    // Inside the rect, clear of the label, the button's own colour; just outside it, the menu's.
    for (Vec2 inside : {Vec2{centre.x - half.x + 6, centre.y}, Vec2{centre.x + half.x - 6, centre.y - half.y + 6}})
        EXPECT_TRUE(near(colorAt(picture, *window, inside), face)) << "at " << inside.x << "," << inside.y;
    EXPECT_FALSE(near(colorAt(picture, *window, {centre.x - half.x - 6, centre.y}), face));
    const Color ink = opaque(play.GetComponent<Text>()->color);
    int inked = 0;
    for (float x = -half.x; x < half.x; x += 2)
        for (float y = -half.y; y < half.y; y += 2) inked += near(colorAt(picture, *window, {centre.x + x, centre.y + y}), ink, 0.1f);
    EXPECT_GT(inked, 30) << "the label is written over the button";
}

TEST_F(WindowPlay, AClickAtThePlayButtonOpensTheCharacterScreenWhosePlayOpensTheModePanel) {
    acceptPrivacy();
    ASSERT_FALSE(shown("characterScreen"));
    click("@menumanger.PlayBtn");
    EXPECT_TRUE(shown("characterScreen"));
    EXPECT_FALSE(shown("@menumanger.PlayBtn"));
    click("@gameplay.playlevel");
    EXPECT_TRUE(shown("gameplay.modeselection"));
    EXPECT_FALSE(shown("characterScreen"));
}

TEST_F(WindowPlay, AClickBesideEveryButtonPressesNothing) {
    acceptPrivacy();
    window->synthesizeClick({640, 40});
    frames(2);
    EXPECT_FALSE(shown("characterScreen"));
    EXPECT_TRUE(shown("@menumanger.PlayBtn"));
}

// Hears what a rewarded video reports.
class VideoListener : public Component {
    WL_COMPONENT(VideoListener)
public:
    bool earned = false, closed = false;
};

// F1 opens the inspector over the game and closes it again; the game goes on under it.
TEST_F(WindowPlay, F1ShowsAndHidesTheInspector) {
    acceptPrivacy();
    auto corner = [this] { return colorAt(window->capture(), *window, {60, 560}); };
    const Color menu = corner();
    window->synthesizeInspectorKey();
    frames(2);
    EXPECT_FALSE(near(corner(), menu, 0.05f)) << "the inspector's panel in the top left";
    window->synthesizeInspectorKey();
    frames(2);
    EXPECT_TRUE(near(corner(), menu)) << "closed again";
}

// The corner map shows every minimap mark in its own colour where it lies around the camera,
// and the guide arrow's goal ringed, in the arrow goal's gold; nothing of it outside its square.
TEST_F(WindowPlay, ANoticeStandsOverTheGameForAFewSecondsAndThenGoes) {
    const Vec2 at = Window::noticeCentre();
    const Color before = colorAt(window->capture(), *window, at);
    window->showNotice("The store cannot be written: progress will not be saved.");
    const Color shown = colorAt(window->capture(), *window, at);
    EXPECT_FALSE(near(shown, before, 0.1f)) << "the notice's strip covers the menu";
    for (int i = 0; i < Window::kNoticeFrames - 1; ++i) window->present();
    EXPECT_TRUE(near(colorAt(window->capture(), *window, at), shown)) << "still up before its last picture";
    window->present();
    EXPECT_TRUE(near(colorAt(window->capture(), *window, at), before)) << "gone after it";
}

TEST_F(WindowPlay, TheCornerMapShowsTheMarksAndTheArrowsGoal) {
    acceptPrivacy();
    const Vec3 centre = minimapView().centre;
    const Color pond{0.1f, 0.3f, 0.95f, 1};
    GameObject& water = GameObject::create("pond");
    water.transform().setPosition({centre.x + 12, 0, centre.z - 9});
    GameObject& icon = GameObject::create("pondMark");
    icon.setColor(pond);
    icon.AddComponent<MinimapMark>().target = &water;
    GameObject& goal = GameObject::create("goal");
    goal.transform().setPosition({centre.x - 15, 0, centre.z + 10});
    GameObject::create("guide").AddComponent<arrow>().target = &goal.transform();
    frames(2);

    const MapView view = minimapView();
    ASSERT_EQ(view.marks.size(), 2u);
    window->showMap(view);
    Picture picture = window->capture();
    const Vec2 pondAt = view.screenPoint(water.transform().position()), goalAt = view.screenPoint(goal.transform().position());
    EXPECT_GT(pondAt.x, (MapView::low().x + MapView::high().x) / 2) << "east is to the right";
    EXPECT_LT(pondAt.y, (MapView::low().y + MapView::high().y) / 2) << "south is down";
    EXPECT_TRUE(near(colorAt(picture, *window, pondAt), pond));
    EXPECT_TRUE(near(colorAt(picture, *window, goalAt), kArrowGoal));
    EXPECT_TRUE(near(colorAt(picture, *window, {goalAt.x + 8, goalAt.y}), Color::white())) << "the goal is ringed";
    EXPECT_FALSE(near(colorAt(picture, *window, {pondAt.x + 8, pondAt.y}), Color::white())) << "a plain mark is not";

    // Far away, the goal sits on the map's edge in its direction.
    goal.transform().setPosition({centre.x + 500, 0, centre.z});
    window->showMap(minimapView());
    const Vec2 edge = minimapView().screenPoint(goal.transform().position());
    EXPECT_LT(edge.x, MapView::high().x);
    EXPECT_GT(edge.x, MapView::high().x - 12);
    EXPECT_TRUE(near(colorAt(window->capture(), *window, edge), kArrowGoal));

    // With no marks there is no map.
    window->showMap({});
    EXPECT_FALSE(near(colorAt(window->capture(), *window, pondAt), pond));
}

// An image whose sprite's texture names a picture file shows that picture in its rect, upright;
// a file that cannot be read is an error line and the image keeps its flat colour.
TEST_F(WindowPlay, AnImageShowsThePictureItsTextureNames) {
    acceptPrivacy();
    TemporaryFolder folder("whisker-pictures");
    ASSERT_FALSE(folder.path().empty());
    const std::vector<unsigned char> redOverBlue{255, 0, 0, 255, 0, 0, 255, 255};
    std::ofstream(folder.path() + "/stripes.png", std::ios::binary) << test::encodePng(1, 2, 4, redOverBlue);
    std::ofstream(folder.path() + "/assets.json") << R"({ "assets": [
        { "name": "stripes", "kind": "texture", "file": "stripes.png" },
        { "name": "missing", "kind": "texture", "file": "missing.png" },
        { "name": "climbing", "kind": "texture", "file": "../stripes.png" },
        { "name": "stripesSprite", "kind": "sprite", "texture": "stripes" },
        { "name": "missingSprite", "kind": "sprite", "texture": "missing" },
        { "name": "climbingSprite", "kind": "sprite", "texture": "climbing" } ] })";
    ASSERT_TRUE(AssetDatabase::load(folder.path() + "/assets.json"));

    GameObject& play = target("@menumanger.PlayBtn");
    Image& image = *play.GetComponent<Image>();
    image.color = Color::white();
    const UIRect& rect = *play.GetComponent<UIRect>();
    const Vec2 top{rect.anchoredPosition.x - rect.sizeDelta.x / 2 + 4, rect.anchoredPosition.y + rect.sizeDelta.y / 2 - 4};
    const Vec2 bottom{top.x, rect.anchoredPosition.y - rect.sizeDelta.y / 2 + 4};
    auto shown = [&](const char* sprite) {
        image.sprite = std::dynamic_pointer_cast<const Sprite>(AssetDatabase::find(sprite));
        Picture picture = window->capture();
        return std::pair{colorAt(picture, *window, top), colorAt(picture, *window, bottom)};
    };
    auto [red, blue] = shown("stripesSprite");
    EXPECT_TRUE(red.r > 0.7f && red.b < 0.1f) << "the picture's first row at the top";
    EXPECT_TRUE(blue.b > 0.7f && blue.r < 0.1f);
    for (const char* unusable : {"missingSprite", "climbingSprite"}) {
        auto [upper, lower] = shown(unusable);
        EXPECT_TRUE(near(upper, lower) && upper.r > 0.7f && upper.b > 0.7f) << unusable << " is drawn flat";
    }
    int complaints = 0;
    for (const LogLine& line : LogSinks::captured()) complaints += line.error && line.text.find("texture file") != std::string::npos;
    EXPECT_EQ(complaints, 2) << "once for each unusable file, however often it is drawn";
    AssetDatabase::load(std::string(WHISKER_CONTENT_DIR) + "/assets.json");
}

// A partly filled image shows the share its fill method cuts: from the left, from the bottom, or
// clockwise from the top round its centre (a dial, round within its rect).
TEST_F(WindowPlay, AFilledImageShowsTheShareItsFillMethodCuts) {
    acceptPrivacy();
    GameObject& play = target("@menumanger.PlayBtn");
    play.GetComponent<Text>()->text = "";
    Image& image = *play.GetComponent<Image>();
    const Color face = opaque(image.color);
    const UIRect& rect = *play.GetComponent<UIRect>();
    const Vec2 c = rect.anchoredPosition, quarter{rect.sizeDelta.x * 0.3f, rect.sizeDelta.y * 0.3f};
    // Which of the upper right, lower right, lower left and upper left quarters are filled,
    // and the rect's corner, outside a dial's round.
    auto filled = [&](FillMethod method, float amount) {
        image.fillMethod = method;
        image.setFillAmount(amount);
        Picture picture = window->capture();
        std::string seen;
        for (Vec2 at : {Vec2{c.x + quarter.x, c.y + quarter.y}, Vec2{c.x + quarter.x, c.y - quarter.y},
                        Vec2{c.x - quarter.x, c.y - quarter.y}, Vec2{c.x - quarter.x, c.y + quarter.y},
                        Vec2{c.x + rect.sizeDelta.x / 2 - 2, c.y + rect.sizeDelta.y / 2 - 2}})
            seen += near(colorAt(picture, *window, at), face) ? '#' : '.';
        return seen;
    };
    struct Case {
        FillMethod method;
        float amount;
        const char* quarters;
    };
    for (const Case& fill : {Case{FillMethod::Horizontal, 0.5f, "..##."}, Case{FillMethod::Horizontal, 1, "#####"},
                             Case{FillMethod::Vertical, 0.5f, ".##.."}, Case{FillMethod::Radial360, 0.25f, "#...."},
                             Case{FillMethod::Radial360, 0.75f, "###.."}, Case{FillMethod::Radial360, 1, "####."},
                             Case{FillMethod::Radial360, 0, "....."}})
        EXPECT_EQ(filled(fill.method, fill.amount), fill.quarters) << static_cast<int>(fill.method) << " at " << fill.amount;
}

// A stage away from the menu's world, seen by a camera of its own with every canvas hidden:
// a tall green model, whose drawn shape the tests measure.
class WindowStage : public WindowPlay {
protected:
    static constexpr Vec3 kStage{500, 0, 0};

    void SetUp() override {
        WindowPlay::SetUp();
        for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->gameObject().SetActive(false);
        GameObject& eye = GameObject::create("stageCamera");
        eye.transform().setPosition(kStage + Vec3{0, 0.7f, -4});
        camera = &eye.AddComponent<Camera>();
        camera->depth = 50;
        camera->fieldOfView = 40;
    }

    Camera* camera = nullptr;

    // The green pixels' bounds, in window pixels (rows from the top).
    struct Silhouette {
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        float middle() const { return (left + right) / 2.0f; }
    };
    Silhouette silhouette() {
        Picture picture = window->capture();
        Silhouette found;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4];
                if (p[1] < 50 || p[0] > 25 || p[2] > 25) continue;
                found.left = std::min(found.left, x), found.right = std::max(found.right, x);
                found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y);
            }
        return found;
    }
    // The silhouettes of the next `count` frames.
    std::vector<Silhouette> watch(int count) {
        std::vector<Silhouette> seen;
        for (int i = 0; i < count; ++i) {
            frame();
            seen.push_back(silhouette());
        }
        return seen;
    }
};

// An animated model plays what its animator says as a motion of the drawn model: its state, its
// moving speed, a trigger. The scene's transforms, which play reads, stay as the game left them.
TEST_F(WindowStage, AnAnimatedModelPlaysItsStateAsADrawnMotionOnly) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {"Idle", "Walk", "Death"};
    controller->parameters = {"Speed", "attack"};
    GameObject& model = GameObject::create("toy");
    model.transform().setPosition(kStage);
    model.transform().setEulerAngles({0, 180, 0});  // facing the camera
    Animator& animator = model.AddComponent<Animator>();
    animator.runtimeAnimatorController = std::shared_ptr<const AnimatorController>(controller);
    GameObject& body = GameObject::create("toyBody");
    body.transform().SetParent(&model.transform(), false);
    body.transform().setLocalPosition({0, 0.5f, 0});
    body.transform().setLocalScale({0.3f, 1, 0.3f});
    body.setShape(PrimitiveShape::Cube, {0, 1, 0, 1});

    animator.setEnabled(false);
    frame();
    const Silhouette still = silhouette();
    ASSERT_GT(still.height(), 2 * still.width()) << "a tall model, standing";
    animator.setEnabled(true);
    auto highest = [](const std::vector<Silhouette>& seen) {
        return std::min_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.top < b.top; })->top;
    };
    auto lowest = [](const std::vector<Silhouette>& seen) {
        return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.bottom < b.bottom; })->bottom;
    };

    // At rest it breathes: a little taller now and then, never off its feet.
    std::vector<Silhouette> idle = watch(90);
    EXPECT_LT(highest(idle), still.top - 1);
    for (const Silhouette& s : idle) EXPECT_NEAR(s.bottom, still.bottom, 1);

    // Walking bobs it up off the ground.
    animator.SetFloat("Speed", 2);
    std::vector<Silhouette> walk = watch(40);
    EXPECT_LT(highest(walk), still.top - 4);
    animator.SetFloat("Speed", 0);

    // An attack lunges forward, at the camera (its feet lower on the screen), and comes back
    // when its moment is over.
    animator.SetTrigger("attack");
    EXPECT_GT(lowest(watch(20)), still.bottom + 8);
    watch(40);
    EXPECT_NEAR(silhouette().bottom, still.bottom, 1);

    // Dead, it lies on its side, resting on the ground where it stood.
    animator.Play("Death");
    frame();
    const Silhouette lying = silhouette();
    EXPECT_GT(lying.width(), 2 * lying.height());
    EXPECT_NEAR(lying.bottom, still.bottom, 3);

    EXPECT_EQ(model.transform().position(), kStage) << "the motion is drawn only";
    EXPECT_EQ(body.transform().localPosition(), (Vec3{0, 0.5f, 0}));
    EXPECT_LT(Quat::angle(model.transform().rotation(), Quat::euler(0, 180, 0)), 0.01f);
}

// A world material whose texture names a picture file shows the picture tiled over the shape,
// two metres to a picture whatever the object's scale; the material's colour tints it.
TEST_F(WindowStage, AWorldMaterialsPictureIsTiledOverTheShape) {
    TemporaryFolder folder("whisker-world-pictures");
    ASSERT_FALSE(folder.path().empty());
    // Left half red, right half blue: a picture's columns.
    const std::vector<unsigned char> redBlue{255, 0, 0, 255, 0, 0, 255, 255};
    std::ofstream(folder.path() + "/halves.png", std::ios::binary) << test::encodePng(2, 1, 4, redBlue);
    std::ofstream(folder.path() + "/assets.json") << R"({ "assets": [
        { "name": "halves", "kind": "texture", "file": "halves.png" },
        { "name": "missing", "kind": "texture", "file": "no-wall.png", "color": [0, 1, 0] },
        { "name": "painted", "kind": "material", "mainTexture": "halves" },
        { "name": "unpainted", "kind": "material", "mainTexture": "missing" } ] })";
    ASSERT_TRUE(AssetDatabase::load(folder.path() + "/assets.json"));

    // A wall 4 m wide facing the camera: two pictures across it, so red, blue, red, blue.
    GameObject& wall = GameObject::create("wall");
    wall.transform().setPosition(kStage + Vec3{0, 0.7f, 0});
    wall.transform().setLocalScale({4, 1, 0.1f});
    wall.setShape(PrimitiveShape::Cube, Color::white());
    auto& renderer = wall.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = List<AssetRef<Material>>{std::dynamic_pointer_cast<const Material>(AssetDatabase::find("painted"))};
    auto stripes = [&] {
        frame();
        Picture picture = window->capture();
        std::string seen;
        for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
            const Vec3 at = camera->WorldToScreenPoint(kStage + Vec3{x, 0.7f, -0.05f});
            const Color c = colorAt(picture, *window, {at.x, at.y});
            seen += c.r > 2 * c.b && c.r > 0.2f ? 'R' : c.b > 2 * c.r && c.b > 0.2f ? 'B' : c.g > 2 * c.r && c.g > 0.2f ? 'G' : '?';
        }
        return seen;
    };
    EXPECT_EQ(stripes(), "RBRB") << "a picture every two metres, not one stretched over the wall";

    renderer.SetMaterial(0, std::dynamic_pointer_cast<const Material>(AssetDatabase::find("unpainted")));
    EXPECT_EQ(stripes(), "GGGG") << "a picture that cannot be read leaves the texture's flat colour";
    int complaints = 0;
    for (const LogLine& line : LogSinks::captured()) complaints += line.error && line.text.find("\"no-wall.png\"") != std::string::npos;
    EXPECT_EQ(complaints, 1);
    AssetDatabase::load(std::string(WHISKER_CONTENT_DIR) + "/assets.json");
}

struct AdvertCase {
    const char* name;
    int framesBeforeClosing;
    bool rewarded;
};

class WindowAdverts : public WindowPlay, public ::testing::WithParamInterface<AdvertCase> {};

// A rewarded video stays up until the person closes it; only one watched through its countdown
// pays. While it is up, a press on the game's buttons under it reaches the advert, not them.
TEST_P(WindowAdverts, TheRewardIsPaidOnlyForAVideoWatchedToTheEnd) {
    acceptPrivacy();
    AdSimulator::setPersonDecides(true);
    auto video = std::make_shared<RewardedAd>("rewarded-unit");
    auto& listener = GameObject::create("listener").AddComponent<VideoListener>();
    video->OnUserEarnedReward.add(listener, [&listener](const Reward&) { listener.earned = true; });
    video->OnAdClosed.add(listener, [&listener] { listener.closed = true; });
    video->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(frameUntil([&] { return video->IsLoaded(); }, 1));
    video->Show();
    frames(2);
    ASSERT_TRUE(AdSimulator::showing().fullScreen);
    const Color behind = opaque(target("@menumanger.PlayBtn").GetComponent<Image>()->color);
    EXPECT_FALSE(near(colorAt(window->capture(), *window, {400, 360}), behind, 0.1f)) << "the advert covers the menu";

    click("@menumanger.PlayBtn");
    EXPECT_FALSE(shown("modeon.modeSelection2"));
    frames(GetParam().framesBeforeClosing);
    EXPECT_TRUE(AdSimulator::showing().fullScreen) << "it waits for the person";
    window->synthesizeClick(Window::advertCloseButton());
    frames(3);
    EXPECT_TRUE(listener.closed);
    EXPECT_FALSE(AdSimulator::showing().fullScreen);
    EXPECT_EQ(listener.earned, GetParam().rewarded);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowAdverts,
                         ::testing::Values(AdvertCase{"ClosedAtOnce", 0, false}, AdvertCase{"ClosedEarly", 200, false},
                                           AdvertCase{"WatchedToTheEnd", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quest 0 as a person plays it: clicks through the menus and the tutorial, WASD held towards the
// stove (the keys a player would press for the way the scripted walker plans), Space for Cook.
TEST_F(WindowPlay, QuestZeroIsWonWithTheMouseAndTheKeyboard) {
    acceptPrivacy();
    click("@menumanger.PlayBtn");
    frames(30);
    click("@gameplay.playlevel");
    frames(30);
    click("@modeon.modeselc(0)");
    frames(30);
    click("@kittymode.setLevel(0)");
    ASSERT_TRUE(frameUntil([] { return SceneManager::activeSceneName() == "MainScene"; }, 15));
    frames(60);
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(frameUntil([] { return shown("@Tutorials.tutorialOk"); }, 5));
        click("@Tutorials.tutorialOk");
    }
    ASSERT_TRUE(frameUntil([] { return shown("QuestManager.infoBox"); }, 15));
    click("@QuestManager.StartOk");

    // The timer's text is drawn where its rect is, and the follow camera has the kitten in the middle.
    frames(30);
    GameObject& timer = target("QuestManager.timerText");
    const UIRect& timerRect = *timer.GetComponent<UIRect>();
    const Color ink = opaque(timer.GetComponent<Text>()->color);
    GameObject& body = target("kittenBody");
    const Color fur = body.color();
    body.setColor({0, 1, 0, 1});
    Picture level = window->capture();
    body.setColor(fur);
    int inked = 0, green = 0;
    for (float x = -timerRect.sizeDelta.x / 2; x < timerRect.sizeDelta.x / 2; x += 2)
        for (float y = -timerRect.sizeDelta.y / 2; y < timerRect.sizeDelta.y / 2; y += 2)
            inked += near(colorAt(level, *window, {timerRect.anchoredPosition.x + x, timerRect.anchoredPosition.y + y}), ink, 0.1f);
    for (float x = 490; x < 790; x += 3)
        for (float y = 210; y < 510; y += 3) {
            Color c = colorAt(level, *window, {x, y});
            green += c.g > 0.3f && c.r < c.g * 0.2f && c.b < c.g * 0.2f;
        }
    EXPECT_GT(inked, 20) << "the timer's digits";
    EXPECT_GT(green, 20) << "the kitten near the centre";

    GameObject* kitten = activeCharacter();
    ASSERT_TRUE(kitten);
    Steering planner(*kitten, target("cookingPoint"));
    std::set<KeyCode> held;
    auto hold = [&](KeyCode key, bool down) {
        if (held.count(key) == static_cast<std::size_t>(down)) return;
        window->synthesizeKey(key, down);
        down ? (void)held.insert(key) : (void)held.erase(key);
    };
    bool walking = true;
    for (int i = 0; i < 60 * 60 && (walking = planner.steer()); ++i) {
        float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
        hold(KeyCode::W, v > 0.38f);
        hold(KeyCode::S, v < -0.38f);
        hold(KeyCode::D, h > 0.38f);
        hold(KeyCode::A, h < -0.38f);
        frame();
    }
    for (KeyCode key : std::set<KeyCode>(held)) hold(key, false);
    frame();
    EXPECT_FALSE(walking) << planner.remaining() << " m from the stove";

    ASSERT_TRUE(frameUntil([] { return shown("cookBtn"); }, 3));
    // The Cook button the stove offers is the one Space presses.
    window->synthesizeKey(KeyCode::Space, true);
    window->synthesizeKey(KeyCode::Space, false);
    frames(2);
    ASSERT_TRUE(frameUntil([] { return shown("QuestManager.successBox"); }, 20));
    EXPECT_EQ(StoredSettings::GetInt("TotalScore"), 500);
    EXPECT_EQ(StoredSettings::GetInt("SavedQuest1"), 1);
}

}  // namespace
