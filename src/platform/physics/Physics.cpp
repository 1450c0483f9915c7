/*
 * Answers game code's queries by asking the world of the one PhysicsScene and turning the body ids
 * it returns into colliders, leaving out bodies that have none.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/internal/PhysicsScene.h"

namespace wl {

namespace {
constexpr float kFarAway = 1e6f;  // "unlimited" ray length, far beyond any scene
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsScene& scene = PhysicsScene::get();
    // The default maxDistance is infinity; the minimum keeps the ray's length finite.
    auto found = scene.world().raycast(origin, direction, std::min(maxDistance, kFarAway),
                                       static_cast<std::uint32_t>(layerMask));
    if (!found) return false;
    Collider* collider = scene.colliderOf(found->body);
    // hit is written only on success; on a miss, or on a body without a collider such as a point
    // body, the caller's value stays as it was.
    if (!collider) return false;
    hit = {collider, found->point, found->normal, found->distance};
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, int layerMask) {
    PhysicsScene& scene = PhysicsScene::get();
    std::vector<Collider*> found;
    for (BodyId id : scene.world().overlapSphere(centre, radius, static_cast<std::uint32_t>(layerMask)))
        if (Collider* c = scene.colliderOf(id)) found.push_back(c);
    return found;
}

Vec3 Physics::gravity() { return PhysicsScene::get().world().gravity(); }
void Physics::setGravity(Vec3 g) { PhysicsScene::get().world().setGravity(g); }

}  // namespace wl
