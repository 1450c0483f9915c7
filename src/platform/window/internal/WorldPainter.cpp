/*
 * Clears the viewport to the sky colour, picks a camera, gathers the visible shapes as pieces,
 * sorts them far to near and draws them in two passes, opaque before see-through. The meshes are
 * uploaded once, when the painter is made; a piece then brings only its own matrices, colour and
 * picture. Played motions change the matrices of these per-frame pieces, so the scene's transforms
 * stay as they are. draw sets the program, sampler and blending that drawPieces relies on.
 */
#include "platform/window/internal/WorldPainter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/ui/Canvas.h"
#include "platform/window/internal/GlMath.h"
#include "platform/window/internal/ShapeGeometry.h"

namespace wl::gl {
namespace {

// uScale comes separately from uModel, so tiling follows the object's size and not the motion it
// plays. Where aUv runs from 0 to 1 along a unit aAlongU on an axis scaled by 6, the surface is 6
// metres long and the picture repeats 3 times before the material's tiling.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aAlongU;
layout(location = 4) in vec3 aAlongV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalTurn;
uniform vec3 uScale;
uniform vec4 uTiling;  // the material's texture scale (xy) and offset (zw)
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalTurn * aNormal;
    // Metres along the scaled surface; a picture covers two metres.
    vec2 metres = aUv * vec2(length(uScale * aAlongU), length(uScale * aAlongV));
    vUv = metres / 2.0 * uTiling.xy + uTiling.zw;
    gl_Position = uViewProjection * world;
}
)";

// Two-sided light: the side facing the eye is lit, so mirrored or open shapes still read.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform bool uPictured;
uniform sampler2D uPicture;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFogDistance;
out vec4 fragment;
void main() {
    vec3 n = normalize(vNormal);
    vec3 towardsEye = uEye - vWorld;
    if (dot(n, towardsEye) < 0.0) n = -n;
    vec4 surface = uPictured ? uColor * texture(uPicture, vUv) : uColor;
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    vec3 lit = surface.rgb * (uAmbient + uLightColor * diffuse);
    float fog = clamp(length(towardsEye) / uFogDistance, 0.0, 1.0);
    fragment = vec4(mix(lit, uSky, fog * fog * 0.6), surface.a);
}
)";

// Both the clear colour and the colour that fog mixes in, so distant shapes fade towards the
// background.
constexpr Color kSky{0.62f, 0.8f, 0.95f, 1};
constexpr Vec3 kAmbient{0.38f, 0.38f, 0.42f};
constexpr float kFogDistance = 160;
constexpr GLint kPictureUnit = 1;
// The shapes that get a mesh. drawPieces looks them up with at(), which throws for a shape missing
// here.
constexpr PrimitiveShape kShapes[] = {PrimitiveShape::Cube,     PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                      PrimitiveShape::Cylinder, PrimitiveShape::Plane,  PrimitiveShape::Quad};

