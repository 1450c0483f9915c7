/*
 * Turns triangles into a walkable polygon mesh with Recast, packs it as one Detour tile and
 * answers path and nearest-point queries on it. Building and loading a bake meet in install(),
 * which works from tile bytes alone, so both give the same kind of mesh. Build stages report
 * failure by throwing BuildError, which build() and load() catch and turn into a stored reason,
 * one log line and false. Queries first snap their points onto the mesh, and give an empty result
 * while no mesh is installed.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace wl {
namespace {

// One tile holds the whole scene; its grid stays well within Recast's 16-bit mesh coordinates and a sane
// amount of memory (at 0.2 m cells, about 800 m a side).
constexpr int kMaxGridCellsPerSide = 4096;
// Six is also the most Detour accepts: dtCreateNavMeshData refuses polygons with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxSearchNodes = 4096;
// A longer corridor is cut here. Its last polygon is then not the goal's, so findPath reports the
// path as incomplete.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr unsigned short kWalkableFlag = 1;

// One deleter for the Recast and Detour types, chosen by overload, because each must go back
// through its own library function and not through delete.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// A failed build stage; carries the reason for the one error line.
struct BuildError {
    std::string reason;
};

// Keeps Recast's first error message so that the error line can say what went wrong inside it.
class BuildContext : public rcContext {
public:
    BuildContext() { enableTimer(false); }
    const std::string& firstError() const { return firstError_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError_.empty()) firstError_.assign(msg, static_cast<size_t>(len));
    }

private:
    std::string firstError_;
};

// A false result from "building regions" throws "building regions failed", followed by Recast's
// own message in brackets if it logged one.
void require(bool ok, const char* stage, const BuildContext& ctx) {
    if (ok) return;
    std::string reason = std::string(stage) + " failed";
    if (!ctx.firstError().empty()) reason += " (" + ctx.firstError() + ")";
    throw BuildError{reason};
}

// Takes ownership at once, so that a throw in a later stage still frees what earlier stages
// allocated.
template <class T>
RecastPtr<T> allocated(T* p) {
    if (!p) throw BuildError{"out of memory"};
    return RecastPtr<T>(p);
}

void checkInput(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s) {
    if (indices.empty()) throw BuildError{"no triangles"};
    if (indices.size() % 3 != 0)
        throw BuildError{"index count " + std::to_string(indices.size()) + " is not a multiple of 3"};
    // The later stages index the vertices without checking again, so a bad index has to stop here.
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            throw BuildError{"index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
                             " vertices"};
    }
    // Written as a negated "all good" so that a NaN setting, which fails every comparison, is
    // refused too. Radius and climb may be zero.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 && s.agentMaxClimb >= 0))
        throw BuildError{"cell sizes and agent height must be positive"};
}

using Float3 = std::array<float, 3>;

Float3 toFloat3(const Vec3& v) { return {v.x, v.y, v.z}; }

Vec3 toVec3(const float* p) { return {p[0], p[1], p[2]}; }

std::vector<float> flattened(const std::vector<Vec3>& vertices) {
    std::vector<float> flat;
    flat.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

// Whole cells from `lo` on that cover up to `hi` (moved out to the last cell's edge), so that no triangle
// is clipped; at least one for a footprint with no width (a lone wall).
int cellsCovering(float lo, float& hi, float cellSize) {
    // From 0 to 10.1 m with 0.2 m cells is 50.5, so 51 cells, and `hi` moves out to 10.2. The
    // limit is tested while the count is still a float, because a huge value would not fit the int
    // it is cast to.
    const float cells = std::max(1.0f, std::ceil((hi - lo) / cellSize));
    if (!(cells <= kMaxGridCellsPerSide))
        throw BuildError{"the scene is wider than one tile holds (" + std::to_string(kMaxGridCellsPerSide) +
                         " cells of " + std::to_string(cellSize) + " m)"};
    hi = lo + cells * cellSize;
    return static_cast<int>(cells);
}

rcConfig configFor(const std::vector<float>& vertices, const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Rounded against the agent: height and radius up, climb down, so the mesh does not promise
    // room or steps the agent lacks. A radius of 0.3 m in 0.2 m cells is 1.5 and becomes 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast counts this in cells: 12 m is 60 cells of 0.2 m.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Lone regions under 8x8 cells are dropped (narrow box tops, ledges); under 20x20 cells they merge into
    // a neighbour.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6 * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    // Must come before the two calls below, which read these bounds and push the upper ones out to
    // whole cells.
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), cfg.bmin, cfg.bmax);
    cfg.width = cellsCovering(cfg.bmin[0], cfg.bmax[0], cfg.cs);
    // The grid lies on the ground plane, so its "height" is the extent along z, not along y.
    cfg.height = cellsCovering(cfg.bmin[2], cfg.bmax[2], cfg.cs);
    return cfg;
}

// Physics triangles are double-sided, so a surface is walkable when it is flat enough facing up or down.
std::vector<unsigned char> walkableAreas(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                         float maxSlopeDegrees) {
    // The y part of a unit normal is the cosine of the slope. At a limit of 45 degrees `minUp` is
    // about 0.707: a 30 degree ramp (0.866) is walkable, a 60 degree one (0.5) is not.
    const float minUp = std::cos(maxSlopeDegrees * kDegToRad);
    std::vector<unsigned char> areas(indices.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const Vec3& a = vertices[static_cast<size_t>(indices[3 * t])];
        Vec3 normal = (vertices[static_cast<size_t>(indices[3 * t + 1])] - a)
                          .cross(vertices[static_cast<size_t>(indices[3 * t + 2])] - a)
                          .normalized();
        // The absolute value makes the winding order of the triangle irrelevant.
        if (std::fabs(normal.y) > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// The query holds a plain pointer to the mesh. Members are destroyed in reverse order, so the
// query has to stay declared after the mesh to go first.
struct BuiltMesh {
    RecastPtr<dtNavMesh> mesh;
    RecastPtr<dtNavMeshQuery> query;
};

// Voxelises the triangles and turns the walkable voxels into a polygon mesh with height detail.
std::pair<RecastPtr<rcPolyMesh>, RecastPtr<rcPolyMeshDetail>> buildPolygons(
    BuildContext& ctx, const rcConfig& cfg, const std::vector<float>& vertices, const std::vector<int>& indices,
    const std::vector<unsigned char>& areas) {
    auto solid = allocated(rcAllocHeightfield());
    require(rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "creating the heightfield", ctx);
    require(rcRasterizeTriangles(&ctx, vertices.data(), static_cast<int>(vertices.size() / 3), indices.data(),
                                 areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb),
            "rasterising the triangles", ctx);
    // These filters correct the walkable marks on the voxel spans, so they run before the compact
    // field is made from them: low obstacles become steppable, then ledge edges and spots without
    // headroom are ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    auto compact = allocated(rcAllocCompactHeightfield());
    require(rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
            "compacting the heightfield", ctx);
    // The compact field holds its own data, so the solid one is released early to keep peak memory
    // down.
    solid.reset();
    // Done before regions are formed, so the polygons end an agent radius away from walls and a
    // path can treat the agent as a point.
    require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact), "eroding by the agent radius", ctx);
    // rcBuildRegions grows its regions from this distance field and fails without it.
    require(rcBuildDistanceField(&ctx, *compact), "building the distance field", ctx);
    require(rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "building regions", ctx);

    auto contours = allocated(rcAllocContourSet());
    require(rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "tracing contours", ctx);
    auto polys = allocated(rcAllocPolyMesh());
    require(rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys), "building polygons", ctx);
    // The stages above can all succeed and still leave nothing, for instance when every surface is
    // too steep or eroded away.
    if (polys->npolys == 0) throw BuildError{"no walkable surface"};
    auto detail = allocated(rcAllocPolyMeshDetail());
    require(rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
            "building the height detail", ctx);
    return {std::move(polys), std::move(detail)};
}

// The Detour tile of a built polygon mesh, as bytes (the form a bake stores).
std::vector<unsigned char> detourTileData(rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                                          const NavBuildSettings& s) {
    // Detour's query filter passes only polygons that carry a flag it includes.
    std::fill(polys.flags, polys.flags + polys.npolys, kWalkableFlag);

    dtNavMeshCreateParams params{};
    // These pointers are borrowed: dtCreateNavMeshData copies what they refer to into one block,
    // so the polygon meshes need to live only until it returns.
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes the agent's size in metres, unlike rcConfig, which holds it in cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    // The bounding volume tree lets a box search, as in snap(), skip most polygons of the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) throw BuildError{"creating the Detour tile failed"};
    // The block comes from Detour's allocator, so it is copied out and given back with dtFree.
    std::vector<unsigned char> bytes(data, data + dataSize);
    dtFree(data);
    return bytes;
}

// Detour keeps the tile in memory of its own, freed with the mesh.
BuiltMesh loadDetourTile(const std::vector<unsigned char>& tile) {
    BuiltMesh built{allocated(dtAllocNavMesh()), allocated(dtAllocNavMeshQuery())};
    if (tile.empty()) throw BuildError{"the tile is empty"};
    // Has to come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it with dtFree.
    // The copy also matters because Detour writes its polygon links into the block, while the
    // caller's bytes must stay fit for baking.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) throw BuildError{"out of memory"};
    std::copy(tile.begin(), tile.end(), data);
    // The mesh owns the block only once init succeeds; until then it is freed here.
    if (dtStatusFailed(built.mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw BuildError{"loading the Detour tile failed"};
    }
    if (dtStatusFailed(built.query->init(built.mesh.get(), kMaxSearchNodes)))
        throw BuildError{"preparing the path query failed"};
    return built;
}

}  // namespace

// Keeps the Detour types out of the header. `tile` holds the bytes the mesh was loaded from, for
// tile() to hand out.
struct NavMesh::Impl {
    BuiltMesh built;
    std::vector<unsigned char> tile;
    dtQueryFilter filter;

    // The polygon under or nearest `p` within the search box and the point on it; ref 0 when there is none.
    struct Snapped {
        dtPolyRef ref = 0;
        Float3 point{};
    };
    // Finding no polygon in the box is a success for Detour with ref 0, and a failed search is
    // mapped to the same value, so callers test `ref` alone.
    Snapped snap(Vec3 p, Vec3 extents) const {
        Snapped s;
        const Float3 center = toFloat3(p), halfExtents = toFloat3(extents);
        if (dtStatusFailed(built.query->findNearestPoly(center.data(), halfExtents.data(), &filter, &s.ref,
                                                        s.point.data())))
            s.ref = 0;
        return s;
    }
};

// Defaulted here and not in the header, because destroying or replacing the unique_ptr needs the
// complete Impl.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// Drops the old mesh before checking the input, so a failed build leaves no mesh rather than the
// previous one.
bool NavMesh::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s) {
    clear();
    try {
        checkInput(vertices, indices, s);
        BuildContext ctx;
        const std::vector<float> flat = flattened(vertices);
        const rcConfig cfg = configFor(flat, s);
        auto [polys, detail] =
            buildPolygons(ctx, cfg, flat, indices, walkableAreas(vertices, indices, s.agentMaxSlopeDegrees));
        install(detourTileData(*polys, *detail, s));
        return true;
    } catch (const BuildError& e) {
        failure_ = e.reason;
        Debug::LogError("NavMesh: cannot build the navigation mesh: " + e.reason);
        return false;
    }
}

bool NavMesh::load(const std::vector<unsigned char>& tile) {
    clear();
    try {
        install(tile);
        return true;
    } catch (const BuildError& e) {
        failure_ = e.reason;
        Debug::LogError("NavMesh: cannot read the baked navigation mesh: " + e.reason);
        return false;
    }
}

// Works on a local Impl and assigns it last, so a throw on the way leaves no half-made mesh
// behind.
void NavMesh::install(std::vector<unsigned char> tile) {
    auto impl = std::make_unique<Impl>();
    impl->built = loadDetourTile(tile);
    // Moved only after loadDetourTile has read it.
    impl->tile = std::move(tile);
    // Must match the flag detourTileData puts on the polygons, or queries find nothing.
    impl->filter.setIncludeFlags(kWalkableFlag);
    impl_ = std::move(impl);
}

// The reference is good until the next build, load or clear; without a mesh it refers to a shared
// empty vector.
const std::vector<unsigned char>& NavMesh::tile() const {
    static const std::vector<unsigned char> none;
    return impl_ ? impl_->tile : none;
}

bool NavMesh::ready() const { return impl_ != nullptr; }

// Also wipes the failure text, so read failure() before clearing.
void NavMesh::clear() {
    impl_.reset();
    failure_.clear();
}

// Works in two steps: Detour first finds a corridor of adjoining polygons from start to end, then
// the corridor is pulled tight into corner points.
NavMesh::Path NavMesh::findPath(Vec3 from, Vec3 to) const {
    Path path;
    if (!impl_) return path;
    const Impl::Snapped start = impl_->snap(from, kDefaultSearchExtents);
    const Impl::Snapped end = impl_->snap(to, kDefaultSearchExtents);
    if (!start.ref || !end.ref) return path;

    // The query keeps its search nodes inside itself, so one mesh serves one search at a time
    // although this method is const.
    const dtNavMeshQuery& query = *impl_->built.query;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus corridor = query.findPath(start.ref, end.ref, start.point.data(), end.point.data(),
                                             &impl_->filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(corridor) || polyCount == 0) return path;
    // The last polygon is compared as well, because a corridor cut off by the array size does not
    // end at the goal.
    const bool complete = !dtStatusDetail(corridor, DT_PARTIAL_RESULT) && polys[polyCount - 1] == end.ref;
    Float3 endPos = end.point;
    // A partial corridor ends in the polygon nearest the goal: stop at its point nearest the goal.
    if (!complete) {
        Float3 reachable;
        if (dtStatusFailed(query.closestPointOnPoly(polys[polyCount - 1], endPos.data(), reachable.data(), nullptr)))
            return path;
        endPos = reachable;
    }

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // `endPos` must lie in the last polygon of the corridor, which is why a partial path had its
    // end moved above.
    const dtStatus straight = query.findStraightPath(start.point.data(), endPos.data(), polys, polyCount, corners,
                                                     nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight)) return path;
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(toVec3(&corners[3 * i]));
    // A path with more than 256 corners keeps the first ones and counts as incomplete, even if its
    // corridor reached the goal.
    path.complete = complete && !dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    return path;
}

std::optional<Vec3> NavMesh::closestPoint(Vec3 p, Vec3 searchExtents) const {
    if (!impl_) return std::nullopt;
    const Impl::Snapped snapped = impl_->snap(p, searchExtents);
    if (!snapped.ref) return std::nullopt;
    return toVec3(snapped.point.data());
}

}  // namespace wl
