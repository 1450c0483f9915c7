#pragma once
// Draws the scene's shapes, lit by its lights, through the camera that shows the world.
// Platform sources only; needs a current OpenGL 3.3 context.
#include <map>
#include <memory>

#include "platform/window/internal/GlProgram.h"
#include "platform/core/GameObject.h"

namespace wl {
class Camera;
}

namespace wl::gl {

class WorldPainter {
public:
    WorldPainter();
    // Into the current viewport, whose width over height is `aspect`. Without a camera the
    // viewport is only cleared.
    void draw(float aspect);

    // The camera whose picture fills the screen: of the enabled cameras on active objects, the
    // one drawn last (highest depth; among equals, the main camera, else the first made).
    static Camera* showingCamera();

private:
    struct Piece;
    void drawPieces(const std::vector<Piece>& pieces, bool transparent);

    Program program_;
    std::map<PrimitiveShape, std::unique_ptr<MeshBuffers>> meshes_;
};

}  // namespace wl::gl
