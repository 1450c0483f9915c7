#include "app/Screen.h"

#include <cmath>
#include <sstream>

#include "ads/CrossPromotionAd.h"
#include "app/MenuScreen.h"
#include "app/Places.h"
#include "app/Steering.h"
#include "frontend/catwardrobe.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdSimulator.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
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
    for (const ShowingBanner& banner : ads.banners) out << "banner advert at the " << toString(banner.position) << "\n";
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
    for (Text* text : UI::visibleTexts())
        if (!text->text.empty()) out << "  [" << text->name() << "] " << text->text << "\n";
    out << "buttons:";
    bool any = false;
    for (Button* button : UI::reachableButtons()) {
        out << (any ? ", " : " ") << buttonLabel(*button);
        any = true;
    }
    out << (any ? "\n" : " none\n");
    return out.str();
}

}  // namespace wl::app
