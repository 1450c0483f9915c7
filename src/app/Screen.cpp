#include "app/Screen.h"

#include <cmath>
#include <sstream>

#include "ads/CrossPromotionAd.h"
#include "app/MenuScreen.h"
#include "app/Steering.h"
#include "frontend/catwardrobe.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/ui/Button.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "presentation/arrow.h"

namespace wl::app {
namespace {

std::string place(Vec3 p) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// The name a player would use for a button: its own label when it has one.
std::string buttonLabel(const Button& button) {
    if (auto* label = button.gameObject().GetComponentInChildren<Text>(); label && !label->text.empty())
        return button.name() + " \"" + label->text + "\"";
    return button.name();
}

void describeLevel(std::ostringstream& out) {
    QuestManager* level = QuestManager::instance.get();
    if (!level) return;
    out << "quest " << level->questId;
    if (level->timerText && level->timerText->gameObject().activeInHierarchy())
        out << "   timer " << level->timerText->text;
    out << "\n";
    if (GameObject* character = activeCharacter()) out << "player at " << place(character->transform().position()) << "\n";
    for (wl::arrow* guide : FindObjectsOfType<wl::arrow>())
        if (guide->target)
            out << "guide arrow on " << guide->name() << " points at " << guide->target->name() << " "
                << place(guide->target->position()) << "\n";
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
    describeLevel(out);
    describeMenuScreens(out);
    describePromotionsAndWardrobe(out);
    for (Text* text : UI::visibleTexts())
        if (!text->text.empty()) out << "  [" << text->name() << "] " << text->text << "\n";
    out << "buttons:";
    bool any = false;
    for (Button* button : UI::pressableButtons()) {
        out << (any ? ", " : " ") << buttonLabel(*button);
        any = true;
    }
    out << (any ? "\n" : " none\n");
    return out.str();
}

}  // namespace wl::app
