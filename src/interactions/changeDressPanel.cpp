#include "interactions/changeDressPanel.h"

#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "level/levelSystem.h"
#include "platform/core/Registry.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(changeDressPanel);

namespace {
constexpr int kButtonsPerRow = 3;
}  // namespace

void changeDressPanel::OnEnable() { confirmed = false; }

// A number without a dress, inside the list or past it, leaves the dress as it is.
void changeDressPanel::changeDressByNumber(int x) {
    if (x < 0 || x >= characterTextures.Length() || !characterTextures[x]) return;
    characterMat->mainTexture = characterTextures[x]->name;
}

void changeDressPanel::Apple(GameObject* obj) { choose(obj, "Apple", apple, Applebuttons); }

void changeDressPanel::Banana(GameObject* obj) { choose(obj, "Banana1", banana, Bananabuttons); }

void changeDressPanel::choose(GameObject* pressed, const char* rightName, bool& right, List<Ref<Button>>& row) {
    GameObject& button = *Ref<GameObject>(pressed);
    Debug::Log(button.name());
    if (button.name() == rightName) right = true;
    Ref<AudioSource>(GetComponent<AudioSource>())->PlayOneShot(PickUpSound, StoredSettings::GetFloat(SavedKeys::Sound));
    Ref<Image>(button.GetComponent<Image>())->color = Color::green();  // right or wrong
    for (int i = 0; i < kButtonsPerRow; ++i) row[i]->interactable = false;
}

// A wrong or missing answer ends the level there and then, so its clock stops as well: a later
// time-up would count a second failure.
void changeDressPanel::OkDressPanel() {
    if (confirmed) return;
    confirmed = true;
    Ref<Animator>(GetComponent<Animator>())->Play("pekabooagainPanel");
    QuestManager& controller = *Ref<QuestManager>(gameManager->GetComponent<QuestManager>());
    if (!apple || !banana) {
        controller.gameOver->gameObject().SetActive(true);
        controller.allowTimer = false;
        return;
    }
    StartCoroutine(closeWithPass());
    Debug::Log("pass");
}

Routine changeDressPanel::closeWithPass() {
    co_await Seconds(0.5f);
    StartCoroutine(Ref<levelSystem>(gameManager->GetComponent<levelSystem>())->lvlOver(0.2f));
    co_await Seconds(0.5f);
    gameObject().SetActive(false);
}

}  // namespace wl
