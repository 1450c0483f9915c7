#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The character screen of the main menu: step through the playable characters, buy them, earn
// coins by video. Only the members that other components use so far are declared.
class gameplay : public Component {
    WL_COMPONENT(gameplay)
public:
    // The shown and selected character; kept across scene loads.
    static inline int count = 0;
    // A rewarded video was asked for coins; the advert layer pays and clears it.
    static inline bool coinvideo = false;
};

}  // namespace wl
