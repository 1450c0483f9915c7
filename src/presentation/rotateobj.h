#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A spin speed kept on an object for the content to read; it turns nothing itself.
class rotateobj : public Component {
    WL_COMPONENT(rotateobj)
public:
    float rotatespeed = 20;

    template <class V>
    void visit(V& v) { FIELD(rotatespeed); }
};

}  // namespace wl
