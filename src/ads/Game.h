#pragma once
#include <string>

#include "platform/core/Fields.h"

namespace wl {

// One promoted title of the cross-promotion feed, filled by field name.
struct Game {
    std::string GameId;
    std::string GameLink;      // its store link
    std::string Interstitial;  // picture addresses, one per shape of view
    std::string Banner;
    std::string Native;

    template <class V>
    void visit(V& v) { FIELD(GameId); FIELD(GameLink); FIELD(Interstitial); FIELD(Banner); FIELD(Native); }
};

}  // namespace wl
