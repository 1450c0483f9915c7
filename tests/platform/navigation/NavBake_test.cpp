/*
 * Checks that a navigation mesh written to disk comes back usable, and that a scene load takes the
 * stored one only while it matches the colliders. The first tests build a mesh from triangles,
 * write its tile with a digest of the input, then read it back or spoil the bytes. The scene tests
 * load a registered scene, bake it and load it again with the floor or the bake file changed, and
 * ask where the mesh came from.
 */
#include "platform/navigation/NavBake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/store/ScratchDir.h"
#include "support/TriangleSoup.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::testing_support::ScratchDir;
using wl::testing_support::readBytes;
using wl::testing_support::writeBytes;

namespace {

// Runs corner to corner through the origin, so a box standing there forces a bend for two meshes
// to agree on.
NavMesh::Path pathAcross(const NavMesh& mesh) { return mesh.findPath({-4, 0, -4}, {4, 0, 4}); }

TEST(NavBakeFile, ATileReadBackFromItsBakeAnswersPathsAsTheBuiltMeshDoes) {
    test::TriangleSoup yard;
    yard.addFloor(0, 0, 10, 10).addBox({-1, 0, -1}, {1, 2, 1});
    NavMesh built;
    ASSERT_TRUE(built.build(yard.vertices, yard.indices));
    ScratchDir dir;
    const std::uint64_t digest = NavBake::digestOf(yard.vertices, yard.indices, {});
    ASSERT_TRUE(NavBake::write(dir.file("Yard.navmesh"), {digest, built.tile()}));

    auto stored = NavBake::read(dir.file("Yard.navmesh"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->digest, digest);
    NavMesh loaded;
    ASSERT_TRUE(loaded.load(stored->tile));
    EXPECT_EQ(pathAcross(loaded).corners, pathAcross(built).corners);
    EXPECT_TRUE(pathAcross(loaded).complete);
}

TEST(NavBakeFile, ChangedCollidersOrSettingsGiveAnotherDigest) {
    test::TriangleSoup a, b;
    a.addFloor(0, 0, 10, 10);
    b.addFloor(0, 0, 10, 10.5f);
    NavBuildSettings wider;
    wider.agentRadius = 0.5f;
    const auto digest = NavBake::digestOf(a.vertices, a.indices, {});
    EXPECT_EQ(digest, NavBake::digestOf(a.vertices, a.indices, {}));
    EXPECT_NE(digest, NavBake::digestOf(b.vertices, b.indices, {}));
    EXPECT_NE(digest, NavBake::digestOf(a.vertices, a.indices, wider));
}

TEST(NavBakeFile, DamagedFilesReadAsNoBake) {
    test::TriangleSoup yard;
    yard.addFloor(0, 0, 10, 10);
    NavMesh built;
    ASSERT_TRUE(built.build(yard.vertices, yard.indices));
    ScratchDir dir;
    const std::string path = dir.file("Yard.navmesh");
    // Reading takes no colliders and so cannot compare the digest with them; 1 serves here as well
    // as a real one.
    ASSERT_TRUE(NavBake::write(path, {1, built.tile()}));
    const std::string whole = readBytes(path);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    // Flipping one bit leaves the length as it was, so a size check alone cannot catch this case.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    std::string otherMagic = whole;
    otherMagic[0] = 'X';
    const Case cases[] = {
        {"empty", ""},
        {"header cut short", whole.substr(0, 12)},
        {"tile cut short", whole.substr(0, whole.size() - 5)},
        {"one byte of the tile changed", flipped},
        {"another kind of file", otherMagic},
        {"longer than its header says", whole + "extra"},
    };
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_FALSE(NavBake::read(path)) << c.what;
    }
    EXPECT_FALSE(NavBake::read(dir.file("missing.navmesh")));
}

// A scene built in code with a floor of the given width, as a scene file would place it.
class NavBakeScene : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Navigation::setBakeDirectory(dir.path());
        // The builder reads floorWidth at load time, so a test that changes the field gets another
        // scene without registering again.
        SceneManager::registerScene("Yard", [this] {
            GameObject::create("floor").AddComponent<BoxCollider>().size = {floorWidth, 0.2f, 10};
        });
    }
    void TearDown() override {
        // The registered builder holds this, so it must go before the fixture does.
        SceneManager::unregisterScene("Yard");
        WorldTest::TearDown();
    }
    Navigation::MeshOrigin load() {
        // The scene and the bake directory from SetUp have to outlast this reset, since neither is
        // set again before the load.
        ProcessState::resetAll();
        SceneManager::loadNow("Yard");
        return Navigation::meshOrigin();
    }

    ScratchDir dir;
    float floorWidth = 10;
};

TEST_F(NavBakeScene, ALoadReadsAFreshBakeAndRebuildsAStaleOne) {
    EXPECT_EQ(load().source, Navigation::MeshSource::Built);
    ASSERT_TRUE(Navigation::bakeRunningScene());
    EXPECT_TRUE(std::filesystem::exists(dir.file("Yard.navmesh")));

    const auto fresh = load();
    EXPECT_EQ(fresh.source, Navigation::MeshSource::Baked);
    EXPECT_FALSE(fresh.staleBake);
    EXPECT_FALSE(Navigation::findPath({-4, 0, 0}, {4, 0, 0}).corners.empty());

    // Moves the floor's edges from 5 to 6 m either side of the origin. The stored digest no longer
    // fits, and the path ends at 5.5 lie on ground the old floor lacked.
    floorWidth = 12;
    const auto changed = load();
    EXPECT_EQ(changed.source, Navigation::MeshSource::Built);
    EXPECT_TRUE(changed.staleBake);
    EXPECT_FALSE(Navigation::findPath({-5.5f, 0, 0}, {5.5f, 0, 0}).corners.empty());
}

TEST_F(NavBakeScene, ADamagedBakeIsRebuiltWithoutAnError) {
    load();
    ASSERT_TRUE(Navigation::bakeRunningScene());
    writeBytes(dir.file("Yard.navmesh"), "not a bake");
    EXPECT_EQ(load().source, Navigation::MeshSource::Built);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
