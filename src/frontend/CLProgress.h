#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// A small progress helper offered to scene content: writes a level number under a given key and
// raises the stored mode progress to match.
class CLProgress : public Component {
    WL_COMPONENT(CLProgress)
public:
    template <class M>
    static void methods(M& m) { METHOD(ResetData); }

    void updateLevel(std::string key, int currentLevel);
    int getUpdatedLevel(std::string key, int currentLevel);
    void ResetData();
};

}  // namespace wl
