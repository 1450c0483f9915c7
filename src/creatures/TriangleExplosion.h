#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

struct Mesh;

// A breakable box: the player's touch bursts it into its triangles, which fly apart and vanish,
// and the burst counts towards the park's box goal.
class TriangleExplosion : public Component {
    WL_COMPONENT(TriangleExplosion)
public:
    Ref<AudioSource> ad;  // the burst sound

    template <class V>
    void visit(V& v) { FIELD(ad); }

    void OnTriggerEnter(Collider& other) override;
    // Bursts the box; with `destroy` set the box itself goes a second later.
    Routine SplitMesh(bool destroy);

private:
    void makePiece(const Mesh& source, const std::vector<int>& triangles, std::size_t first, int submesh,
                   const List<AssetRef<Material>>& materials);

    bool bursting_ = false;
};

}  // namespace wl
