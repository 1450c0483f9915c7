#pragma once
#include "frontend/LevelList.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"

namespace wl {

// The level list of the kitten mode, with its first-run hint.
class kittymode final : public LevelList {
    WL_COMPONENT(kittymode)
public:
    Ref<GameObject> lvlBoarding;  // first-run hint over the list

    template <class V>
    void visit(V& v) {
        FIELD(level); FIELD(levelKey); FIELD(levelIcons); FIELD(container); FIELD(lvlBoarding); FIELD(lockImage);
    }
    template <class M>
    static void methods(M& m) { METHOD(setLevel); }

    // Hides the hint, then starts the level if it is open.
    void setLevel(int selectedLevel);

protected:
    const char* progressKey() const override { return SavedKeys::SavedQuest1; }
};

}  // namespace wl
