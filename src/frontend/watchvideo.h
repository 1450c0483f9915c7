#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The level-skip video buttons of the level's skip offer. Only the members that other
// components use so far are declared.
class watchvideo : public Component {
    WL_COMPONENT(watchvideo)
public:
    // A level skip by rewarded video is pending; the advert layer grants and clears it.
    static inline bool skiplevel = false;
};

}  // namespace wl