// The vertex array remembers the attribute layout and the index buffer, so drawing needs to bind
// nothing else of the mesh.
std::unique_ptr<MeshBuffers> upload(const ShapeGeometry& geometry) {
    auto mesh = std::make_unique<MeshBuffers>();
    glBindVertexArray(mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(ShapeVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is a byte offset into it. The
    // indices must match the layout locations in the vertex shader.
    auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(ShapeVertex, position));
    attribute(1, 3, offsetof(ShapeVertex, normal));
    attribute(2, 2, offsetof(ShapeVertex, uv));
    attribute(3, 3, offsetof(ShapeVertex, alongU));
    attribute(4, 3, offsetof(ShapeVertex, alongV));
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
    mesh->indexCount = static_cast<GLsizei>(geometry.indices.size());
    return mesh;
}

// Alpha multiplies too: two halves give a quarter.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How an object's surface is drawn: a colour, and a picture tiled over it where its material's
// texture names a picture file.
struct Surface {
    Color color;
    // Borrowed, not owned: the texture must stay alive until drawPieces has used it.
    const Texture* texture = nullptr;
    Vec2 textureScale{1, 1}, textureOffset;
};

// A renderer shows its first material, tinted by the material's texture; an object without a
// renderer shows its own colour. Empty when a disabled renderer hides the object.
std::optional<Surface> surfaceOf(const GameObject& object) {
    Surface surface;
    surface.color = object.color();
    const Renderer* renderer = object.GetComponent<Renderer>();
    if (!renderer) return surface;
    if (!renderer->enabled()) return std::nullopt;
    if (renderer->sharedMaterials.size() == 0) return surface;
    try {
        MaterialInstance material = renderer->shownMaterial(0);
        surface.color = material.color;
        surface.textureScale = material.textureScale;
        surface.textureOffset = material.textureOffset;
        // A name that finds nothing, or an asset that is not a Texture, leaves the material's
        // colour untinted and without a picture.
        if (auto texture = std::dynamic_pointer_cast<const Texture>(AssetDatabase::find(material.mainTexture))) {
            surface.color = times(surface.color, texture->color);
            surface.texture = texture.get();
        }
    } catch (const std::exception&) {
        // An empty material slot draws the object's own colour; the game reports its own misuse.
    }
    return surface;
}

// Used to keep canvas objects out of the world; UiPainter draws canvases in screen space.
bool underCanvas(const GameObject& object) { return object.GetComponentInParent<Canvas>() != nullptr; }

// The inverse transpose of the model's upper 3x3: normals stay perpendicular under uneven scale.
std::array<float, 9> normalTurn(const Mat4& model) {
    auto a = [&model](int row, int column) { return model.at(row, column); };
    // Scale (2, 1, 1) gives the diagonal (1, 2, 2), so the normal (1, 1, 0) becomes (1, 2, 0),
    // still perpendicular to the stretched surface. Without a division, a scale of 0 on one axis
    // does no harm here.
    const float cofactors[3][3] = {
        {a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
        {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0), a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
        {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2), a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
    // The inverse transpose is the cofactor matrix over the determinant; the shader normalises,
    // so only the determinant's sign matters.
    const float determinant = a(0, 0) * cofactors[0][0] + a(0, 1) * cofactors[0][1] + a(0, 2) * cofactors[0][2];
    // Scale (-1, 1, 1) has cofactors (1, -1, -1) and determinant -1; the sign turns them into (-1,
    // 1, 1), the true inverse transpose.
    const float sign = determinant < 0 ? -1.0f : 1.0f;
    std::array<float, 9> out{};
    // Written column by column, as glUniformMatrix3fv reads it when transpose is GL_FALSE.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out[static_cast<std::size_t>(column * 3 + row)] = sign * cofactors[row][column];
    return out;
}

// The local bounds of each shape, as authored (ShapeGeometry.h).
Vec3 halfExtent(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Capsule:
        case PrimitiveShape::Cylinder: return {0.5f, 1, 0.5f};
        case PrimitiveShape::Plane: return {5, 0, 5};
        case PrimitiveShape::Quad: return {0.5f, 0.5f, 0};
        default: return {0.5f, 0.5f, 0.5f};
    }
}

// The smallest world height among the eight corners of the shape's local box; only the matrix row
// for y is needed. An unscaled capsule on its side gives its centre's height minus 0.5.
float lowestPoint(PrimitiveShape shape, const Mat4& model) {
    const Vec3 h = halfExtent(shape);
    float lowest = std::numeric_limits<float>::max();
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z})
                lowest = std::min(lowest, model.at(1, 0) * x + model.at(1, 1) * y + model.at(1, 2) * z + model.at(1, 3));
    return lowest;
}

}  // namespace

// One shape to draw this frame, with what drawPieces needs already read from its object.
struct WorldPainter::Piece {
    PrimitiveShape shape;
    Mat4 model;
    Vec3 scale;
    Surface surface;
    // From the eye to the object's own position, before any motion is applied; draw sorts by it.
    float distance;
    const GameObject* lyingModel = nullptr;  // the model lying down that this part belongs to
};

// The drawn change an animated model makes to its parts this frame, in world space.
struct WorldPainter::ModelMotion {
    const GameObject* model = nullptr;
    // Multiplied onto a part's matrix even when no motion plays, so a default Mat4 has to be the
    // identity.
    Mat4 change;
    bool lying = false;
};

// Lives for one gatherPieces call, so that the parts of a model share one motion and parents are
// not searched again.
struct WorldPainter::FrameMotions {
    // A std::map keeps its elements in place as it grows, which the pointers held in `over` depend
    // on.
    std::map<const GameObject*, ModelMotion> models;
    std::unordered_map<const GameObject*, const ModelMotion*> over;  // every object looked at
};

