/*
 * Loads scene files, some from the test data folder and some written on the spot, and checks the
 * objects, references, lifecycle calls and error lines that result. The components defined here
 * cover the value types and kinds of reference a file can hold, and one of them journals when it
 * wakes, is enabled and starts. The base fixture empties that journal and loads the asset list
 * before a scene refers to it; two further fixtures add a scratch folder for scenes and prefabs.
 * Objects of earlier loads stay alive until the process state is reset, so tests that load
 * repeatedly either reset in between or count on finding them.
 */
#include "platform/scene/SceneFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/AssetDatabase.h"
#include "platform/core/FieldDump.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;
namespace fs = std::filesystem;

namespace {

// Shared by the waker component and the scene-loaded listener, so one list shows how their calls
// interleave. Tests compare it whole, which checks order as well as content.
std::vector<std::string> journal;

// The dump writes the number, not the name: Wild appears as 2, so reordering these values changes
// the expected text.
enum class TestSceneMood { Calm, Busy, Wild };

// A record holding a reference, used both as a plain field and as a list element, so that
// reference lookup has to reach inside nested values.
struct TestSceneRecord {
    int a = 0;
    std::string label;
    Ref<GameObject> target;
    template <class V>
    void visit(V& v) {
        // The visiting order is the order of the keys in the dump, and the member's name is the
        // key in the file. Renaming or moving a field here means changing the scene data or the
        // expected dump.
        FIELD(a);
        FIELD(label);
        FIELD(target);
    }
};

// Has a field for each plain value type the tests read. The initial values matter: tests expect
// them where a file leaves a field out or gives it a wrong value.
class TestSceneValues : public Component {
    WL_COMPONENT(TestSceneValues)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    Vec2 size;
    Vec3 offset;
    Color tint;
    TestSceneMood mood = TestSceneMood::Calm;
    List<int> numbers;
    TestSceneRecord record;
    List<TestSceneRecord> records;
    template <class V>
    void visit(V& v) {
        FIELD(flag);
        FIELD(count);
        FIELD(speed);
        FIELD(precise);
        FIELD(title);
        FIELD(size);
        FIELD(offset);
        FIELD(tint);
        FIELD(mood);
        FIELD(numbers);
        FIELD(record);
        FIELD(records);
    }
};

// An object, its transform and one of its components are all written as a reference to the
// object's id. The declared type of the field decides which of them the reference yields.
class TestSceneLinks : public Component {
    WL_COMPONENT(TestSceneLinks)
public:
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<TestSceneValues> values;
    List<Ref<GameObject>> objects;
    // Kept in the order of the file; the test data lists P1 before P0 so that a sorted result
    // would show.
    List<Ref<Transform>> points;
    AssetRef<Sprite> icon;
    AssetRef<AudioClip> sound;
    template <class V>
    void visit(V& v) {
        FIELD(object);
        FIELD(transform);
        FIELD(values);
        FIELD(objects);
        FIELD(points);
        FIELD(icon);
        FIELD(sound);
    }
};

// Journals its lifecycle, and what its reference read when it woke.
class TestSceneWaker : public Component {
    WL_COMPONENT(TestSceneWaker)
public:
    Ref<TestSceneValues> values;
    // Left out of visit, so a scene file cannot set it. It stays -1 if Awake has not run or found
    // no reference, and would be 0 if Awake ran before the other component's count was read.
    int countSeenOnAwake = -1;
    template <class V>
    void visit(V& v) {
        FIELD(values);
    }
    void Awake() override {
        journal.push_back("awake " + name());
        if (values) countSeenOnAwake = values->count;
    }
    // Called on becoming enabled, which for a component that is disabled in the file comes later
    // than Awake.
    void OnEnable() override { journal.push_back("enable " + name()); }
    void Start() override { journal.push_back("start " + name()); }
};

// Registration is what lets a scene file name these types by text; a name that is not registered
// is reported as an unknown component type.
WL_REGISTER_COMPONENT(TestSceneValues);
WL_REGISTER_COMPONENT(TestSceneLinks);
WL_REGISTER_COMPONENT(TestSceneWaker);

std::string dataFile(const std::string& name) { return std::string(WHISKER_TEST_DATA_DIR) + "/" + name; }
// A short name becomes a path: "values" gives scenes/values.json under the test data folder.
std::string dataScene(const std::string& name) { return dataFile("scenes/" + name + ".json"); }

// Any object by name, active or not.
GameObject& named(const std::string& name) {
    // Returns the first match. Where several objects share a name, as the two houses or the
    // objects of repeated loads do, use their place in the hierarchy or allNamed instead.
    for (GameObject* o : GameObject::all())
        if (o->name() == name) return *o;
    // Throwing rather than returning null lets callers use the result directly, and the failed
    // test then names the missing object.
    throw std::runtime_error("no object named " + name);
}

// Looks the object up by name first, so the exception tells a missing object apart from an object
// without the component.
template <class T>
T& component(const std::string& objectName) {
    T* c = named(objectName).GetComponent<T>();
    if (!c) throw std::runtime_error(objectName + " has no " + T::kTypeName);
    return *c;
}

class SceneFileTest : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the asset list has to be in before a test loads a scene,
        // because asset references such as "catIcon" are checked against it during that load.
        WorldTest::SetUp();
        journal.clear();
        AssetDatabase::load(dataFile("assets.json"));
    }
};

