#pragma once
// The walkable surface of a scene and path queries on it. Metres; +Y is up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace wl {

// Cell sizes are in metres; the agent's size decides where it fits (walls are kept `agentRadius` away).
struct NavBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.3f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45;
};

class NavMesh {
public:
    // Corner points of a straight path, start first.
    struct Path {
        std::vector<Vec3> corners;
        bool complete = false;
    };

    // Half-size of the box searched around a point to snap it onto the mesh.
    static constexpr Vec3 kDefaultSearchExtents{2, 4, 2};

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from world-space triangles (the static triangles given to physics: floors, walls, boxes).
    // Triangles count from either side, as they do for physics. Replaces any earlier mesh. On failure
    // (no walkable surface, bad indices, a build error) writes one error line and is not ready().
    bool build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& = {});
    // Takes a tile that an earlier build produced (a bake); false with one error line if it is unusable.
    bool load(const std::vector<unsigned char>& tile);
    // The built tile's bytes (empty when nothing is built), for baking.
    const std::vector<unsigned char>& tile() const;
    bool ready() const;
    void clear();
    // Why the last build or load failed; empty after one that succeeded.
    const std::string& failure() const { return failure_; }

    // Both points are snapped onto the mesh first. The corners run from the snapped start to the snapped
    // end; when the end cannot be reached they stop at the reachable point nearest to it and `complete`
    // is false. No corners when either point is off the mesh (or nothing is built).
    Path findPath(Vec3 from, Vec3 to) const;
    // The nearest point of the mesh within the box of half-size `searchExtents` around `p`.
    std::optional<Vec3> closestPoint(Vec3 p, Vec3 searchExtents = kDefaultSearchExtents) const;

private:
    void install(std::vector<unsigned char> tile);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string failure_;
};

}  // namespace wl