WorldPainter::WorldPainter(PictureTextures& pictures) : program_(kVertexShader, kFragmentShader), pictures_(pictures) {
    for (PrimitiveShape shape : kShapes) meshes_[shape] = upload(geometryOf(shape));
    // Pictures on the world repeat across a surface and stay smooth far away.
    glGenSamplers(1, &tiledSampler_);
    // A bound sampler overrides a texture's own wrapping and filtering, so the shared pictures
    // need no change for use elsewhere.
    glSamplerParameteri(tiledSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(tiledSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads mip levels, so the pictures drawn with it need them.
    glSamplerParameteri(tiledSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(tiledSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

WorldPainter::~WorldPainter() { glDeleteSamplers(1, &tiledSampler_); }

Camera* WorldPainter::showingCamera() {
    Camera* showing = nullptr;
    Camera* main = Camera::main();
    for (Camera* camera : Camera::allCameras()) {
        // A strict comparison keeps the first of equal depths, and the last clause lets the main
        // camera replace it. With depths 0, 1 and 1, the second camera wins unless the third is
        // the main one. The result is null when there are no cameras.
        if (!showing || camera->depth > showing->depth || (camera->depth == showing->depth && camera == main))
            showing = camera;
    }
    return showing;
}

// The nearest animated model the object belongs to (itself or a parent with an Animator or an
// Animation) and the motion it plays this frame; none outside every model. Each object is
// looked at once a frame.
const WorldPainter::ModelMotion* WorldPainter::motionOver(const GameObject& object, FrameMotions& frame) {
    if (auto known = frame.over.find(&object); known != frame.over.end()) return known->second;
    const ModelMotion* motion = nullptr;
    // The search stops at the first animated object going up, so a model nested in another plays
    // its own motion and not the outer one's.
    if (object.GetComponent<Animator>() || object.GetComponent<Animation>()) {
        motion = &frame.models.emplace(&object, motionOf(object)).first->second;
    } else if (const Transform* parent = object.transform().parent()) {
        motion = motionOver(parent->gameObject(), frame);
    }
    // Null is stored as well, so objects outside every model are also searched only once. The
    // recursion has stored the parents by now, and siblings stop there.
    frame.over.emplace(&object, motion);
    return motion;
}

WorldPainter::ModelMotion WorldPainter::motionOf(const GameObject& model) {
    ModelMotion motion;
    motion.model = &model;
    const CharacterMotion::Playing playing = motion_.of(model);
    if (playing.motion == Motion::None) return motion;
    const Transform& t = model.transform();
    // The pose is given in the model's own frame: the change takes a world point into that frame,
    // poses it and brings it back. For an unturned model at (5, 0, 0), the point (5, 1, 0) is
    // posed as (0, 1, 0). Scale is left out, so the pose acts on world-sized lengths.
    const Mat4 frame = translation(t.position()) * rotation(t.rotation());
    const Mat4 unframe = rotation(t.rotation().inverse()) * translation(-t.position());
    motion.change = frame * motionPose(playing.motion, playing.seconds) * unframe;
    motion.lying = playing.motion == Motion::Lying;
    return motion;
}

// Builds the frame's draw list, leaving out objects that have no shape, are inactive, lie under a
// canvas, are hidden by a disabled renderer or are fully transparent.
std::vector<WorldPainter::Piece> WorldPainter::gatherPieces(const Vec3& eye) {
    std::vector<Piece> pieces;
    FrameMotions motions;
    for (GameObject* object : GameObject::all()) {
        if (object->shape() == PrimitiveShape::None || !object->activeInHierarchy() || underCanvas(*object)) continue;
        std::optional<Surface> surface = surfaceOf(*object);
        if (!surface || surface->color.a <= 0) continue;
        const Transform& t = object->transform();
        const Vec3 scale = t.lossyScale();
        Piece piece{object->shape(), translation(t.position()) * rotation(t.rotation()) * gl::scale(scale), scale, *surface,
                    Vec3::distance(t.position(), eye)};
        if (const ModelMotion* motion = motionOver(*object, motions)) {
            // The change is in world space, so it goes on the left and acts after the part's own
            // placement.
            piece.model = motion->change * piece.model;
            if (motion->lying) piece.lyingModel = motion->model;
        }
        pieces.push_back(piece);
    }
    // Has to wait until the loop is done, since the lift depends on the lowest of all the model's
    // parts.
    restOnTheGround(pieces);
    return pieces;
}

// A model turned onto its side is lifted until its lowest part touches the ground at its feet.
void WorldPainter::restOnTheGround(std::vector<Piece>& pieces) {
    std::map<const GameObject*, float> lowest;
    for (const Piece& piece : pieces)
        if (piece.lyingModel) {
            // emplace leaves an existing entry alone, so the maximum only seeds a model's first
            // part.
            auto [at, fresh] = lowest.emplace(piece.lyingModel, std::numeric_limits<float>::max());
            at->second = std::min(at->second, lowestPoint(piece.shape, piece.model));
        }
    // Parts of one model get the same shift, so they stay together. With the feet at height 0 and
    // the lowest point at -0.3, they rise by 0.3; a lowest point above the feet moves them down.
    for (Piece& piece : pieces)
        if (piece.lyingModel)
            piece.model = translation({0, piece.lyingModel->transform().position().y - lowest[piece.lyingModel], 0}) * piece.model;
}

void WorldPainter::draw(float aspect) {
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = showingCamera();
    if (!camera) return;
    const Transform& eye = camera->transform();
    Mat4 viewProjection = perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                          view(eye.position(), eye.rotation());

    // The light used when the scene has no enabled directional light; otherwise the first one
    // found replaces it.
    Vec3 towardsLight{0.3f, 1, -0.4f};
    Color lightColor{0.7f, 0.7f, 0.7f, 1};
    for (Light* light : FindObjectsOfType<Light>())
        if (light->enabled() && light->type == LightType::Directional) {
            // The light shines along its forward axis, while the shader wants the direction back
            // to the light.
            towardsLight = -light->transform().forward();
            lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
            break;
        }

    std::vector<Piece> pieces = gatherPieces(eye.position());
    // Far to near, so that see-through shapes blend over what lies behind them.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.distance > b.distance; });

    // glUniform calls write to the program in use, so this comes before them.
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    Vec3 light = towardsLight.normalized();
    glUniform3f(program_.uniform("uTowardsLight"), light.x, light.y, light.z);
    glUniform3f(program_.uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(program_.uniform("uAmbient"), kAmbient.x, kAmbient.y, kAmbient.z);
    Vec3 eyeAt = eye.position();
    glUniform3f(program_.uniform("uEye"), eyeAt.x, eyeAt.y, eyeAt.z);
    glUniform3f(program_.uniform("uSky"), kSky.r, kSky.g, kSky.b);
    // A far plane nearer than kFogDistance brings the strongest fog forward to it.
    glUniform1f(program_.uniform("uFogDistance"), std::min(kFogDistance, camera->farClipPlane));
    glUniform1i(program_.uniform("uPicture"), kPictureUnit);
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindSampler(kPictureUnit, tiledSampler_);
    glEnable(GL_DEPTH_TEST);
    // Both sides are drawn, because the shader lights whichever faces the eye and a mirrored scale
    // reverses the winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawPieces(pieces, false);
    // See-through shapes are still hidden by opaque ones in front, but write no depth, so they do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    drawPieces(pieces, true);
    // Must be on again before the next frame, as glClear leaves the depth buffer alone while depth
    // writing is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // A sampler left bound would go on overriding the settings of textures later used on this
    // unit.
    glBindSampler(kPictureUnit, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

// Draws one of the two groups in the given order. The program, texture unit and sampler must
// already be set by draw.
void WorldPainter::drawPieces(const std::vector<Piece>& pieces, bool transparent) {
    for (const Piece& piece : pieces) {
        const Color color = piece.surface.color;
        // The surface colour's alpha alone picks the pass: exactly 1 is opaque, 0.99 is
        // see-through.
        if ((color.a < 1) != transparent) continue;
        const MeshBuffers& mesh = *meshes_.at(piece.shape);
        const GLuint picture = piece.surface.texture ? pictures_.of(*piece.surface.texture) : 0;
        glUniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, piece.model.data());
        glUniformMatrix3fv(program_.uniform("uNormalTurn"), 1, GL_FALSE, normalTurn(piece.model).data());
        glUniform3f(program_.uniform("uScale"), piece.scale.x, piece.scale.y, piece.scale.z);
        const Surface& s = piece.surface;
        glUniform4f(program_.uniform("uTiling"), s.textureScale.x, s.textureScale.y, s.textureOffset.x, s.textureOffset.y);
        glUniform4f(program_.uniform("uColor"), color.r, color.g, color.b, color.a);
        // With no picture the shader uses the plain colour and does not sample the texture.
        glUniform1i(program_.uniform("uPictured"), picture != 0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBindVertexArray(mesh.vertexArray);
        // The null pointer means offset 0 in the index buffer that the vertex array remembers.
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace wl::gl