TEST_F(SceneFileTest, FieldsOfEveryTypeAreRead) {
    ASSERT_TRUE(SceneFile::load(dataScene("values")));
    EXPECT_TRUE(errorLines().empty());
    auto& v = component<TestSceneValues>("all");
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.count, -7);
    EXPECT_FLOAT_EQ(v.speed, 2.5f);
    // Compared as a double: a value that had passed through a float would be about 0.1000000015
    // and fail here.
    EXPECT_DOUBLE_EQ(v.precise, 0.1);
    EXPECT_EQ(v.title, "Hello");
    EXPECT_EQ(v.size, (Vec2{3, 4}));
    EXPECT_EQ(v.offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(v.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(v.mood, TestSceneMood::Wild);
    EXPECT_EQ(v.numbers, (List<int>{3, 1, 2}));
    EXPECT_EQ(v.record.a, 4);
    EXPECT_EQ(v.record.label, "inner");
    // The reference is compared by address, so it must reach the live object and not merely one
    // with equal content.
    EXPECT_EQ(v.record.target.get(), &named("defaults"));
    ASSERT_EQ(v.records.size(), 2u);
    EXPECT_EQ(v.records[0].a, 1);
    // A record that names no target holds an empty reference, and that is no error.
    EXPECT_FALSE(v.records[0].target);
    EXPECT_EQ(v.records[1].label, "two");
    EXPECT_EQ(v.records[1].target.get(), &named("all"));

    // A component without fields in the file keeps its defaults.
    auto& d = component<TestSceneValues>("defaults");
    EXPECT_EQ(d.count, 0);
    EXPECT_TRUE(d.numbers.empty());
}

TEST_F(SceneFileTest, TheDumpWritesTheAuthoredFieldsInTheFileFormat) {
    SceneFile::load(dataScene("values"));
    // References are dumped with the object's name, while a scene file uses ids. In this scene the
    // two read the same; in the links scene below, the id "door" is dumped as "Door".
    EXPECT_EQ(dumpFields(component<TestSceneValues>("all")),
              R"({"flag":true,"count":-7,"speed":2.5,"precise":0.1,"title":"Hello","size":[3.0,4.0],)"
              R"("offset":[1.0,2.0,3.0],"tint":[1.0,0.5,0.0,1.0],"mood":2,"numbers":[3,1,2],)"
              R"("record":{"a":4,"label":"inner","target":{"ref":"defaults"}},)"
              R"("records":[{"a":1,"label":"","target":null},{"a":2,"label":"two","target":{"ref":"all"}}]})");
    // The objects of the first scene are still there, so the lookup by name depends on "Hub" not
    // occurring in both.
    SceneFile::load(dataScene("links"));
    EXPECT_EQ(dumpFields(component<TestSceneLinks>("Hub")),
              R"({"object":{"ref":"Door"},"transform":{"ref":"Door"},"values":{"ref":"Door"},)"
              R"("objects":[{"ref":"Door"},{"ref":"Seven"},null],"points":[{"ref":"P1"},{"ref":"P0"}],)"
              R"("icon":{"asset":"catIcon"},"sound":{"asset":"meow"}})");
}

TEST_F(SceneFileTest, ReferencesReachObjectsTransformsComponentsAndAssets) {
    ASSERT_TRUE(SceneFile::load(dataScene("links")));
    // Holds one reference of each kind, among them one to an object further down the file. That
    // can only be resolved once the later objects exist.
    auto& links = component<TestSceneLinks>("Hub");
    GameObject& door = named("Door");
    // "door" comes after "hub" in the file.
    EXPECT_EQ(links.object.get(), &door);
    EXPECT_EQ(links.transform.get(), &door.transform());
    EXPECT_EQ(links.values.get(), door.GetComponent<TestSceneValues>());
    EXPECT_EQ(links.values->count, 3);
    ASSERT_EQ(links.objects.size(), 3u);
    EXPECT_EQ(links.objects[0].get(), &door);
    EXPECT_EQ(links.objects[1].get(), &named("Seven"));  // a numeric id
    // A null in the list keeps its place as an empty reference, which is why the size above is 3.
    EXPECT_FALSE(links.objects[2]);
    ASSERT_EQ(links.points.size(), 2u);
    EXPECT_EQ(links.points[0].get(), &named("P1").transform());
    EXPECT_EQ(links.points[1].get(), &named("P0").transform());
    // The pointers themselves are compared: the field shares the database's asset and does not
    // hold a copy.
    EXPECT_EQ(links.icon.shared(), AssetDatabase::find("catIcon"));
    EXPECT_EQ(links.sound->name, "meow");
}

TEST_F(SceneFileTest, ParentsAndLocalTransformsFollowTheFile) {
    ASSERT_TRUE(SceneFile::load(dataScene("hierarchy")));
    GameObject& base = named("Base");
    EXPECT_EQ(base.tag(), "Ground");
    EXPECT_EQ(base.layer(), 8);
    EXPECT_EQ(base.shape(), PrimitiveShape::Cube);
    EXPECT_EQ(base.color(), (Color{1, 0, 0, 0.5f}));
    // Children in file order, whether they come before their parent or after it.
    ASSERT_EQ(base.transform().childCount(), 3);
    EXPECT_EQ(base.transform().GetChild(0).name(), "A");
    EXPECT_EQ(base.transform().GetChild(1).name(), "B");
    EXPECT_EQ(base.transform().GetChild(2).name(), "C");

    Transform& a = named("A").transform();
    // The values under "A" are local to Base, and the file's numbers must come back unchanged
    // although Base is turned and scaled.
    EXPECT_TRUE(approximately(a.localPosition(), {0, 0, 1}));
    EXPECT_TRUE(approximately(a.localEulerAngles(), {0, 0, 90}));
    // Base turns +Z to +X and doubles: one unit ahead of it is two units to its right.
    EXPECT_TRUE(approximately(a.position(), {12, 0, 0}));
    // The scale of 2 comes from Base alone. The same factor turns the local offset of 1 into 2,
    // which leaves Base at x = 10 for a world position of 12.
    EXPECT_TRUE(approximately(a.lossyScale(), {2, 2, 2}));
    EXPECT_EQ(named("B").tag(), "Untagged");
    EXPECT_EQ(named("B").shape(), PrimitiveShape::None);
}

TEST_F(SceneFileTest, ObjectsWakeOnlyOnceEverythingIsSetAndOnlyWhenActive) {
    ASSERT_TRUE(SceneFile::load(dataScene("lifecycle")));
    // A disabled component wakes with its object but is not enabled; inactive objects wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake early", "enable early", "awake off"}));
    // The count of 9 comes from the file, so the fields were already read and the reference
    // resolved when Awake ran.
    EXPECT_EQ(component<TestSceneWaker>("early").countSeenOnAwake, 9);

    journal.clear();
    // Activating the parent wakes its child too, and the parent is both woken and enabled before
    // the child's turn comes.
    named("sleeper").SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"awake sleeper", "enable sleeper", "awake underSleeper",
                                                 "enable underSleeper"}));
    journal.clear();
    // This component was woken during the load, so enabling it adds an enable entry but no second
    // awake.
    component<TestSceneWaker>("off").setEnabled(true);
    step();
    // Enabling is journaled at once and the starts come with the step. They follow the order in
    // which the components were enabled, so "off" starts last although it woke before the
    // sleepers.
    EXPECT_EQ(journal, (std::vector<std::string>{"enable off", "start early", "start sleeper", "start underSleeper",
                                                 "start off"}));
}

