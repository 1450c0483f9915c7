/*
 * Loads asset lists from the test data folder and checks what name lookups return afterwards,
 * along with the error lines a bad list produces. The database is reached through static calls and
 * outlives a test, so the tests begin by loading the list they need. Error lines are read back
 * from the captured log, or from a vector when the caller hands one to the load. Typed lookups go
 * through one helper that throws on a miss, which makes a missing asset fail the test by name.
 */
#include "platform/scene/AssetDatabase.h"

#include <gtest/gtest.h>

#include "platform/core/Mesh.h"
#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

std::string dataFile(const std::string& name) { return std::string(WHISKER_TEST_DATA_DIR) + "/" + name; }

// The shared pointer is gone on return, so the reference is good only while the database still
// owns the asset. Look the asset up again after another load.
template <class T>
const T& found(const std::string& name) {
    // The cast gives null for an unknown name and for an asset of another kind alike, so a
    // successful call proves both presence and kind.
    auto asset = std::dynamic_pointer_cast<const T>(AssetDatabase::find(name));
    if (!asset) throw std::runtime_error("no " + std::string(T::kTypeName) + " named " + name);
    return *asset;
}

using AssetDatabaseTest = WorldTest;

TEST_F(AssetDatabaseTest, EveryKindReadsItsKeys) {
    ASSERT_TRUE(AssetDatabase::load(dataFile("assets.json")));
    EXPECT_TRUE(errorLines().empty());

    const Texture& cat = found<Texture>("cat");
    EXPECT_EQ(cat.name, "cat");
    EXPECT_EQ(cat.width, 32);
    EXPECT_EQ(cat.height, 16);
    EXPECT_EQ(cat.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(cat.file, "pictures/cat.png");

    const Sprite& icon = found<Sprite>("catIcon");
    EXPECT_EQ(icon.texture, "cat");
    EXPECT_EQ(icon.color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(icon.size, (Vec2{32, 16}));

    EXPECT_FLOAT_EQ(found<AudioClip>("meow").length, 0.75f);
    EXPECT_EQ(found<Material>("fur").mainTexture, "cat");
    EXPECT_EQ(found<Material>("fur").color, (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(found<AnimatorController>("catMoves").states, (std::vector<std::string>{"Idle", "Walk"}));
    EXPECT_EQ(found<AnimatorController>("catMoves").parameters, (std::vector<std::string>{"speed", "jump"}));
    EXPECT_FLOAT_EQ(found<AnimationClip>("wave").length, 2.5f);
    EXPECT_TRUE(found<AnimationClip>("wave").loop);
    EXPECT_NO_THROW(found<Font>("label"));
    // A cube with separate corners per face: 6 faces of 4 corners make 24 vertices, and 6 faces of
    // 2 triangles make 36 indices.
    const Mesh& crate = found<Mesh>("crate");
    EXPECT_EQ(crate.vertices.size(), 24u);
    EXPECT_EQ(crate.normals.size(), 24u);
    EXPECT_EQ(crate.uv.size(), 24u);
    ASSERT_EQ(crate.subMeshCount(), 1);
    EXPECT_EQ(crate.GetTriangles(0).size(), 36u);
    EXPECT_EQ(AssetDatabase::find("nothing"), nullptr);
}

TEST_F(AssetDatabaseTest, ALoadReplacesTheWholeList) {
    AssetDatabase::load(dataFile("assets.json"));
    // This load reports errors, yet its list still takes over from the first one, path included.
    AssetDatabase::load(dataFile("assets/broken.json"));
    EXPECT_EQ(AssetDatabase::find("cat"), nullptr);
    EXPECT_NE(AssetDatabase::find("fine"), nullptr);
    EXPECT_EQ(AssetDatabase::path(), dataFile("assets/broken.json"));
}

// What the game retextures lasts for the process; a new launch sees the authored material.
TEST_F(AssetDatabaseTest, ARetexturedMaterialIsAuthoredAgainInANewProcess) {
    AssetDatabase::load(dataFile("assets.json"));
    // The write goes through a const reference to the shared asset, so the next lookup sees it.
    found<Material>("fur").mainTexture = "stripes";
    EXPECT_EQ(found<Material>("fur").mainTexture, "stripes");
    // Stands in for a new launch. Nothing is loaded afterwards, so the list itself must survive
    // the reset while the changed texture does not.
    ProcessState::resetAll();
    EXPECT_EQ(found<Material>("fur").mainTexture, "cat");
}

TEST_F(AssetDatabaseTest, EachBadEntryIsOneLineAndTheRestLoads) {
    const std::string file = dataFile("assets/broken.json");
    EXPECT_FALSE(AssetDatabase::load(file));
    // In the order of the file; texture names are checked once every entry is in.
    const char* expected[] = {
        "asset #1: no \"name\"",
        "asset \"noKind\": no \"kind\"",
        "asset \"odd\": unknown kind \"spirte\" (known: texture, sprite, audio, material, animator, animation, font, mesh)",
        "asset \"tinted\": unknown key \"colour\"",
        "asset \"long\": length: expected a number, found a string",
        "asset \"moves\": states: expected a list of strings, found an array",
        "asset \"big\": size: expected [x, y], found an array",
        "asset \"long\": the name is used by an earlier asset",
        "asset #9: expected an object, found a string",
        "asset \"blob\": unknown primitive \"sphere\" (known: cube)",
        "asset \"pictured\": \"meow\" is not a texture of the list",
    };
    std::vector<std::string> lines;
    for (const char* line : expected) lines.push_back(file + ": " + line);
    EXPECT_EQ(errorLines(), lines);

    // Without a usable kind there is nothing to build, whereas an unknown key or a bad value costs
    // a line but keeps the asset.
    EXPECT_EQ(AssetDatabase::find("noKind"), nullptr);
    EXPECT_EQ(AssetDatabase::find("odd"), nullptr);
    // An entry with a bad value keeps the value's default; a second of the same name is left out.
    EXPECT_FLOAT_EQ(found<AudioClip>("long").length, 1.0f);
    EXPECT_TRUE(found<AnimatorController>("moves").states.empty());
    EXPECT_NO_THROW(found<Sprite>("tinted"));
    EXPECT_NO_THROW(found<Font>("fine"));
    EXPECT_TRUE(found<Mesh>("blob").vertices.empty());
}

TEST_F(AssetDatabaseTest, AnUnreadableListIsOneLineAndLeavesTheListEmpty) {
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"assets/none.json", "cannot be read"},
        {"assets/wrong-root.json", "expected {\"assets\": [...]}"},
        {"assets/malformed.json", "malformed JSON: parse error at line 2, column 1"},
    };
    for (const Case& c : cases) {
        // A good list goes in first, so that the missing "cat" below proves the failed load
        // emptied it.
        AssetDatabase::load(dataFile("assets.json"));
        clearLog();
        EXPECT_FALSE(AssetDatabase::load(dataFile(c.file))) << c.file;
        ASSERT_EQ(errorLines().size(), 1u) << c.file;
        // A search allowed to match only at position 0 is a prefix test; any parser detail after
        // the expected text is left open.
        EXPECT_EQ(errorLines()[0].rfind(dataFile(c.file) + ": " + c.error, 0), 0u) << errorLines()[0];
        EXPECT_EQ(AssetDatabase::find("cat"), nullptr) << c.file;
    }
}

TEST_F(AssetDatabaseTest, CollectedErrorsStayOutOfTheLog) {
    std::vector<std::string> errors;
    EXPECT_FALSE(AssetDatabase::load(dataFile("assets/broken.json"), errors));
    // The same eleven problems as in the expected list above.
    EXPECT_EQ(errors.size(), 11u);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
