#include "level/succes.h"

#include "level/QuestManager.h"
#include "level/levelSystem.h"
#include "platform/core/Registry.h"

namespace wl {

void succes::Start() { StartCoroutine(declareWon()); }

// The dressing scene hid the player; it comes back for the success shot.
Routine succes::declareWon() {
    co_await Seconds(5);
    levelSystem::instance->Player->SetActive(true);
    QuestManager::instance->questSuccessfull();
}

WL_REGISTER_COMPONENT(succes);

}  // namespace wl