TEST_F(SceneFileTest, PrefabsArePlacedWithPrefixedIdsTheirPoseAndOverrides) {
    ASSERT_TRUE(SceneFile::load(dataScene("village")));
    EXPECT_TRUE(errorLines().empty());
    // The scene's own manager object, which the prefab reaches with a leading slash in the id.
    GameObject& gm = named("GameManager");

    // house1: under the street, turned a quarter to the right.
    Transform& street = named("Street").transform();
    // Both placements are named "House", so the first is picked out as the street's child and the
    // second, further down, as the one without a parent.
    ASSERT_EQ(street.childCount(), 1);
    GameObject& house1 = street.GetChild(0).gameObject();
    EXPECT_EQ(house1.name(), "House");
    EXPECT_TRUE(approximately(house1.transform().localPosition(), {5, 0, -1}));
    EXPECT_TRUE(approximately(house1.transform().localEulerAngles(), {0, 90, 0}));
    ASSERT_EQ(house1.transform().childCount(), 2);
    GameObject& door1 = house1.transform().GetChild(0).gameObject();
    GameObject& bulb1 = house1.transform().GetChild(1).gameObject();
    EXPECT_EQ(door1.name(), "Door");
    EXPECT_TRUE(door1.activeSelf());
    // The prefab's own position for the door. The second house overrides it to z = 4, which must
    // not leak into this one.
    EXPECT_TRUE(approximately(door1.transform().localPosition(), {0, 0, 2}));
    EXPECT_EQ(bulb1.name(), "Bulb");
    EXPECT_TRUE(approximately(bulb1.transform().localPosition(), {0, 4, 0}));  // a prefab placed in a prefab

    // References inside a prefab stay inside its placement; "/gm" names the scene's object.
    auto& links1 = *house1.GetComponent<TestSceneLinks>();
    // Ids inside a placement get the placement's id in front, as "lid" in placement "p" becomes
    // "p.lid". That keeps the doors of two houses apart, and each house's reference finds its own.
    EXPECT_EQ(links1.object.get(), &door1);
    EXPECT_EQ(links1.values.get(), door1.GetComponent<TestSceneValues>());
    EXPECT_EQ(links1.transform.get(), &gm.transform());
    // The same holds one level down: a bulb from a prefab inside the house prefab refers to itself
    // in this placement.
    EXPECT_EQ(bulb1.GetComponent<TestSceneLinks>()->object.get(), &bulb1);

    // house2: at the scene's root, with its overrides.
    GameObject* house2 = nullptr;
    for (GameObject* o : GameObject::all())
        if (o->name() == "House" && !o->transform().parent()) house2 = o;
    // Must hold before the pointer is used below.
    ASSERT_NE(house2, nullptr);
    EXPECT_TRUE(approximately(house2->transform().localPosition(), {1, 0, 0}));
    GameObject& door2 = house2->transform().GetChild(0).gameObject();
    EXPECT_EQ(door2.name(), "BackDoor");
    EXPECT_FALSE(door2.activeSelf());
    EXPECT_TRUE(approximately(door2.transform().localPosition(), {0, 0, 4}));
    auto& values2 = *door2.GetComponent<TestSceneValues>();
    // Overrides are merged field by field: the count is replaced and the speed next to it keeps
    // the prefab's value.
    EXPECT_EQ(values2.count, 2);
    EXPECT_FLOAT_EQ(values2.speed, 1);  // not overridden
    auto& links2 = *house2->GetComponent<TestSceneLinks>();
    EXPECT_FALSE(links2.transform);              // cleared by the override
    EXPECT_EQ(links2.object.get(), &door1);      // an override's ids are the scene's
    // This field has no override of its own target, so it still leads to the door in its own
    // house, unlike the object reference above.
    EXPECT_EQ(links2.values.get(), &values2);
    GameObject& bulb2 = house2->transform().GetChild(1).gameObject();
    EXPECT_EQ(bulb2.name(), "Spare");
    EXPECT_EQ(bulb2.GetComponent<TestSceneLinks>()->object.get(), &bulb2);
}

