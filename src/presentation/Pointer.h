#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// A pointer that bobs between two local positions, switching ends every half second.
class Pointer : public Component {
    WL_COMPONENT(Pointer)
public:
    Vec3 initPosition;   // local
    Vec3 finalPosition;  // local

private:
    Vec3 temp;  // the end the pointer moves towards
    bool isUp = false;

public:
    template <class V>
    void visit(V& v) { FIELD(initPosition); FIELD(finalPosition); }
    // ResetPosition is called by name, as a delayed call.
    template <class M>
    static void methods(M& m) { METHOD(ResetPosition); }

    void Start() override;
    void Update() override;

private:
    void ResetPosition();
};

}  // namespace wl
