#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

class QuestManager;

// Carrying quest items with the pick-up and drop buttons. Every item exists three times, at the
// same index of three lists: lying on the ground, held by the character, delivered at its place.
// Picking up and dropping only switch these copies on and off, timed to the player's animations.
// The third delivery reports "Pass"; in quest 8 the second opens the fire-lighting step.
class PickUpSystem : public Component {
    WL_COMPONENT(PickUpSystem)
public:
    List<Ref<GameObject>> itemsInHand;
    List<Ref<GameObject>> itemsOnGround;  // an item is known by its ground copy's name
    List<Ref<GameObject>> itemsOnVan;
    Ref<GameObject> pickUpButton;
    Ref<GameObject> DropButton;
    Ref<GameObject> ParkAndExit;  // hidden at the delivery that ends the errand
    Ref<GameObject> gameManager;
    Ref<GameObject> joystick;
    std::string ObjName;  // the item whose pick volume the player stands in; empty outside them
    float delay = 1;      // seconds from the pick-up press to the item in hand
    Ref<Animator> playerAnimatorComponent;
    int index = 0;
    bool picking = false;
    int counter = 0;  // drops since the scene started
    List<Ref<GameObject>> level3Objects;
    Ref<GameObject> InfoPanel;
    std::string lvl8Statement = "Now go and lit the fire.";
    Ref<GameObject> firePoint;
    Ref<GameObject> particleofDropPoint;

    template <class V>
    void visit(V& v) {
        FIELD(itemsInHand); FIELD(itemsOnGround); FIELD(itemsOnVan); FIELD(pickUpButton); FIELD(DropButton);
        FIELD(ParkAndExit); FIELD(gameManager); FIELD(joystick); FIELD(ObjName); FIELD(delay);
        FIELD(playerAnimatorComponent); FIELD(index); FIELD(picking); FIELD(counter); FIELD(level3Objects);
        FIELD(InfoPanel); FIELD(lvl8Statement); FIELD(firePoint); FIELD(particleofDropPoint);
    }
    template <class M>
    static void methods(M& m) { METHOD(Pickup); METHOD(Drop); METHOD(OnVanLuggage); METHOD(OnAndOffLevel3Objects); }

    // The pick-up system on the level's "GameManager"; a missing one fails like an empty reference.
    static PickUpSystem& on(const Ref<GameObject>& gameManager);

    void Start() override;

    void Pickup();
    void Drop();
    void OnVanLuggage();
    // After 0.3 seconds: the level objects on, the delivered copies off.
    void OnAndOffLevel3Objects();

private:
    // Each routine keeps the item and the drop number of the press that started it, so a later
    // press cannot change what an earlier one moves.
    Routine groundToHand(int item);
    Routine settleIntoIdle();
    Routine deliver(int item, int dropNumber);
    Routine giveJoystickBack();
    Routine swapLevel3Objects();

    // The last active ground copy named `name`, or -1: only an item lying there can be taken.
    int groundCopyNamed(const std::string& name) const;
    QuestManager& levelController() const;
};

}  // namespace wl