TEST_F(SceneFileTest, LoadSceneFindsTheFileByNameInTheSceneDirectory) {
    // The scene directory is shared by the whole process, so it is saved here and put back for the
    // tests that follow.
    std::string previous = SceneManager::sceneDirectory();
    SceneManager::setSceneDirectory(dataFile("scenes"));
    // The listener captures nothing and writes to the file-wide journal, so it does not depend on
    // this test's locals staying alive.
    SceneManager::addSceneLoadedListener([](const std::string& name) { journal.push_back("loaded " + name); });
    SceneManager::LoadScene("lifecycle");
    step();
    // Restored only after the step, so the test's folder is in place whether the file is looked up
    // by the request or during the step.
    SceneManager::setSceneDirectory(previous);
    EXPECT_EQ(SceneManager::activeSceneName(), "lifecycle");
    // The listener is told last, when the objects of the new scene are already awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake early", "enable early", "awake off", "loaded lifecycle"}));
    EXPECT_TRUE(errorLines().empty());
}

// Scene files written for one test in a scratch folder, with the prefabs they place beside them.
class ScratchScenes {
public:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    ScratchScenes() : root_(fs::temp_directory_path() / ("whisker-scenefile-" + std::to_string(::getpid()))) {
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "prefabs");
    }
    // Removes the folder with everything in it, so the next test in this process starts with an
    // empty one under the same name.
    ~ScratchScenes() { fs::remove_all(root_); }

    std::string path(const std::string& relativePath) const { return (root_ / relativePath).string(); }
    // Replaces a file that is already there. The folder must exist, so relative paths start with
    // "scenes/" or "prefabs/". The stream is a temporary and closes at the end of its statement,
    // so the text is written out before the path is returned.
    std::string write(const std::string& relativePath, const std::string& text) const {
        std::ofstream(path(relativePath)) << text;
        return path(relativePath);
    }
    // The folder beside "scenes", where the loader looks for the prefabs of a scratch scene; error
    // lines quote it.
    std::string prefabFolder() const { return (root_ / "prefabs").string(); }

private:
    fs::path root_;
};

// The objects named `name`, in the order they were made.
std::vector<GameObject*> allNamed(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* o : GameObject::all())
        if (o->name() == name) found.push_back(o);
    return found;
}

// The scratch folder lives as long as the fixture object, which googletest makes anew for each
// test.
class SceneFileAgainTest : public SceneFileTest {
protected:
    ScratchScenes scratch;
};

