/*
 * Builds body descriptions and poses in one line and gives tests a fixture whose world moves only
 * when they step it, 0.02 seconds at a time. Log output is captured for the length of a test, so
 * errors can be read back. Trigger events belong to the latest step, and the stepping helpers
 * differ in whether they return, gather or drop them.
 */
#pragma once
// Shared by the physics world's tests: body descriptions, poses and a world that steps by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace wl::physics_test {

inline constexpr float kStep = 0.02f;

// Gravity is off here but left at the descriptor's default in sphereDesc, so a dynamic box floats
// in place unless a test turns gravity on.
inline BodyDesc boxDesc(Vec3 size, Motion motion = Motion::Static, bool trigger = false, int layer = 0) {
    BodyDesc desc;
    desc.shape.size = size;
    desc.motion = motion;
    desc.trigger = trigger;
    desc.layer = layer;
    desc.useGravity = false;
    return desc;
}

inline BodyDesc sphereDesc(float radius, Motion motion = Motion::Static) {
    BodyDesc desc;
    desc.shape.kind = ShapeKind::Sphere;
    desc.shape.radius = radius;
    desc.motion = motion;
    return desc;
}

inline Pose at(Vec3 position, Quat rotation = {}) { return {position, rotation}; }

inline ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance) {
    if (Vec3::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Clearing matters because lines captured by an earlier test would otherwise be counted in
    // this one.
    void SetUp() override {
        LogSinks::setConsole(false);
        LogSinks::setCapture(true);
        LogSinks::clearCapture();
    }
    void TearDown() override { LogSinks::setCapture(false); }

    // A wide floor whose top is at y = 0.
    BodyId ground() { return world.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0})); }

    // The reference reaches into the world, so copy the events before stepping again, as
    // stepCollecting does.
    const std::vector<TriggerEvent>& stepOnce() {
        world.step(kStep);
        return world.triggerEvents();
    }

    std::vector<TriggerEvent> stepCollecting(int steps) {
        std::vector<TriggerEvent> all;
        for (int i = 0; i < steps; ++i) {
            const auto& events = stepOnce();
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    // Drops the events of the steps it runs.
    void steps(int count) {
        for (int i = 0; i < count; ++i) world.step(kStep);
    }

    PhysicsWorld world;
};

}  // namespace wl::physics_test
