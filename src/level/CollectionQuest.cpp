#include "level/CollectionQuest.h"

#include "level/QuestManager.h"

namespace wl {

void CollectionQuest::StartQuest() { StartCoroutine(beginChain()); }

// A second start begins the chain again at the first point, beside any item already out.
Routine CollectionQuest::beginChain() {
    co_await Seconds(1);
    counter = 0;
    if (positions.empty()) {
        Debug::LogError(describe() + ": the collection chain has no points to put an item out at");
        co_return;
    }
    QuestManager::instance->setArrowDirection(positions[0]);
    Instantiate(*Meat, positions[counter]->position(), Quat::identity());
    ++counter;
}

// After the last point the chain is complete; the quest's own targets decide the end.
void CollectionQuest::gotOne(GameObject* obj) {
    Destroy(*Ref<GameObject>(obj));
    if (counter >= positions.Length()) return;
    Instantiate(*Meat, positions[counter]->position(), Quat::identity());
    QuestManager::instance->setArrowDirection(positions[counter]);
    ++counter;
}

WL_REGISTER_COMPONENT(CollectionQuest);

}  // namespace wl