// A scene loaded again in the same process gets objects of its own, references among them, and
// the lines of its file's problems again.
TEST_F(SceneFileAgainTest, ALoadAgainBuildsItsOwnObjectsAndReportsTheSameLines) {
    // Two problems are planted, a reference to "nowhere" and a prefab without a file, and they
    // account for the two lines expected below.
    std::string file = scratch.write("scenes/twice.json", R"({"objects": [
        {"id": "hub", "name": "Hub", "components": [{"type": "TestSceneLinks", "fields": {"object": {"ref": "door"},
            "objects": [{"ref": "door"}, {"ref": "nowhere"}]}}]},
        {"id": "door", "name": "Door"},
        {"prefab": "missing", "id": "m"}]})");
    EXPECT_FALSE(SceneFile::load(file));
    std::vector<std::string> firstLines = errorLines();
    ASSERT_EQ(firstLines.size(), 2u);
    // Without this, the lines of the first load would be counted with those of the second.
    clearLog();
    EXPECT_FALSE(SceneFile::load(file));
    EXPECT_EQ(errorLines(), firstLines);
    // Both loads' objects are alive, in the order they were made: index 0 belongs to the first
    // load and index 1 to the second. Using at() makes a missing object throw instead of reading
    // past the end.
    for (std::size_t load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        auto& links = *allNamed("Hub").at(load)->GetComponent<TestSceneLinks>();
        GameObject* door = allNamed("Door").at(load);
        EXPECT_EQ(links.object.get(), door);
        // The reference that could not be resolved still takes up its place in the list.
        ASSERT_EQ(links.objects.size(), 2u);
        EXPECT_EQ(links.objects[0].get(), door);
    }
}

// Every file of the scene is looked at again: the scene, a prefab it places, a prefab placed in
// that one, and a prefab that was missing.
TEST_F(SceneFileAgainTest, ALoadAgainSeesEveryFileThatChanged) {
    // The prefabs form a chain, room to shelf to nut, with "later" deliberately absent, so that a
    // change can be made at every level.
    std::string file = scratch.write("scenes/room.json", R"({"objects": [{"id": "r", "name": "Room"},
        {"prefab": "shelf", "id": "s"}, {"prefab": "later", "id": "l"}]})");
    scratch.write("prefabs/shelf.json", R"({"objects": [{"id": "b", "name": "Board"}, {"prefab": "nut", "id": "n"}]})");
    scratch.write("prefabs/nut.json", R"({"objects": [{"id": "n", "name": "Nut"}]})");
    EXPECT_FALSE(SceneFile::load(file));
    EXPECT_EQ(errorLines(), std::vector<std::string>{file + ": placement \"l\" (prefab \"later\"): no prefab file " +
                                                     scratch.prefabFolder() + "/later.json"});
    // The new name can only appear if the changed file was read again; a stale copy would give the
    // old one and a count of 0.
    struct Change {
        const char* file;
        const char* text;
        const char* newName;
    } changes[] = {
        {"scenes/room.json", R"({"objects": [{"id": "r", "name": "BigRoom"}, {"prefab": "shelf", "id": "s"},
            {"prefab": "later", "id": "l"}]})", "BigRoom"},
        {"prefabs/shelf.json", R"({"objects": [{"id": "b", "name": "LongBoard"}, {"prefab": "nut", "id": "n"}]})",
         "LongBoard"},
        {"prefabs/nut.json", R"({"objects": [{"id": "n", "name": "WingNut"}]})", "WingNut"},
        {"prefabs/later.json", R"({"objects": [{"id": "x", "name": "Later"}]})", "Later"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.file);
        scratch.write(change.file, change.text);
        clearLog();
        // The result is not checked, because the load keeps failing until the last change supplies
        // the missing prefab.
        SceneFile::load(file);
        // Exactly one, because the check comes right after the first load that can make this name.
        // Loads for later changes add more of them.
        EXPECT_EQ(allNamed(change.newName).size(), 1u);
    }
    // The log was cleared before the last load, so this says that the scene is free of errors once
    // "later" exists.
    EXPECT_TRUE(errorLines().empty());
    // The first load made the one "Room". The scene file is the first to change, so the four loads
    // after that make a "BigRoom" each.
    EXPECT_EQ(allNamed("Room").size(), 1u);
}

// Adds three prefabs the error cases place: "box" is sound, "crate" has a value of the wrong type,
// and "loop" places itself.
class SceneFileErrorsTest : public SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        // The lid has no name, so its id serves as the name in error lines, as in: object "lid"
        // (id "p.lid").
        scratch.write("prefabs/box.json", R"({"objects": [{"id": "lid", "components": [{"type": "TestSceneValues"}]}]})");
        scratch.write("prefabs/crate.json",
                      R"({"objects": [{"id": "lid", "components": [{"type": "TestSceneValues", "fields": {"count": "x"}}]}]})");
        scratch.write("prefabs/loop.json", R"({"objects": [{"prefab": "loop", "id": "again"}]})");
    }

    // FILE, PREFABS and ASSETS in `text` stand for the scene file, the prefab folder and the asset list.
    std::string expand(std::string text, const std::string& file) const {
        // The search resumes behind the inserted value. Starting over would never end if a path
        // contained its own token.
        for (auto [token, value] : {std::pair<std::string, std::string>{"FILE", file},
                                    {"PREFABS", scratch.prefabFolder()},
                                    {"ASSETS", AssetDatabase::path()}})
            for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        return text;
    }

    ScratchScenes scratch;
};

