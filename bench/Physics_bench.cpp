/*
 * Times one physics step and a batch of 100 raycasts over the same generated world. levelWorld()
 * fills it through box() and steps it before handing it over, outside the timed loops. The step
 * benchmark keeps advancing its world, while the raycasts query one that stands still.
 */
#include <benchmark/benchmark.h>

#include "Interleaved.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

using namespace wl;

namespace {

BodyDesc box(Vec3 size, Motion motion = Motion::Static, bool trigger = false) {
    BodyDesc desc;
    desc.shape.size = size;
    desc.motion = motion;
    desc.trigger = trigger;
    return desc;
}

// A level-sized world: a floor and 299 crates in a grid (300 static boxes), 20 trigger zones and
// 5 dynamic bodies dropped into the zones, so trigger contacts are live in every step.
std::unique_ptr<PhysicsWorld> levelWorld() {
    auto world = std::make_unique<PhysicsWorld>();
    world->add(box({200, 1, 200}), {{0, -0.5f, 0}, {}});
    for (int i = 0; i < 299; ++i) {
        // Twenty crates to a row, 4 apart: crate 45 gets x = 5 * 4 - 40 = -20, z = 2 * 4 - 30 =
        // -22 and height 1.
        float x = static_cast<float>(i % 20) * 4 - 40;
        float z = static_cast<float>(i / 20) * 4 - 30;
        float height = 1 + static_cast<float>(i % 3);
        world->add(box({1, height, 1}), {{x, height / 2, z}, Quat::euler(0, static_cast<float>(i * 7), 0)});
    }
    for (int i = 0; i < 20; ++i) {
        // Midway between the crate columns and between the rows at z -30 and -26, so no crate
        // reaches into a zone.
        world->add(box({2, 2, 2}, Motion::Static, true), {{static_cast<float>(i) * 4 - 38, 1, -28}, {}});
    }
    for (int i = 0; i < 5; ++i) {
        world->add(box({0.5f, 0.5f, 0.5f}, Motion::Dynamic), {{static_cast<float>(i) * 4 - 38, 3, -28}, {}});
    }
    // 100 steps of 0.02 are 2 simulated seconds, in which the bodies drop from y 3.
    for (int i = 0; i < 100; ++i) world->step(0.02f);
    return world;
}

void BM_PhysicsStep(benchmark::State& state) {
    auto world = levelWorld();
    for (auto _ : state) {
        world->step(0.02f);
        benchmark::DoNotOptimize(world->triggerEvents().data());
    }
}
BENCHMARK(BM_PhysicsStep)->Apply(wl::bench::withSpread);

void BM_PhysicsHundredRaycasts(benchmark::State& state) {
    auto world = levelWorld();
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 100; ++i) {
        float angle = static_cast<float>(i) * 0.37f;
        // Falling 0.05 per unit travelled, a ray from 0.7 meets the floor after 14 units if no
        // crate stops it first.
        rays.push_back({{static_cast<float>(i % 10) * 6 - 30, 0.7f, static_cast<float>(i / 10) * 5 - 25},
                        {std::cos(angle), -0.05f, std::sin(angle)}});
    }
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : rays) hits += world->raycast(ray.origin, ray.direction, 50).has_value();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PhysicsHundredRaycasts)->Apply(wl::bench::withSpread);

}  // namespace
