#pragma once
// Queries of the physics world and its settings, for game code.
#include <limits>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Ray.h"

namespace wl {

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Transform& transform() const { return collider->transform(); }
    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

namespace Physics {
constexpr int IgnoreRaycastLayer = 2;
constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Closest non-trigger collider along the ray within `maxDistance`, on the layers of `layerMask`.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, int layerMask = DefaultRaycastLayers);
Vec3 gravity();
void setGravity(Vec3 g);
}  // namespace Physics

}  // namespace wl
