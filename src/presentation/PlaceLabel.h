#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

// The words a person reads for a marker whose object name is the game's own ("the ball" for the
// toy errand's first target): text play names the place by it.
class PlaceLabel : public Component {
    WL_COMPONENT(PlaceLabel)
public:
    std::string label;

    template <class V>
    void visit(V& v) { FIELD(label); }
};

}  // namespace wl
