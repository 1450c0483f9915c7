#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Swaps a car for a robot: the body holds still while a particle burst plays, then the robot
// stands where the car was. Its object carries the rigid body that is held.
class playerparking : public Component {
    WL_COMPONENT(playerparking)
public:
    Ref<GameObject> car;
    Ref<GameObject> robo;
    Ref<GameObject> target;      // where the particles appear
    Ref<GameObject> particlers;  // the particle burst's template

    template <class V>
    void visit(V& v) { FIELD(car); FIELD(robo); FIELD(target); FIELD(particlers); }
    template <class M>
    static void methods(M& m) { METHOD(switchrobo); }

    void switchrobo();

private:
    Routine swap();
};

}  // namespace wl
