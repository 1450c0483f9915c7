/*
 * Builds navigation meshes from small triangle scenes and checks the paths and nearest points they
 * answer with. The fixture holds one mesh that build() refills, so a test can run several scenes
 * through the same object, and it captures the log so that tests can demand silence or exactly one
 * error. Positions are compared with a tolerance, since the mesh follows voxels and not the exact
 * triangles.
 */
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "support/TriangleSoup.h"

using namespace wl;
using wl::test::TriangleSoup;

namespace {

// Voxels round the mesh edges and heights by about a cell.
constexpr float kTolerance = 0.25f;

// Where the mesh ends before a floor edge at `edge` (toward +x): at least one agent radius in, at most
// the radius rounded out to whole cells plus the edge cell itself.
void expectKeptInsideEdge(float x, float edge) {
    // Takes the default settings, so it fits only meshes built without settings of their own, as
    // the fixture's build() makes them.
    const NavBuildSettings s;
    EXPECT_LE(x, edge - s.agentRadius + 0.01f);
    EXPECT_GE(x, edge - s.agentRadius - 2 * s.cellSize - 0.01f);
}

struct Rect {
    float minX, minZ, maxX, maxZ;
};

// Whether the ground projection of segment a-b passes through the rectangle (slab clipping).
bool crosses(Vec3 a, Vec3 b, const Rect& r) {
    // t0..t1 is the stretch of the segment, as fractions of its length, that lies inside the slabs
    // seen so far. From (-5, -6) to (5, -6) against x -0.1..0.1, z -10..-1, the x slab leaves
    // 0.49..0.51 and the z slab holds throughout, so they cross. Touching an edge counts too,
    // because only t0 > t1 rejects.
    float t0 = 0, t1 = 1;
    const float start[2] = {a.x, a.z}, delta[2] = {b.x - a.x, b.z - a.z};
    const float lo[2] = {r.minX, r.minZ}, hi[2] = {r.maxX, r.maxZ};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this slab: dividing by delta would blow up, and the segment is either inside
        // all along or never.
        if (std::abs(delta[axis]) < 1e-6f) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        float tLo = (lo[axis] - start[axis]) / delta[axis], tHi = (hi[axis] - start[axis]) / delta[axis];
        if (tLo > tHi) std::swap(tLo, tHi);
        t0 = std::max(t0, tLo);
        t1 = std::min(t1, tHi);
        if (t0 > t1) return false;
    }
    return true;
}

float pathLength(const NavMesh::Path& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) length += Vec3::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// Silences the console and captures the log for the length of a test; TearDown undoes both because
// the sinks are global.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSinks::setConsole(false);
        LogSinks::setCapture(true);
        LogSinks::clearCapture();
    }
    void TearDown() override {
        LogSinks::setCapture(false);
        LogSinks::setConsole(true);
    }

    void build(const TriangleSoup& soup) { ASSERT_TRUE(mesh.build(soup.vertices, soup.indices)); }

    NavMesh mesh;
};

TEST_F(NavMeshTest, OpenFloorGivesAStraightPathWhicheverWayItFaces) {
    const Vec3 a{-8, 0, 8}, b{8, 0, -8}, c{8, 0, 8}, d{-8, 0, -8};
    struct Case {
        const char* name;
        TriangleSoup floor;
    };
    // The two quads share their corners but run round them in opposite directions, so a floor must
    // be walkable whichever way its triangles wind.
    const Case cases[] = {
        {"slab", TriangleSoup{}.addFloor(0, 0, 16, 16)},
        {"quad facing up", TriangleSoup{}.addQuad(d, a, c, b)},
        {"quad facing down", TriangleSoup{}.addQuad(d, b, c, a)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.floor);
        // Both ends hover half a metre up, yet the corners must come back at floor height.
        NavMesh::Path path = mesh.findPath({-5, 0.5f, -3}, {6, 0.5f, 4});
        ASSERT_EQ(path.corners.size(), 2u);
        EXPECT_TRUE(path.complete);
        EXPECT_TRUE(approximately(path.corners.front(), {-5, 0, -3}, kTolerance));
        EXPECT_TRUE(approximately(path.corners.back(), {6, 0, 4}, kTolerance));
    }
    EXPECT_TRUE(LogSinks::captured().empty());
}

TEST_F(NavMeshTest, PathBendsThroughTheGapInAWall) {
    // A 2 m gap around z = 0 in a wall that runs across the floor along x = 0.
    const Rect walls[] = {{-0.1f, -10, 0.1f, -1}, {-0.1f, 1, 0.1f, 10}};
    TriangleSoup soup;
    soup.addFloor(0, 0, 20, 20);
    for (const Rect& w : walls) soup.addBox({w.minX, 0, w.minZ}, {w.maxX, 2, w.maxZ});
    build(soup);

    const Vec3 from{-5, 0, -6}, to{5, 0, -6};
    NavMesh::Path path = mesh.findPath(from, to);
    ASSERT_GT(path.corners.size(), 2u);
    EXPECT_TRUE(path.complete);
    EXPECT_TRUE(approximately(path.corners.back(), to, kTolerance));
    for (size_t i = 1; i < path.corners.size(); ++i) {
        for (const Rect& w : walls) {
            EXPECT_FALSE(crosses(path.corners[i - 1], path.corners[i], w))
                << "segment " << i << " ends at " << path.corners[i].x << "," << path.corners[i].z;
        }
    }
    // The straight line is 10 m. Even a path grazing the wall ends at z = -1 needs about 7 + 0.2 +
    // 7 = 14.2 m, so anything under 14 went through the wall.
    EXPECT_GT(pathLength(path), Vec3::distance(from, to) + 4);
}

