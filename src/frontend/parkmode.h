#pragma once
#include "frontend/LevelList.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"

namespace wl {

// The level list of the park mode.
class parkmode final : public LevelList {
    WL_COMPONENT(parkmode)
public:
    template <class M>
    static void methods(M& m) { METHOD(setLevel); }

protected:
    const char* progressKey() const override { return SavedKeys::SavedQuest2; }
};

}  // namespace wl
