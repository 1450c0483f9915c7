#pragma once
// Draws the scene's shapes, lit by its lights, through the camera that shows the world, with
// the pictures their materials' textures name tiled over them, and animated models playing
// their motions (CharacterMotion.h). Platform sources only; needs a current OpenGL 3.3 context.
#include <map>
#include <memory>
#include <vector>

#include "platform/window/internal/CharacterMotion.h"
#include "platform/window/internal/GlProgram.h"
#include "platform/window/internal/PictureTextures.h"
#include "platform/core/GameObject.h"

namespace wl {
class Camera;
}

namespace wl::gl {

class WorldPainter {
public:
    explicit WorldPainter(PictureTextures& pictures);
    ~WorldPainter();
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;
    // Into the current viewport, whose width over height is `aspect`. Without a camera the
    // viewport is only cleared.
    void draw(float aspect);

    // The camera whose picture fills the screen: of the enabled cameras on active objects, the
    // one drawn last (highest depth; among equals, the main camera, else the first made).
    static Camera* showingCamera();

private:
    struct Piece;
    struct ModelMotion;
    struct FrameMotions;
    std::vector<Piece> gatherPieces(const Vec3& eye);
    const ModelMotion* motionOver(const GameObject& object, FrameMotions& frame);
    ModelMotion motionOf(const GameObject& model);
    static void restOnTheGround(std::vector<Piece>& pieces);
    void drawPieces(const std::vector<Piece>& pieces, bool transparent);

    Program program_;
    PictureTextures& pictures_;
    CharacterMotion motion_;
    GLuint tiledSampler_ = 0;
    std::map<PrimitiveShape, std::unique_ptr<MeshBuffers>> meshes_;
};

}  // namespace wl::gl
