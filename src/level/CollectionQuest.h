#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// A collection chain: one item at a time appears at the next point of a list, with the guide
// arrow on it; collecting it puts out the next.
class CollectionQuest : public Component {
    WL_COMPONENT(CollectionQuest)
public:
    Ref<GameObject> Meat;  // template of the item to collect
    List<Ref<Transform>> positions;
    int counter = 0;  // items put out so far

    template <class V>
    void visit(V& v) { FIELD(Meat); FIELD(positions); FIELD(counter); }
    template <class M>
    static void methods(M& m) { METHOD(StartQuest); METHOD(gotOne); }

    void StartQuest();
    void gotOne(GameObject* obj);

private:
    Routine beginChain();
};

}  // namespace wl
