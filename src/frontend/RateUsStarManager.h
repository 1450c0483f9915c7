#pragma once
#include "platform/Engine.h"

namespace wl {

// The rate-us dialog: a row of stars that leads to the store page or a mail form. Only the
// members that other components use so far are declared.
class RateUsStarManager : public Component {
    WL_COMPONENT(RateUsStarManager)
public:
    // Replays the dialog's opening star animation.
    void test();
};

}  // namespace wl
