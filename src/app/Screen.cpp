#include "app/Screen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ads/CrossPromotionAd.h"
#include "app/MenuScreen.h"
#include "app/Places.h"
#include "app/Steering.h"
#include "frontend/catwardrobe.h"
#include "level/CutsceneManager.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdSimulator.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"
#include "presentation/arrow.h"

namespace wl::app {
namespace {

constexpr const char* kLockPicture = "levelLocked";

std::string place(Vec3 p) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

std::string metres(float distance) {
    std::ostringstream out;
    out << std::lround(distance) << " m";
    return out.str();
}

// A button as a player would name it: its own label when it has one; a locked level says so.
std::string buttonLabel(const Button& button) {
    std::string label = button.name();
    if (auto* text = button.gameObject().GetComponentInChildren<Text>(); text && !text->text.empty())
        label += " \"" + text->text + "\"";
    if (auto* image = button.gameObject().GetComponent<Image>(); image && image->sprite && image->sprite->name == kLockPicture)
        label += " (locked)";
    return label;
}

void describeAdverts(std::ostringstream& out) {
    const AdScreen ads = AdSimulator::showing();
    if (ads.fullScreen)
        out << "advert playing (" << toString(ads.fullScreen->kind) << "): it closes by itself; wait 1 to let it end\n";
    for (const ShowingBanner& banner : ads.banners) {
        out << "banner advert ";
        if (banner.position == AdPosition::Custom) out << "with its top left at " << banner.x << ", " << banner.y << "\n";
        else out << "at the " << toString(banner.position) << "\n";
    }
}

void describeQuest(std::ostringstream& out, QuestManager& level) {
    const Text* shown = level.infoBox ? level.infoBox->GetComponentInChildren<Text>(true) : nullptr;
    const std::string statement = shown ? shown->text : "";
    out << "quest " << level.questId;
    if (level.timerText && level.timerText->gameObject().activeInHierarchy()) out << "   timer " << level.timerText->text;
    out << "\n";
    if (!statement.empty()) out << "  " << statement << "\n";
    if (!level.questStarted()) return;
    out << "  targets:";
    for (std::size_t i = 0; i < level.target.size() && i < level.Amount.size(); ++i)
        out << (i ? "," : "") << " " << level.target[i] << " " << level.Amount[i] << " left";
    out << (level.target.empty() ? " none\n" : "\n");
}

void describeSurroundings(std::ostringstream& out) {
    GameObject* character = activeCharacter();
    if (!character) return;
    out << "player at " << place(character->transform().position()) << "\n";
    for (wl::arrow* guide : FindObjectsOfType<wl::arrow>())
        if (guide->target && guide->isActiveAndEnabled())
            out << "guide arrow on " << guide->name() << " points at " << guide->target->name() << " "
                << place(guide->target->position()) << "\n";
    std::vector<Place> places = nearbyPlaces(*character);
    if (places.empty()) return;
    out << "nearby:";
    bool first = true;
    for (const Place& p : places) {
        out << (first ? " " : "; ") << p.name << (p.guided ? " (the guide arrow's)" : "") << ", " << metres(p.distance)
            << " " << p.direction;
        if (!p.offers.empty()) out << ", offers \"" << p.offers << "\"";
        first = false;
    }
    out << "\n";
}

// The promoted titles on show, and the wardrobe's chosen cat and outfit, which no text names.
void describePromotionsAndWardrobe(std::ostringstream& out) {
    for (CrossPromotionAd* view : FindObjectsOfType<CrossPromotionAd>())
        if (view->currentGame && view->Icon && view->Icon->color.a > 0 && view->gameObject().activeInHierarchy())
            out << "promotion " << view->name() << ": " << view->currentGame->GameId << "\n";
    for (catwardrobe* wardrobe : FindObjectsOfType<catwardrobe>()) {
        if (!wardrobe->gameObject().activeInHierarchy()) continue;
        out << "wardrobe: cat " << catwardrobe::playerno << ", outfit ";
        if (catwardrobe::clothno == catwardrobe::kNoCloth) out << "none";
        else out << catwardrobe::clothno;
        out << "\n";
    }
}

// While the opening shot runs, what the camera looks at is all there is to see.
void describeCutscene(std::ostringstream& out) {
    for (CutsceneManager* shot : FindObjectsOfType<CutsceneManager>()) {
        if (!shot->gameObject().activeInHierarchy() || shot->questNo < 0 || shot->questNo >= shot->scene.Length()) continue;
        const Ref<GameObject>& actor = shot->scene[shot->questNo].actor;
        if (actor) out << "cutscene: the camera looks at the " << wordsOf(actor->name()) << "\n";
    }
}

// A panel is a shown backdrop that catches presses: a dialog or a full-screen panel. Its texts and
// buttons are said together, under its title.
bool isPanel(const GameObject& object) {
    const Image* backdrop = object.GetComponent<Image>();
    return object.GetComponent<UIRect>() && !object.GetComponent<Button>() && backdrop && backdrop->enabled() &&
           backdrop->raycastTarget;
}

const GameObject* panelOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (isPanel(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// The button a text is the label of, if any: the text sits on it or under it, inside one panel.
const Button* buttonOf(const Text& text) {
    for (const Transform* t = &text.transform(); t && !isPanel(t->gameObject()); t = t->parent())
        if (const Button* button = t->gameObject().GetComponent<Button>()) return button;
    return nullptr;
}

struct PanelView {
    const GameObject* panel = nullptr;  // null: what stands on no panel
    std::vector<const Text*> texts;
    std::vector<const Button*> buttons;
    const GameObject* coveredBy = nullptr;  // the panel over its first covered button
    int covered = 0;                        // pressable buttons a press cannot reach
};

// The title: the text named so ("title", "shopTitle"), else the one set larger than every other
// text of the panel.
const Text* titleOf(const PanelView& view) {
    if (!view.panel) return nullptr;
    const Text* largest = nullptr;
    bool alone = false;
    for (const Text* text : view.texts) {
        if (comparable(text->name()).ends_with("title")) return text;
        if (!largest || text->fontSize > largest->fontSize) {
            largest = text;
            alone = true;
        } else if (text->fontSize == largest->fontSize) {
            alone = false;
        }
    }
    return view.texts.size() > 1 && alone ? largest : nullptr;
}

PanelView& viewOf(std::vector<PanelView>& views, const GameObject* panel) {
    for (PanelView& view : views)
        if (view.panel == panel) return view;
    return views.emplace_back(PanelView{panel, {}, {}, nullptr, 0});
}

// Loose texts and buttons first, then the panels back to front, the topmost last. Only buttons a
// press can reach are listed, the covered ones are counted; the label of a button that could be
// pressed is said as the button's, one that cannot be pressed is a text like any other.
std::vector<PanelView> panelViews() {
    std::vector<PanelView> views(1);
    for (GameObject* object : UI::drawOrder())
        if (isPanel(*object)) viewOf(views, object);
    const std::vector<Button*> reachable = UI::reachableButtons();
    for (Button* button : UI::visibleButtons()) {
        PanelView& view = viewOf(views, panelOf(button->gameObject()));
        if (std::find(reachable.begin(), reachable.end(), button) != reachable.end()) view.buttons.push_back(button);
        else if (const GameObject* over = button->canBePressed() ? UI::coveredBy(*button) : nullptr) {
            if (!view.coveredBy) view.coveredBy = panelOf(*over) ? panelOf(*over) : over;
            ++view.covered;
        }
    }
    for (Text* text : UI::visibleTexts()) {
        if (text->text.find_first_not_of(" \n") == std::string::npos) continue;
        const Button* label = buttonOf(*text);
        if (label && label->canBePressed()) continue;
        viewOf(views, panelOf(text->gameObject())).texts.push_back(text);
    }
    return views;
}

void describeButtons(std::ostringstream& out, const std::vector<const Button*>& buttons) {
    bool first = true;
    for (const Button* button : buttons) {
        out << (first ? " " : ", ") << buttonLabel(*button);
        first = false;
    }
    out << (first ? " none\n" : "\n");
}

void describePanels(std::ostringstream& out) {
    const std::vector<PanelView> views = panelViews();
    const bool anyPanel = std::any_of(views.begin(), views.end(), [](const PanelView& v) {
        return v.panel && (!v.texts.empty() || !v.buttons.empty());
    });
    for (const PanelView& view : views) {
        const bool loose = !view.panel;
        if (!loose && view.texts.empty() && view.buttons.empty() && !view.coveredBy) continue;
        const Text* title = titleOf(view);
        if (!loose) {
            out << "panel " << view.panel->name();
            if (title) out << " \"" << title->text << "\"";
            out << ":\n";
        }
        const char* indent = loose ? "  " : "    ";
        for (const Text* text : view.texts)
            if (text != title) out << indent << "[" << text->name() << "] " << text->text << "\n";
        if (!view.buttons.empty() || (loose && !anyPanel)) {
            out << (loose ? "buttons:" : "  buttons:");
            describeButtons(out, view.buttons);
        }
        if (view.coveredBy)
            out << indent << "(" << view.covered << (view.covered == 1 ? " button" : " buttons") << " covered by "
                << view.coveredBy->name() << ")\n";
    }
}

}  // namespace

std::string describeScreen() {
    std::ostringstream out;
    out << "== scene " << SceneManager::activeSceneName() << "   coins " << StoredSettings::GetInt(SavedKeys::TotalScore)
        << "   time " << std::round(Time::time() * 10) / 10 << " s\n";
    describeAdverts(out);
    if (QuestManager* level = QuestManager::instance.get()) describeQuest(out, *level);
    describeSurroundings(out);
    describeMenuScreens(out);
    describePromotionsAndWardrobe(out);
    describeCutscene(out);
    describePanels(out);
    return out.str();
}

}  // namespace wl::app
