#pragma once
#include "frontend/LevelList.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"

namespace wl {

// The level list of the owner mode.
class CLManager final : public LevelList {
    WL_COMPONENT(CLManager)
public:
    template <class M>
    static void methods(M& m) { METHOD(setLevel); }

protected:
    const char* progressKey() const override { return SavedKeys::SavedQuest; }
};

}  // namespace wl
