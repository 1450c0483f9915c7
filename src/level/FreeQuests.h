#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// Writes a quest's hint into the side notice.
class FreeQuests : public Component {
    WL_COMPONENT(FreeQuests)
public:
    List<int> FreeQuestVar = List<int>(4);
    Ref<GameObject> mate;
    Ref<GameObject> Child1;
    Ref<GameObject> Player;
    Ref<Image> sideNotifier;  // its child text shows the hint

    template <class V>
    void visit(V& v) { FIELD(FreeQuestVar); FIELD(mate); FIELD(Child1); FIELD(Player); FIELD(sideNotifier); }
    template <class M>
    static void methods(M& m) { METHOD(StartFreeQuest); }

    void StartFreeQuest(int quest);
};

}  // namespace wl
