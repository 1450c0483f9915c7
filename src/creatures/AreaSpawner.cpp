/*
 * Switches groups of animals as region colliders are entered. Start turns every group off; after
 * that, OnTriggerEnter matches the collider's name and gives populate one group to show and a list
 * to hide. A collider with any other name changes nothing.
 */
#include "creatures/AreaSpawner.h"

#include "platform/core/Registry.h"

#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(AreaSpawner);

void AreaSpawner::Start() {
    for (Ref<GameObject>* group : {&farmAnimals, &jungleAnimals, &jungle2Animals, &hillAnimals, &waterAnimals})
        (*group)->SetActive(false);
}

// The second jungle's animals are left alone by every other region: only the start clears them.
void AreaSpawner::OnTriggerEnter(Collider& other) {
    // The match is exact, so renaming a region's collider in the content stops it from switching
    // anything.
    const std::string& region = other.name();
    if (region == "Farm Collider") {
        populate(farmAnimals, {&jungleAnimals, &hillAnimals, &waterAnimals});
        Debug::Log("spawn farm animals");
    } else if (region == "Jungle Collider") {
        populate(jungle2Animals, {&farmAnimals, &hillAnimals, &waterAnimals});
    } else if (region == "Jungle Collider2") {
        populate(jungleAnimals, {&farmAnimals, &hillAnimals, &waterAnimals});
    } else if (region == "Hill Collider") {
        populate(hillAnimals, {&farmAnimals, &jungleAnimals, &waterAnimals});
        Debug::Log("spawn Hill animals");
    } else if (region == "Water Collider") {
        populate(waterAnimals, {&farmAnimals, &jungleAnimals, &hillAnimals});
        Debug::Log("spawn water animals");
    }
}

// Hiding runs last, so a group passed both as shown and as hidden would end up off.
void AreaSpawner::populate(Ref<GameObject>& shown, std::initializer_list<Ref<GameObject>*> hidden) {
    shown->SetActive(true);
    for (Ref<GameObject>* group : hidden) (*group)->SetActive(false);
}

}  // namespace wl
