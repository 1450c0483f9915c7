/*
 * Runs small probe components through real engine frames and checks which callbacks arrive, in
 * which order and on which objects. Recorder components append labelled lines to one shared
 * journal; a test creates objects inside build, advances frames with step, then compares the
 * journal or filters it by callback name. The journal is emptied between steps, so that a
 * comparison covers one frame or one activation. The remaining tests look at deferred destruction,
 * lookups that skip inactive objects, and objects that outlive the program's last frame.
 */
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Global, so it outlives the objects that write to it; the clear in SetUp keeps one test's lines
// out of the next.
std::vector<std::string> journal;

// Writes every callback it receives, prefixed with its label.
class Recorder : public Component {
    WL_COMPONENT(Recorder)
public:
    std::string label = "r";
    // Read through executionOrder, so a value assigned after AddComponent but before build ends
    // still decides when Awake runs.
    int order = 0;
    int executionOrder() const override { return order; }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void note(const std::string& what) { journal.push_back(label + "." + what); }
};

// No per-frame work: the engine must not visit it each frame.
class Quiet : public Component {
    WL_COMPONENT(Quiet)
};

struct Reader : Component {
    WL_COMPONENT(Reader)
    std::string value;
    // Awake writes through this pointer without a check, so it must be set before the enclosing
    // build ends.
    std::string* out = nullptr;
    void Awake() override { *out = value; }
};

// Looks its victim up straight after destroying it, within the same Update. Once the reference
// reads empty, Update returns early, so stillFound keeps the answer from the frame of the
// destruction.
struct Killer : Component {
    WL_COMPONENT(Killer)
    Ref<GameObject> victim;
    bool stillFound = false;
    void Update() override {
        if (!victim) return;
        Destroy(*victim);
        stillFound = GameObject::Find("victim") != nullptr;
    }
};