// The first text is one or more JSON objects without the surrounding brackets; the second is the
// whole expected line with tokens for the paths. Objects are named by name and id, or by their
// position counted from 1 when they have no id. A snippet must cause exactly one line, so it can
// hold one problem at a time.
struct BadSnippet {
    const char* objects;
    const char* error;
};

// Each snippet goes in front of a good object, which must still load.
const BadSnippet kBadSnippets[] = {
    {R"({"id": "a", "components": [{"type": "NoSuchThing"}]})",
     R"(FILE: object "a" (id "a"): unknown component type "NoSuchThing")"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"cuont": 1}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.cuont: unknown field)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"record": {"b": 1}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.record.b: unknown field)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"count": "many"}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.count: expected a whole number, found a string)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"count": 2.5}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.count: expected a whole number, found 2.5)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"count": 3000000000}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.count: expected a whole number that fits an int, found 3000000000)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"flag": 1}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.flag: expected true or false, found 1)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"offset": [1, 2]}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.offset: expected [x, y, z], found an array)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"tint": "red"}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.tint: expected [r, g, b] or [r, g, b, a], found a string)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"numbers": [1, "two"]}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.numbers[1]: expected a whole number, found a string)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"numbers": 3}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.numbers: expected a list, found 3)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"records": [{}, {"a": true}]}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.records[1].a: expected a whole number, found true)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"record": 3}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.record: expected an object of the record's fields, found 3)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "enabled": "no"}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues: enabled: expected true or false, found a string)"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"object": {"ref": "menu"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.object: no object with id "menu")"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"objects": [{"ref": "k"}, {"ref": "no"}]}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.objects[1]: no object with id "no")"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"values": {"ref": "a"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.values: object "a" (id "a") has no TestSceneValues)"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"object": {"id": "k"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.object: expected {"ref": id} or null, found an object)"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"icon": {"asset": "nothing"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.icon: no asset "nothing" in ASSETS)"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"icon": {"asset": "meow"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.icon: asset "meow" is not a Sprite)"},
    {R"({"id": "a", "components": [{"type": "TestSceneLinks", "fields": {"sound": {"ref": "k"}}}]})",
     R"(FILE: object "a" (id "a"): TestSceneLinks.sound: expected {"asset": name} or null, found an object)"},
    {R"({"id": "a", "name": "First"}, {"id": "a", "name": "Second"})",
     R"(FILE: object "Second" (id "a"): the id is used by an earlier object, "First")"},
    {R"({"id": "a", "parent": "ghost"})", R"(FILE: object "a" (id "a"): parent: no object with id "ghost")"},
    {R"({"id": "a", "parent": "b"}, {"id": "b", "parent": "a"})",
     R"(FILE: object "b" (id "b"): parent: "a" is the object itself or inside it)"},
    {R"({"name": "anonymous"})", R"(FILE: object #1: no "id")"},
    {R"({"id": [1]})", R"(FILE: object #1: id: expected an id (a non-empty string or a whole number), found an array)"},
    {R"({"id": "a", "colour": [1, 0, 0]})", R"(FILE: object "a" (id "a"): unknown key "colour")"},
    {R"({"id": "a", "shape": "cub"})",
     R"(FILE: object "a" (id "a"): shape: expected none, cube, sphere, capsule, cylinder, plane or quad, found "cub")"},
    {R"({"id": "a", "position": [0, 1]})", R"(FILE: object "a" (id "a"): position: expected [x, y, z], found an array)"},
    {R"({"id": "a", "rotation": [0, 1e39, 0]})",
     R"(FILE: object "a" (id "a"): rotation: expected [x, y, z] with numbers from -1e6 to 1e6, found 1e+39)"},
    {R"({"id": "a", "scale": [1, -2147483649, 1]})",
     R"(FILE: object "a" (id "a"): scale: expected [x, y, z] with numbers from -1e6 to 1e6, found -2147483649)"},
    {R"({"id": "a", "components": [{"type": "TestSceneValues", "fields": {"speed": 1e308}}]})",
     R"(FILE: object "a" (id "a"): TestSceneValues.speed: expected a number from -1e6 to 1e6, found 1e+308)"},
    {R"({"id": "a", "components": [{"type": "SphereCollider", "fields": {"radius": -100000}}]})",
     R"(FILE: object "a" (id "a"): SphereCollider.radius: expected a number from 0 to 1e6, found -100000)"},
    {R"({"id": "a", "components": [{"type": "SphereCollider", "fields": {"radius": 1e308}}]})",
     R"(FILE: object "a" (id "a"): SphereCollider.radius: expected a number from 0 to 1e6, found 1e+308)"},
    {R"({"id": "a", "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": -2}}]})",
     R"(FILE: object "a" (id "a"): CapsuleCollider.height: expected a number from 0 to 1e6, found -2)"},
    {R"({"id": "a", "components": [{"type": "BoxCollider", "fields": {"size": [1, -0.5, 1]}}]})",
     R"(FILE: object "a" (id "a"): BoxCollider.size: expected [x, y, z] with numbers from 0 to 1e6, found -0.5)"},
    {R"({"id": "a", "components": [{"type": "CharacterController", "fields": {"radius": -0.3}}]})",
     R"(FILE: object "a" (id "a"): CharacterController.radius: expected a number from 0 to 1e6, found -0.3)"},
    {R"({"prefab": "nowhere", "id": "p"})",
     R"(FILE: placement "p" (prefab "nowhere"): no prefab file PREFABS/nowhere.json)"},
    {R"({"prefab": "loop", "id": "p"})",
     R"(PREFABS/loop.json: placement "p.again" (prefab "loop"): the prefab would contain itself)"},
    {R"({"prefab": "crate", "id": "p"})",
     R"(PREFABS/crate.json: object "lid" (id "p.lid"): TestSceneValues.count: expected a whole number, found a string)"},
    {R"({"prefab": "box", "id": "p", "rotation": 90})",
     R"(FILE: placement "p" (prefab "box"): rotation: expected [x, y, z], found 90)"},
    {R"({"prefab": "box", "id": "p", "overrides": {"lit": {"active": false}}})",
     R"(FILE: placement "p" (prefab "box"): overrides: the prefab has no object with id "lit")"},
    {R"({"prefab": "box", "id": "p", "overrides": {"lid": {"parent": "k"}}})",
     R"(FILE: object "lid" (id "p.lid"): override: unknown key "parent")"},
    {R"({"prefab": "box", "id": "p", "overrides": {"lid": {"components": {"TestSceneLinks": {}}}}})",
     R"(FILE: object "lid" (id "p.lid"): override: the object has no TestSceneLinks)"},
    {R"({"prefab": "box", "id": "p", "overrides": {"lid": {"components": {"TestSceneValues": {"count": "x"}}}}})",
     R"(FILE: object "lid" (id "p.lid"): TestSceneValues.count: expected a whole number, found a string)"},
};

