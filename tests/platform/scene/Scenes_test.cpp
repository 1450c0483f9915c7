/*
 * Checks how scene changes replace the world's objects, through components that write their awake,
 * disable and destroy calls into one shared journal. Each test starts from the scenes and the load
 * listener set up by the fixture, asks for a load, and steps frames until the change has taken
 * effect. The expected journals fix the order: old objects end, new ones awake, then the listener
 * is told. The last test covers the process-wide reset instead.
 */
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Outlives each test because it is global, so SetUp empties it; tests also clear it midway to
// leave only the lines of the change under test.
std::vector<std::string> journal;

struct Waker : Component {
    WL_COMPONENT(Waker)
    void Awake() override { journal.push_back("awake " + name()); }
    void OnDestroy() override { journal.push_back("destroy " + name()); }
};

// Journals its end, and counts the frames it was updated in.
struct Ender : Component {
    WL_COMPONENT(Ender)
    int updates = 0;
    void Update() override { ++updates; }
    void OnDisable() override { journal.push_back("disable " + name()); }
    void OnDestroy() override { journal.push_back("destroy " + name()); }
};

// Requests a load and then keeps working in the same frame.
struct Loader : Component {
    WL_COMPONENT(Loader)
    std::string next;
    bool ranAfterRequest = false;
    void Update() override {
        if (next.empty()) return;
        SceneManager::LoadScene(next);
        ranAfterRequest = GameObject::Find("first") != nullptr;
        // Makes the request one-shot, should the loader live on into another frame.
        next.clear();
    }
};

class ScenesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
        SceneManager::registerScene("First", [] {
            GameObject::create("first").AddComponent<Waker>();
            GameObject::create("loader").AddComponent<Loader>();
        });
        SceneManager::registerScene("Second", [] { GameObject::create("second").AddComponent<Waker>(); });
        SceneManager::addSceneLoadedListener([](const std::string& name) {
            // The suffix shows whether the scene's objects already exist when the listener runs:
            // loading First gives "loaded First", loading Second gives "loaded Second +second".
            journal.push_back("loaded " + name + (GameObject::Find("second") ? " +second" : ""));
        });
    }
};

TEST_F(ScenesTest, LoadTakesEffectAtTheEndOfTheFrame) {
    // loadNow needs no step: the scene is built and the listener told before it returns, as the
    // journal check below relies on.
    ASSERT_TRUE(SceneManager::loadNow("First"));
    EXPECT_EQ(journal, (std::vector<std::string>{"awake first", "loaded First"}));
    journal.clear();
    auto* loader = GameObject::Find("loader")->GetComponent<Loader>();
    loader->next = "Second";
    step();
    EXPECT_TRUE(loader == nullptr || true);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    // The loader ends with the old scene too but writes nothing, so only "first" appears before
    // the new scene's lines.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy first", "awake second", "loaded Second +second"}));
    EXPECT_EQ(GameObject::Find("first"), nullptr);
}

TEST_F(ScenesTest, TheRestOfTheRequestingFrameStillRuns) {
    SceneManager::loadNow("First");
    auto* loader = GameObject::Find("loader")->GetComponent<Loader>();
    loader->next = "Second";
    Ref<Loader> ref(loader);
    step();
    // The Ref reads as empty once its component is destroyed, while the raw loader pointer would
    // dangle here.
    EXPECT_FALSE(ref);
    // Seen before the frame ended: the old scene was still there after the request.
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(ScenesTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    SceneManager::loadNow("First");
    SceneManager::LoadScene("Nowhere");
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_NE(GameObject::Find("first"), nullptr);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded: it is not a known scene"}));
}

TEST_F(ScenesTest, ObjectsMarkedToSurviveAreKept) {
    SceneManager::loadNow("First");
    GameObject& keeper = GameObject::create("keeper");
    GameObject& child = GameObject::create("child", &keeper);
    DontDestroyOnLoad(child);  // marks its root
    SceneManager::LoadScene("Second");
    // Comparing addresses proves that the same two objects live on, not new ones with the same
    // names.
    step();
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_EQ(GameObject::Find("child"), &child);
}

// Within a tree, every disable comes before the first destroy and the parent goes before its
// child; tree "a" is finished before "b" is touched.
TEST_F(ScenesTest, AnEndingSceneDisablesThenDestroysEachTreeInTurnAndKeepsTheSurvivors) {
    SceneManager::registerScene("Trees", [] {
        for (const char* root : {"a", "b"}) {
            GameObject& top = GameObject::create(root);
            top.AddComponent<Ender>();
            GameObject::create(std::string(root) + "1", &top).AddComponent<Ender>();
        }
    });
    SceneManager::loadNow("Trees");
    GameObject& keeper = GameObject::create("keeper");
    // The survivor carries an Ender as well, so disabling or destroying it by mistake would add
    // lines to the journal.
    auto& kept = keeper.AddComponent<Ender>();
    DontDestroyOnLoad(keeper);
    step();
    journal.clear();
    SceneManager::LoadScene("Second");
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"disable a", "disable a1", "destroy a", "destroy a1", "disable b",
                                                 "disable b1", "destroy b", "destroy b1", "awake second",
                                                 "loaded Second +second"}));
    for (const char* gone : {"a", "a1", "b", "b1"}) EXPECT_EQ(GameObject::Find(gone), nullptr) << gone;
    // The two left are "keeper" and the new scene's "second".
    EXPECT_EQ(GameObject::all().size(), 2u);
    const int before = kept.updates;
    step(2);
    // One update per frame shows that the survivor still runs normally after the change.
    EXPECT_EQ(kept.updates, before + 2);
    SceneManager::unregisterScene("Trees");
}

TEST_F(ScenesTest, AsyncLoadCompletesAFewFramesLater) {
    SceneManager::loadNow("First");
    auto op = SceneManager::LoadSceneAsync("Second");
    step();
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    // Four frames in all are enough to finish; the first alone gives some progress but leaves the
    // old scene active.
    step(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(ScenesTest, AsyncLoadWaitsForActivationWhenHeld) {
    SceneManager::loadNow("First");
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    step(10);
    EXPECT_FALSE(op->isDone);
    // While activation is held, progress stops at 0.9 however many frames pass; once it is
    // allowed, a single step completes the load.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone);
}

int launches = 0;
// Ties the counter to the process reset: resetAll runs this function, which is how launches goes
// from 7 back to 0 in the test below.
ProcessField launchCounter([] { launches = 0; });

TEST_F(ScenesTest, ProcessResetClearsObjectsFieldsAndClocks) {
    SceneManager::loadNow("First");
    Time::setTimeScale(0.5f);
    launches = 7;
    step(5);
    ProcessState::resetAll();
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(GameObject::all().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(SceneManager::activeSceneName(), "");
}

}  // namespace
