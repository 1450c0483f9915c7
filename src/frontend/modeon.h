#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// Owns the game mode (0 kitten, 1 owner, 2 park) and the mode panels, and reopens the right
// menu page when the player comes back from a level.
class modeon : public Component {
    WL_COMPONENT(modeon)
public:
    Ref<GameObject> kitymode;   // level-list panel of the kitten mode
    Ref<GameObject> ownermode;  // level-list panel of the owner mode
    Ref<GameObject> parkmode;   // level-list panel of the park mode
    Ref<GameObject> menu;
    Ref<GameObject> m;  // holds the level lists
    Ref<GameObject> LevelONboarding;
    // The game mode; 0 at every launch, never stored.
    static inline int mod = 0;
    Ref<GameObject> modeselection;
    Ref<GameObject> modeSelection2;

    template <class V>
    void visit(V& v) {
        FIELD(kitymode); FIELD(ownermode); FIELD(parkmode); FIELD(menu); FIELD(m); FIELD(LevelONboarding);
        FIELD(modeselection); FIELD(modeSelection2);
    }
    template <class M>
    static void methods(M& m) { METHOD(modeselc); }

    void Start() override;

    void modeselc(int m);
    Routine Waitonlevel1();

private:
    // Back from a level: the level lists instead of the home panel, with `list` open.
    void reopenLevelList(const char* logLine, const Ref<GameObject>& list);
    // Back from a mode's last level: a mode-selection panel instead of the home panel.
    void reopenModeSelection();
};

}  // namespace wl
