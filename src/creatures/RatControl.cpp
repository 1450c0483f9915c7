#include "creatures/RatControl.h"

#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/physics/Collider.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(RatControl);

namespace {
constexpr float kStrikeSeconds = 1;
constexpr int kBodyChild = 5;  // the rat model's skinned body
}  // namespace

void RatControl::Start() {
    if (!RatDeath) return;
    if (auto* sound = RatDeath->GetComponent<AudioSource>()) sound->setVolume(StoredSettings::GetFloat(SavedKeys::Sound));
}

void RatControl::CatPnch() {
    if (!AllowAttack) return;
    AllowAttack = false;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, StoredSettings::GetFloat(SavedKeys::Sound));
    attack = true;
    if (anim) anim->SetTrigger("attack");
    StartCoroutine(strikeWindow());
}

Routine RatControl::strikeWindow() {
    co_await Seconds(kStrikeSeconds);
    attack = false;
    AllowAttack = true;
}

// Only the first kill dies and counts: a dead rat struck again, or a second collider of the
// player in the same entry, would otherwise count the quest's mice down more than once.
void RatControl::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !attack) return;
    const bool firstKill = a == 0;
    if (firstKill) {
        hideBody();
        if (RatDeath) Instantiate(*RatDeath, transform().position(), transform().rotation());
    }
    ++a;
    if (firstKill) levelController().reached("Pass");
}

QuestManager& RatControl::levelController() const {
    QuestManager* controller = GameMangr->GetComponent<QuestManager>();
    if (!controller) throw EmptyReference(QuestManager::kTypeName);
    return *controller;
}

// A rat authored without its body model still dies and counts; there is just nothing to hide.
void RatControl::hideBody() {
    Transform& rat = transform();
    if (rat.childCount() <= kBodyChild) return;
    if (auto* body = rat.GetChild(kBodyChild).gameObject().GetComponent<SkinnedMeshRenderer>()) body->setEnabled(false);
}

}  // namespace wl
