#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

class QuestManager;

// On the level controller's object: in quest 1 it steps a destination marker to its success
// point a set number of times and then completes the goal, or completes it when the car is
// reported.
class PlayerTriggerEvents : public Component {
    WL_COMPONENT(PlayerTriggerEvents)
public:
    Ref<QuestManager> questManager;  // the one on this object, taken at start
    Ref<GameObject> destination;
    List<Ref<Transform>> successPoints;  // only the first is used

    template <class V>
    void visit(V& v) { FIELD(questManager); FIELD(destination); FIELD(successPoints); }
    template <class M>
    static void methods(M& m) { METHOD(pointNext); }

    void Start() override;

    // Reported by scene content; `other` is what came, and is not needed.
    void onCollision(const std::string& key, GameObject* other);
    void pointNext();
};

}  // namespace wl
