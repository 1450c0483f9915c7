#pragma once
// The mesh an object's renderer draws: one from the asset list, or one built at run time.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"
#include "platform/core/Registry.h"

namespace wl {

class MeshFilter final : public Component {
    WL_COMPONENT(MeshFilter)
public:
    AssetRef<Mesh> sharedMesh;
    template <class V>
    void visit(V& v) {
        FIELD(sharedMesh);
    }

    // The mesh drawn, or null when there is none.
    const Mesh* mesh() const { return sharedMesh.get(); }
    // Draws a mesh built at run time from now on.
    void setMesh(Mesh built) { sharedMesh = AssetRef<Mesh>(std::make_shared<const Mesh>(std::move(built))); }
};

}  // namespace wl