class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
    // Label and order are assigned only after AddComponent returns. Call this inside build, which
    // holds Awake back until its function has finished; otherwise Awake could not be relied on to
    // see them.
    Recorder& recorder(GameObject& o, const std::string& label, int order = 0) {
        auto& r = o.AddComponent<Recorder>();
        r.label = label;
        r.order = order;
        return r;
    }
    // The leading dot makes the match exact: asking for "Update" takes "a.Update" but not
    // "a.LateUpdate" or "a.FixedUpdate".
    static std::vector<std::string> only(const std::string& callback) {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.ends_with("." + callback)) out.push_back(j);
        return out;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
    build([&] { recorder(GameObject::create("a"), "a"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    step();
    // 1/60 s holds no whole fixed step of 0.02 s yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    step();
    // Two frames make about 0.033 s, which holds one fixed step of 0.02 s. FixedUpdate comes ahead
    // of Update, and Start is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderSortsAwakeStartAndUpdate) {
    build([&] {
        GameObject& o = GameObject::create("o");
        // Added in the order 10, -5, 0, so neither the order of adding nor its reverse would give
        // the expected early, plain, late.
        recorder(o, "late", 10);
        recorder(o, "early", -5);
        recorder(o, "plain", 0);
    });
    step();
    std::vector<std::string> expectAwake{"early.Awake", "plain.Awake", "late.Awake"};
    EXPECT_EQ(only("Awake"), expectAwake);
    EXPECT_EQ(only("Start"), (std::vector<std::string>{"early.Start", "plain.Start", "late.Start"}));
    EXPECT_EQ(only("Update"), (std::vector<std::string>{"early.Update", "plain.Update", "late.Update"}));
}

TEST_F(LifecycleTest, FieldsSetInsideABuildAreSeenByAwake) {
    std::string seen;
    build([&] {
        auto& r = GameObject::create("o").AddComponent<Reader>();
        // Both fields are set after AddComponent has returned; were Awake to run inside that call,
        // it would write through a null pointer.
        r.out = &seen;
        r.value = "authored";
    });
    EXPECT_EQ(seen, "authored");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* o = nullptr;
    build([&] {
        o = &GameObject::create("o");
        // Switched off before the component is added, so the end of the build gives it neither
        // Awake nor OnEnable.
        o->SetActive(false);
        recorder(*o, "a");
    });
    step();
    EXPECT_TRUE(journal.empty());
    // Both callbacks arrive inside SetActive itself; no frame is stepped before the check.
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(only("Awake").size(), 1u);
    EXPECT_EQ(only("OnEnable").size(), 2u);
    EXPECT_EQ(only("OnDisable").size(), 1u);
}

TEST_F(LifecycleTest, ParentDeactivationReachesOnlyActiveDescendants) {
    GameObject *parent = nullptr, *child = nullptr, *hidden = nullptr;
    build([&] {
        parent = &GameObject::create("p");
        child = &GameObject::create("c", parent);
        hidden = &GameObject::create("h", parent);
        recorder(*child, "c");
        recorder(*hidden, "h");
        // The child's own switch is now off, so the parent going off and on again must leave it
        // silent.
        hidden->SetActive(false);
    });
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the effective state follows the parent. The child keeps its own flag, which is what
    // brings it back when the parent returns.
    EXPECT_TRUE(child->activeSelf());
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedAndStartWaitsForEnable) {
    Recorder* r = nullptr;
    build([&] {
        r = &recorder(GameObject::create("o"), "a");
        r->setEnabled(false);
    });
    step(3);
    // Disabling holds back OnEnable, Start and the updates, but not Awake, which depends on the
    // object being active.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    r->setEnabled(true);
    step();
    EXPECT_EQ(only("Start").size(), 1u);
    EXPECT_EQ(only("Update").size(), 1u);
}

TEST_F(LifecycleTest, OnlyComponentsWithPerFrameWorkAreVisited) {
    build([&] {
        for (int i = 0; i < 10; ++i) GameObject::create("q").AddComponent<Quiet>();
        recorder(GameObject::create("r"), "r");
    });
    step();
    // Eleven components exist, but only the Recorder overrides per-frame callbacks.
    EXPECT_EQ(Engine::updatingComponentCount(), 1u);
}

// A copy made by Instantiate (a fire's flames, a treat laid on the trail) runs every callback its
// original runs.
TEST_F(LifecycleTest, AnInstantiatedCopyGetsThePerFrameCallsOfItsOriginal) {
    GameObject* original = nullptr;
    build([&] {
        original = &GameObject::create("original");
        recorder(*original, "copy");
        original->AddComponent<Quiet>();
    });
    step();
    // With the original off, only the copy's calls are counted below. The copy is then switched on
    // explicitly.
    original->SetActive(false);
    Instantiate(*original, Vec3{1, 0, 0}, Quat::identity()).SetActive(true);
    // Drops the lines of the original's first frame and the copy's Awake and OnEnable, leaving
    // only the two frames that follow.
    journal.clear();
    step();
    step();
    EXPECT_EQ(only("Update").size(), 2u);
    EXPECT_EQ(only("LateUpdate").size(), 2u);
    EXPECT_EQ(only("FixedUpdate").size(), 1u);
    EXPECT_EQ(Engine::updatingComponentCount(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Killer* killer = nullptr;
    Ref<GameObject> victim;
    Ref<GameObject> child;
    build([&] {
        GameObject& v = GameObject::create("victim");
        // Order 10 puts the victim's Update after those of lower order, so it shows that an object
        // already marked for destruction still finishes its frame.
        recorder(v, "v", 10);
        child = &GameObject::create("child", &v);
        victim = &v;
        killer = &GameObject::create("killer").AddComponent<Killer>();
    });
    // The killer has no victim yet and does nothing; this frame gets every Start out of the way,
    // so the journal checked later holds none.
    step();
    killer->victim = victim;
    journal.clear();
    step();
    EXPECT_TRUE(killer->stillFound);
    EXPECT_FALSE(victim);
    // Children go with their parent, at the same end of frame.
    EXPECT_FALSE(child);
    // The victim still ran its own Update and LateUpdate of that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.FixedUpdate", "v.Update", "v.LateUpdate", "v.OnDisable",
                                                 "v.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Recorder* r = nullptr;
    GameObject* o = nullptr;
    build([&] {
        o = &GameObject::create("o");
        r = &recorder(*o, "a");
    });
    // The raw pointer must not be used once the frame has ended; the Ref turns empty instead,
    // which makes the destruction observable.
    Ref<Recorder> ref(r);
    Destroy(*r);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("o"), o);
}

TEST_F(LifecycleTest, FindsByNameTagAndTypeSkipInactiveObjects) {
    build([&] {
        GameObject& a = GameObject::create("cat");
        a.setTag("Player");
        a.AddComponent<Quiet>();
        GameObject& b = GameObject::create("dog");
        b.setTag("Enemy");
        b.AddComponent<Quiet>();
        GameObject& c = GameObject::create("rat");
        c.setTag("Enemy");
        c.SetActive(false);
    });
    ASSERT_NE(GameObject::Find("cat"), nullptr);
    EXPECT_EQ(GameObject::Find("rat"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name(), "cat");
    // Two objects carry this tag, but the rat is inactive and is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Quiet>()->name(), "cat");
    EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 2u);
    GameObject::Find("cat")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Quiet>()->name(), "dog");
    // Passing true includes inactive objects, so the cat is found ahead of the dog again.
    EXPECT_EQ(FindObjectOfType<Quiet>(true)->name(), "cat");
}

TEST_F(LifecycleTest, ChildComponentsAreFoundDepthFirst) {
    GameObject* root = nullptr;
    build([&] {
        root = &GameObject::create("root");
        GameObject& a = GameObject::create("a", root);
        GameObject::create("a1", &a).AddComponent<Quiet>();
        GameObject::create("b", root).AddComponent<Quiet>();
    });
    // The object a1 lies deeper than b but under the first child, so a depth-first search meets it
    // first; a search level by level would return b.
    EXPECT_EQ(root->GetComponentInChildren<Quiet>()->name(), "a1");
    EXPECT_EQ(root->GetComponentsInChildren<Quiet>().size(), 2u);
    // The path is relative to root, one child name per segment. A segment that matches nothing
    // gives null.
    EXPECT_EQ(root->transform().Find("a/a1")->name(), "a1");
    EXPECT_EQ(root->transform().Find("a/zz"), nullptr);
}

}  // namespace

// Objects still alive when the program ends go with the engine's state; under AddressSanitizer
// their handles were once released into a table that had already been destroyed.
TEST(ObjectDeathTest, ObjectsAliveWhenTheProgramEndsEndCleanly) {
    // The block runs in a child process, where std::exit destroys static objects while the
    // survivor still exists. A crash during that teardown would change the exit code and fail the
    // test; the empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            GameObject::create("survivor").AddComponent<Recorder>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
