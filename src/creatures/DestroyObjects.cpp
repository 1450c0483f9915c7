#include "creatures/DestroyObjects.h"

#include "platform/core/Registry.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace wl {

WL_REGISTER_COMPONENT(DestroyObjects);

namespace {
constexpr float kShove = 1000;        // newtons, for one fixed step
constexpr float kRestSeconds = 4;     // before the prop can be shoved again
constexpr const char* kDragable = "Dragable";
constexpr const char* kShoved = "Nothing";
}  // namespace

void DestroyObjects::OnControllerColliderHit(const ControllerColliderHit& hit) {
    GameObject& prop = hit.gameObject();
    if (!prop.CompareTag(kDragable)) return;
    // The rigid body the touched collider moves with: its own, or a parent's for a collider part.
    auto* body = hit.collider->attachedRigidbody();
    if (!body) throw EmptyReference(Rigidbody::kTypeName);
    body->AddForce(transform().forward() * kShove, ForceMode::Force);
    prop.setTag(kShoved);
    StartCoroutine(dragableAgain(&prop));
    for (int i = 0; i < prop.transform().childCount(); ++i) {
        GameObject& child = prop.transform().GetChild(i).gameObject();
        if (child.name() == "Particle") {
            child.SetActive(true);
            break;
        }
    }
}

Routine DestroyObjects::dragableAgain(Ref<GameObject> prop) {
    co_await Seconds(kRestSeconds);
    prop->setTag(kDragable);
}

}  // namespace wl