TEST_F(SceneFileErrorsTest, EachProblemIsOneLineNamingFileAndObjectAndTheRestLoads) {
    for (const BadSnippet& bad : kBadSnippets) {
        SCOPED_TRACE(bad.objects);
        // Clears away the previous snippet's objects, so the "Keeper" found below is the one from
        // this file. The asset list outlasts the reset, which the snippets with asset references
        // rely on.
        ProcessState::resetAll();
        clearLog();
        // The good object comes last, so it loads only if reading goes on past the problem. Its id
        // "k" also gives some snippets a valid object to refer to.
        std::string file = scratch.write(
            "scenes/bad.json", std::string(R"({"objects": [)") + bad.objects +
                                   R"(, {"id": "k", "name": "Keeper", "components": [{"type": "TestSceneValues",
                                      "fields": {"count": 5}}]}]})");
        EXPECT_FALSE(SceneFile::load(file));
        // The whole list is compared, so a second line caused by the same problem fails as well.
        EXPECT_EQ(errorLines(), std::vector<std::string>{expand(bad.error, file)});
        GameObject* keeper = GameObject::Find("Keeper");
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->GetComponent<TestSceneValues>()->count, 5);
    }
}

// `count` entries made by `entry(i)`, as a scene document.
template <class Entry>
std::string sceneOf(int count, Entry entry) {
    // Entries are joined with commas, none before the first: two entries give {"objects": [A,B]}.
    // The entry function has to return a std::string, because two plain character pointers cannot
    // be added.
    std::string objects;
    for (int i = 0; i < count; ++i) objects += (i ? "," : "") + entry(i);
    return "{\"objects\": [" + objects + "]}";
}

TEST_F(SceneFileErrorsTest, RunawayPrefabsAreStoppedAtABoundNamingTheFile) {
    // Thirty prefabs of thirty placements each: without a bound, thirty to the thirtieth objects.
    for (int level = 0; level < 30; ++level)
        scratch.write("prefabs/p" + std::to_string(level) + ".json", sceneOf(30, [&](int i) {
                          // Each file places the next level thirty times: p0 holds placements of
                          // p1, and so on up to p29, which places p30.
                          return "{\"id\": \"n" + std::to_string(i) + "\", \"prefab\": \"p" + std::to_string(level + 1) + "\"}";
                      }));
    // The chain ends in a real object and no prefab contains itself, so the check for loops does
    // not apply and the depth bound has to stop the load.
    scratch.write("prefabs/p30.json", sceneOf(1, [](int) { return std::string("{\"id\": \"leaf\"}"); }));
    EXPECT_FALSE(SceneFile::load(scratch.write("scenes/deep.json", sceneOf(1, [](int) {
        return std::string("{\"id\": \"top\", \"prefab\": \"p0\"}");
    }))));
    // One line in all, not one for each of the many branches that reach the bound.
    ASSERT_EQ(errorLines().size(), 1u);
    // The scene places p0 at depth 1, which puts p15 at depth 16. Its placements of p16 would be
    // the 17th level, so p15.json is the file named.
    EXPECT_NE(errorLines()[0].find("p15.json"), std::string::npos) << errorLines()[0];
    EXPECT_NE(errorLines()[0].find("prefabs nested more than 16 deep"), std::string::npos) << errorLines()[0];

    // The objects and captured lines of the deep scene go first, since both are counted again
    // below.
    ProcessState::resetAll();
    LogSinks::clearCapture();
    // Nesting is shallow here and the number of objects is the problem: 200 placements of 1000
    // objects ask for 200000, twice the bound.
    scratch.write("prefabs/block.json", sceneOf(1000, [](int i) { return "{\"id\": \"o" + std::to_string(i) + "\"}"; }));
    EXPECT_FALSE(SceneFile::load(scratch.write("scenes/wide.json", sceneOf(200, [](int i) {
        return "{\"id\": \"b" + std::to_string(i) + "\", \"prefab\": \"block\"}";
    }))));
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("block.json: the scene would hold more than 100000 objects"), std::string::npos)
        << errorLines()[0];
    // What was built before the bound was hit stays, up to exactly the limit.
    EXPECT_EQ(GameObject::all().size(), 100000u);
}

