#pragma once
#include <cstdint>

namespace wl {

// An enemy's state, shared by its detection and its wandering. Wandering runs only in Idle.
enum class AIState : std::int32_t {
    Moving = 0,   // fleeing, or shaken after a knock-back
    Pausing = 1,  // unused
    Idle = 2,
    Patrol = 3,   // unused
};

}  // namespace wl
