#include "creatures/TriangleExplosion.h"

#include <string>
#include <vector>

#include "interactions/parkManager.h"
#include "platform/core/Mesh.h"
#include "platform/core/Random.h"
#include "platform/media/MeshFilter.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(TriangleExplosion);

namespace {
constexpr float kBlastRadius = 5;
constexpr int kLeastStrength = 30;
constexpr int kStrengthsPast = 50;  // strengths are drawn from 30 to 49
constexpr float kShortestLife = 0.2f;
constexpr float kLongerLifeAtMost = 0.5f;
constexpr float kBoxOutlives = 1;  // seconds from the burst to the count and the box's end

// A vertex's attribute, or zero where the mesh has none for it.
template <class T>
T attributeOf(const std::vector<T>& values, std::size_t vertex) {
    return vertex < values.size() ? values[vertex] : T{};
}

std::size_t vertexAt(const Mesh& mesh, const std::vector<int>& triangles, std::size_t entry) {
    if (entry >= triangles.size()) throw IndexOutOfRange(entry, triangles.size());
    const auto vertex = static_cast<std::size_t>(triangles[entry]);
    if (vertex >= mesh.vertices.size()) throw IndexOutOfRange(vertex, mesh.vertices.size());
    return vertex;
}
}  // namespace

// One burst per box: a second player entry before the collider is off must not count it twice.
void TriangleExplosion::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || bursting_) return;
    bursting_ = true;
    ad->Play();
    StartCoroutine(SplitMesh(true));
}

Routine TriangleExplosion::SplitMesh(bool destroy) {
    auto* filter = GetComponent<MeshFilter>();
    auto* skinned = GetComponent<SkinnedMeshRenderer>();
    if (!filter || !skinned) co_await NextFrame();
    if (auto* collider = GetComponent<Collider>()) collider->setEnabled(false);

    const Mesh empty;
    const Mesh* found = filter ? filter->mesh() : skinned ? skinned->sharedMesh.get() : nullptr;
    const Mesh& source = found ? *found : empty;
    List<AssetRef<Material>> materials;
    if (auto* renderer = GetComponent<MeshRenderer>())
        materials = renderer->sharedMaterials;
    else if (skinned)
        materials = skinned->sharedMaterials;

    for (int s = 0; s < source.subMeshCount(); ++s) {
        const std::vector<int>& triangles = source.GetTriangles(s);
        for (std::size_t i = 0; i < triangles.size(); i += 3) makePiece(source, triangles, i, s, materials);
    }
    if (auto* renderer = GetComponent<Renderer>()) renderer->setEnabled(false);

    co_await Seconds(kBoxOutlives);
    if (parkManager* park = parkManager::instance.get()) park->boxBroken();
    if (destroy) Destroy(gameObject());
}

// The triangle at `first` of a submesh's list, as an object of its own that shows from both
// sides, pushed away from near the box's centre and gone within 0.7 seconds.
void TriangleExplosion::makePiece(const Mesh& source, const std::vector<int>& triangles, std::size_t first,
                                  int submesh, const List<AssetRef<Material>>& materials) {
    Mesh piece;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const std::size_t vertex = vertexAt(source, triangles, first + corner);
        piece.vertices.push_back(source.vertices[vertex]);
        piece.normals.push_back(attributeOf(source.normals, vertex));
        piece.uv.push_back(attributeOf(source.uv, vertex));
    }
    piece.SetTriangles({0, 1, 2, 2, 1, 0}, 0);

    GameObject& object = GameObject::create("Triangle " + std::to_string(first / 3));
    object.transform().setPosition(transform().position());
    object.transform().setRotation(transform().rotation());
    auto& renderer = object.AddComponent<MeshRenderer>();
    const auto slot = static_cast<std::size_t>(submesh);
    if (slot < materials.size()) renderer.sharedMaterials = {materials[slot]};
    object.AddComponent<MeshFilter>().setMesh(std::move(piece));

    auto& body = object.AddComponent<Rigidbody>();
    const Vec3 offset{Random::Range(-0.1f, 0.1f), Random::Range(0.0f, 0.1f), Random::Range(-0.1f, 0.1f)};
    const float strength = static_cast<float>(Random::Range(kLeastStrength, kStrengthsPast));
    body.AddExplosionForce(strength, transform().position() + offset, kBlastRadius);
    Destroy(object, kShortestLife + Random::Range(0.0f, kLongerLifeAtMost));
}

}  // namespace wl