TEST_F(SceneFileErrorsTest, AWrongValueKeepsItsDefaultAndTheOtherFieldsLoad) {
    std::string file = scratch.write("scenes/bad.json", R"({"objects": [{"id": "a", "components": [
        {"type": "TestSceneValues", "fields": {"count": "many", "speed": 2, "numbers": [1, "x", 3]}}]},
        {"id": "ball", "components": [{"type": "SphereCollider", "fields": {"radius": -3, "center": [0, 1, 0]}}]}]})");
    EXPECT_FALSE(SceneFile::load(file));
    auto& values = component<TestSceneValues>("a");
    EXPECT_EQ(values.count, 0);
    EXPECT_FLOAT_EQ(values.speed, 2);
    // The bad element keeps its place with an int's default of 0, so the 3 behind it does not move
    // up.
    EXPECT_EQ(values.numbers, (List<int>{1, 0, 3}));
    auto& ball = component<SphereCollider>("ball");
    // The rejected -3 leaves the collider's default radius, and the valid center beside it is
    // still applied.
    EXPECT_FLOAT_EQ(ball.radius, 0.5f);
    EXPECT_FLOAT_EQ(ball.center.y, 1);
}

TEST_F(SceneFileErrorsTest, AnUnusableFileIsOneLineAndBuildsNothing) {
    // In the second case the text is 13 characters long, so the parser reports column 14, just
    // past its end. The last two cases are valid JSON with the wrong shape: a bare list, and an
    // object where the list should be.
    struct Case {
        const char* text;  // null: no file at all
        const char* error;
    } cases[] = {
        {nullptr, "FILE: cannot be read"},
        {R"({"objects": [)", "FILE: malformed JSON: parse error at line 1, column 14"},
        {R"([{"id": "a"}])", R"(FILE: expected {"objects": [...]})"},
        {R"({"objects": {"id": "a"}})", R"(FILE: expected {"objects": [...]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        clearLog();
        // The path for the null case is never written to, so the file does not exist. The other
        // cases overwrite one file.
        std::string file = c.text ? scratch.write("scenes/unusable.json", c.text) : scratch.path("scenes/none.json");
        EXPECT_FALSE(SceneFile::load(file));
        ASSERT_EQ(errorLines().size(), 1u);
        // Compares the start of the line only, which leaves room for the parser's own detail after
        // the position.
        EXPECT_EQ(errorLines()[0].rfind(expand(c.error, file), 0), 0u) << errorLines()[0];
        // The process state is not reset between cases, so an object built by any of them would
        // show up here.
        EXPECT_TRUE(GameObject::all().empty());
    }
}

TEST_F(SceneFileErrorsTest, KeysBesideTheObjectListAreReportedAndTheObjectsLoad) {
    std::string file = scratch.write("scenes/extra.json", R"({"objects": [{"id": "a"}], "prefabs": []})");
    // An unknown key beside the list makes the load report failure, although the objects are built
    // all the same.
    EXPECT_FALSE(SceneFile::load(file));
    EXPECT_EQ(errorLines(), std::vector<std::string>{file + ": unknown key \"prefabs\""});
    EXPECT_NO_THROW(named("a"));
}

TEST_F(SceneFileErrorsTest, CheckCollectsTheLinesWakesNothingAndLeavesNothingBehind) {
    // The waker is there to write to the journal if anything wakes it, and the misspelt field
    // gives the check one problem to find.
    std::string file = scratch.write("scenes/checked.json", R"({"objects": [
        {"id": "w", "components": [{"type": "TestSceneWaker"}, {"type": "TestSceneValues", "fields": {"cuont": 1}}]}]})");
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneFile::check(file, errors));
    EXPECT_EQ(errors, std::vector<std::string>{file + ": object \"w\" (id \"w\"): TestSceneValues.cuont: unknown field"});
    // The line went to the caller's vector and not to the log.
    EXPECT_TRUE(errorLines().empty());
    EXPECT_TRUE(journal.empty());
    // Objects the check may need for its work must be gone again when it returns.
    EXPECT_TRUE(GameObject::all().empty());
}

}  // namespace