TEST_F(NavMeshTest, UnreachableEndStopsAtTheNearestReachablePoint) {
    // The island at x 18..22 is walkable but no walk leads there from the main floor (x -5..5).
    build(TriangleSoup{}.addFloor(0, 0, 10, 10).addFloor(20, 0, 4, 4));

    NavMesh::Path path = mesh.findPath({-2, 0, 1}, {20, 0, 0});
    ASSERT_FALSE(path.corners.empty());
    EXPECT_FALSE(path.complete);
    EXPECT_TRUE(approximately(path.corners.front(), {-2, 0, 1}, kTolerance));
    // On the main floor's edge, straight toward the goal.
    expectKeptInsideEdge(path.corners.back().x, 5);
    // The end is the floor point nearest the goal, not where the direct line leaves the floor:
    // that line crosses x = 5 at z = 1 - 7/22, about 0.68, which is outside the tolerance.
    EXPECT_NEAR(path.corners.back().z, 0, kTolerance);
}

TEST_F(NavMeshTest, AgentClimbsLowStepsButNotHighBoxes) {
    struct Case {
        float height;
        bool reachable;
    };
    for (Case c : {Case{0.3f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        build(TriangleSoup{}.addFloor(0, 0, 20, 20).addBox({-2, 0, -2}, {2, c.height, 2}));
        NavMesh::Path path = mesh.findPath({-7, 0, 0}, {0, c.height, 0});
        // A box too high to climb still gives a path, but one that ends on the floor around it,
        // about 2 m or more from its centre.
        ASSERT_FALSE(path.corners.empty());
        EXPECT_EQ(path.complete, c.reachable);
        EXPECT_EQ(approximately(path.corners.back(), {0, c.height, 0}, kTolerance), c.reachable);
    }
}

TEST_F(NavMeshTest, PointsOffTheMeshGiveNoPath) {
    build(TriangleSoup{}.addFloor(0, 0, 10, 10));
    struct Case {
        const char* name;
        Vec3 from, to;
    };
    // Here one end has no mesh near it, which gives no corners at all, unlike an end on an
    // unconnected island, which gives a partial path.
    const Case cases[] = {
        {"start beside the floor", {30, 0, 0}, {0, 0, 0}},
        {"start high above the floor", {0, 10, 0}, {2, 0, 2}},
        {"end beside the floor", {0, 0, 0}, {0, 0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh::Path path = mesh.findPath(c.from, c.to);
        EXPECT_TRUE(path.corners.empty());
        EXPECT_FALSE(path.complete);
    }
}

TEST_F(NavMeshTest, ClosestPointSnapsWithinTheSearchBox) {
    build(TriangleSoup{}.addFloor(0, 0, 10, 10, 1));

    std::optional<Vec3> above = mesh.closestPoint({1, 3, 2});
    ASSERT_TRUE(above);
    EXPECT_TRUE(approximately(*above, {1, 1, 2}, kTolerance));

    std::optional<Vec3> beside = mesh.closestPoint({6, 1, 0});
    ASSERT_TRUE(beside);
    expectKeptInsideEdge(beside->x, 5);
    EXPECT_NEAR(beside->z, 0, kTolerance);

    // The floor is at height 1, so the point is 7 m above it: out of the default box's reach, but
    // within the 8 m asked for next.
    EXPECT_FALSE(mesh.closestPoint({0, 8, 0}));
    EXPECT_TRUE(mesh.closestPoint({0, 8, 0}, {1, 8, 1}));
}

TEST_F(NavMeshTest, BadInputLogsOneErrorAndDropsTheOldMesh) {
    const TriangleSoup floor = TriangleSoup{}.addFloor(0, 0, 10, 10);
    const TriangleSoup wallOnly = TriangleSoup{}.addQuad({0, 0, 0}, {0, 2, 0}, {0, 2, 4}, {0, 0, 4});
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        NavBuildSettings settings{};
    };
    // The index cases sit right at the limits: four indices leave one over after a whole triangle,
    // and vertices.size() is the first index out of range. The tiny cell size turns the 10 m floor
    // into 10,000 cells a side.
    const Case cases[] = {
        {"no triangles", {}, {}},
        {"wider than one tile", floor.vertices, floor.indices, {.cellSize = 0.001f}},
        {"vertical faces only", wallOnly.vertices, wallOnly.indices},
        {"a partial triangle", floor.vertices, {0, 1, 2, 0}},
        {"an index past the vertices", floor.vertices, {0, 1, static_cast<int>(floor.vertices.size())}},
        {"a negative index", floor.vertices, {0, -1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good mesh comes first, so that the failed build has something to drop.
        build(floor);
        LogSinks::clearCapture();

        EXPECT_FALSE(mesh.build(c.vertices, c.indices, c.settings));
        EXPECT_FALSE(mesh.ready());
        EXPECT_TRUE(mesh.findPath({0, 0, 0}, {1, 0, 1}).corners.empty());
        EXPECT_FALSE(mesh.closestPoint({0, 0, 0}));
        // Counted after the two queries, so asking an empty mesh must not log anything either.
        ASSERT_EQ(LogSinks::captured().size(), 1u);
        EXPECT_TRUE(LogSinks::captured()[0].error);
        EXPECT_EQ(LogSinks::captured()[0].text.rfind("NavMesh: ", 0), 0u) << LogSinks::captured()[0].text;
    }
}

TEST_F(NavMeshTest, ClearForgetsTheMesh) {
    build(TriangleSoup{}.addFloor(0, 0, 10, 10));
    ASSERT_TRUE(mesh.ready());
    mesh.clear();
    EXPECT_FALSE(mesh.ready());
    EXPECT_TRUE(mesh.findPath({0, 0, 0}, {1, 0, 1}).corners.empty());
}

}  // namespace
