#include <benchmark/benchmark.h>

#include "Interleaved.h"

#include "platform/navigation/NavMesh.h"
#include "support/TriangleSoup.h"

namespace {

using wl::Vec3;
using wl::test::TriangleSoup;

// A 60x60 m floor crossed by four rows of three 2 m high walls; the gaps of neighbouring rows are
// staggered, so a path from one corner to the other winds through every row.
TriangleSoup walledYard() {
    struct Span {
        float from, to;
    };
    const Span evenRow[] = {{-30, -12}, {-10, 8}, {10, 24}};
    const Span oddRow[] = {{-24, -10}, {-8, 10}, {12, 30}};
    const float rowZ[] = {-18, -6, 6, 18};
    TriangleSoup soup;
    soup.addFloor(0, 0, 60, 60);
    for (int row = 0; row < 4; ++row) {
        for (const Span& s : row % 2 == 0 ? evenRow : oddRow)
            soup.addBox({s.from, 0, rowZ[row] - 0.25f}, {s.to, 2, rowZ[row] + 0.25f});
    }
    return soup;
}

void BM_NavMeshPathAcrossWalledYard(benchmark::State& state) {
    const TriangleSoup yard = walledYard();
    wl::NavMesh mesh;
    if (!mesh.build(yard.vertices, yard.indices)) {
        state.SkipWithError("the navigation mesh did not build");
        return;
    }
    const Vec3 from{-28, 0, -28}, to{28, 0, 28};
    if (!mesh.findPath(from, to).complete) {
        state.SkipWithError("no path through the yard");
        return;
    }
    size_t corners = 0;
    for (auto _ : state) {
        wl::NavMesh::Path path = mesh.findPath(from, to);
        corners = path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavMeshPathAcrossWalledYard)->Apply(wl::bench::withSpread);

}  // namespace
