/*
 * Checks what a Ref does when its target is missing, destroyed or copied. Pointer holds one single
 * reference and one list, and uses them without checking, so that the engine's error handling is
 * exercised; Counter shows that other components carry on. Destruction takes effect at the end of
 * a frame, so tests must step before expecting an empty reference.
 */
#include "platform/core/Engine.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

struct Pointer : Component {
    WL_COMPONENT(Pointer)
    Ref<Transform> target;
    List<Ref<GameObject>> items;
    int index = 0;
    int updates = 0;
    // Names the two reference fields, which Instantiate must carry over to a copy; the counters
    // are left out.
    template <class V>
    void visit(V& v) {
        FIELD(target);
        FIELD(items);
    }
    void Update() override {
        // Counted before the reference is used, so an Update that throws still shows up in the
        // count.
        ++updates;
        target->setPosition({1, 2, 3});
    }
    void useItem() { items[index]->SetActive(false); }
};

struct Counter : Component {
    WL_COMPONENT(Counter)
    int updates = 0;
    void Update() override { ++updates; }
};

using ReferencesTest = WorldTest;

TEST_F(ReferencesTest, ReferenceReadsEmptyOnceItsTargetIsDestroyed) {
    GameObject* o = nullptr;
    build([&] { o = &GameObject::create("o"); });
    Ref<GameObject> ref(o);
    Ref<Transform> transform(&o->transform());
    EXPECT_TRUE(ref);
    Destroy(*o);
    EXPECT_TRUE(ref);  // until the end of the frame
    step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transform);
    // Use through an empty reference throws instead of touching freed memory.
    EXPECT_THROW(ref->name(), EmptyReference);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject::create("new");
    EXPECT_FALSE(ref);
}

TEST_F(ReferencesTest, EmptyReferenceIsLoggedNamingTheComponentAndTheFrameGoesOn) {
    Pointer* p = nullptr;
    Counter* c = nullptr;
    build([&] {
        p = &GameObject::create("pointer").AddComponent<Pointer>();
        c = &GameObject::create("counter").AddComponent<Counter>();
    });
    step(2);
    // The exception ends only that one Update call: the component is called again in the next
    // frame, and Counter misses none.
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(c->updates, 2);
    // Written once, not once a frame.
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "Pointer on \"pointer\": Update: empty reference to Transform");
}

TEST_F(ReferencesTest, IndexPastTheEndOfAnAuthoredListIsAnError) {
    Pointer* p = nullptr;
    build([&] { p = &GameObject::create("pointer").AddComponent<Pointer>(); });
    p->items = {Ref<GameObject>(&GameObject::create("only"))};
    // The list has one item, so 1 is the first index past its end, and -1 must not wrap round to a
    // valid one.
    for (int index : {1, -1, 7}) {
        p->index = index;
        EXPECT_THROW(p->useItem(), IndexOutOfRange) << index;
    }
    p->index = 0;
    p->useItem();
    EXPECT_FALSE(p->items[0]->activeSelf());
}

TEST_F(ReferencesTest, InstantiatePointsInnerReferencesAtTheCopies) {
    GameObject* original = nullptr;
    GameObject* outside = nullptr;
    build([&] {
        original = &GameObject::create("enemy");
        GameObject& eye = GameObject::create("eye", original);
        outside = &GameObject::create("world");
        auto& p = original->AddComponent<Pointer>();
        // This target lies inside the hierarchy being copied, while the first list item lies
        // outside it.
        p.target = &eye.transform();
        p.items = {Ref<GameObject>(outside), Ref<GameObject>(&eye)};
    });
    GameObject& copy = Instantiate(*original, Vec3{5, 0, 0}, Quat::identity());
    auto* p = copy.GetComponent<Pointer>();
    ASSERT_NE(p, nullptr);
    // Inner references move to the copy's own eye, whereas the reference to the outside object
    // stays as it was.
    EXPECT_EQ(p->target.get(), copy.transform().Find("eye"));
    EXPECT_EQ(p->items[0].get(), outside);
    EXPECT_EQ(&p->items[1]->transform(), copy.transform().Find("eye"));
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
}

}  // namespace
