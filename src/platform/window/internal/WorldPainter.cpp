#include "platform/window/internal/WorldPainter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/ui/Canvas.h"
#include "platform/window/internal/GlMath.h"
#include "platform/window/internal/ShapeGeometry.h"

namespace wl::gl {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalTurn;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalTurn * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Two-sided light: the side facing the eye is lit, so mirrored or open shapes still read.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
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
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
    float fog = clamp(length(towardsEye) / uFogDistance, 0.0, 1.0);
    fragment = vec4(mix(lit, uSky, fog * fog * 0.6), uColor.a);
}
)";

constexpr Color kSky{0.62f, 0.8f, 0.95f, 1};
constexpr Vec3 kAmbient{0.38f, 0.38f, 0.42f};
constexpr float kFogDistance = 160;
constexpr PrimitiveShape kShapes[] = {PrimitiveShape::Cube,     PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                      PrimitiveShape::Cylinder, PrimitiveShape::Plane,  PrimitiveShape::Quad};

std::unique_ptr<MeshBuffers> upload(const ShapeGeometry& geometry) {
    auto mesh = std::make_unique<MeshBuffers>();
    glBindVertexArray(mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(ShapeVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    glBindVertexArray(0);
    mesh->indexCount = static_cast<GLsizei>(geometry.indices.size());
    return mesh;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A renderer shows its first material, tinted by the material's texture; an object without a
// renderer shows its own colour. False when a disabled renderer hides the object.
bool shownColor(const GameObject& object, Color& color) {
    color = object.color();
    const Renderer* renderer = object.GetComponent<Renderer>();
    if (!renderer) return true;
    if (!renderer->enabled()) return false;
    if (renderer->sharedMaterials.size() == 0) return true;
    try {
        MaterialInstance material = renderer->shownMaterial(0);
        color = material.color;
        if (auto texture = std::dynamic_pointer_cast<const Texture>(AssetDatabase::find(material.mainTexture)))
            color = times(color, texture->color);
    } catch (const std::exception&) {
        // An empty material slot draws the object's own colour; the game reports its own misuse.
    }
    return true;
}

bool underCanvas(const GameObject& object) { return object.GetComponentInParent<Canvas>() != nullptr; }

// The upper-left 3x3 of R * S^-1: normals stay perpendicular under uneven scale.
std::array<float, 9> normalTurn(const Quat& rotation, const Vec3& scale) {
    auto inverse = [](float s) { return std::abs(s) > 1e-6f ? 1 / s : 0.0f; };
    Mat4 m = gl::rotation(rotation) * gl::scale({inverse(scale.x), inverse(scale.y), inverse(scale.z)});
    std::array<float, 9> out{};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out[static_cast<std::size_t>(column * 3 + row)] = m.at(row, column);
    return out;
}

}  // namespace

struct WorldPainter::Piece {
    PrimitiveShape shape;
    Mat4 model;
    std::array<float, 9> normalTurn;
    Color color;
    float distance;
};

WorldPainter::WorldPainter() : program_(kVertexShader, kFragmentShader) {
    for (PrimitiveShape shape : kShapes) meshes_[shape] = upload(geometryOf(shape));
}

Camera* WorldPainter::showingCamera() {
    Camera* showing = nullptr;
    Camera* main = Camera::main();
    for (Camera* camera : Camera::allCameras()) {
        if (!showing || camera->depth > showing->depth || (camera->depth == showing->depth && camera == main))
            showing = camera;
    }
    return showing;
}

void WorldPainter::draw(float aspect) {
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = showingCamera();
    if (!camera) return;
    const Transform& eye = camera->transform();
    Mat4 viewProjection = perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                          view(eye.position(), eye.rotation());

    Vec3 towardsLight{0.3f, 1, -0.4f};
    Color lightColor{0.7f, 0.7f, 0.7f, 1};
    for (Light* light : FindObjectsOfType<Light>())
        if (light->enabled() && light->type == LightType::Directional) {
            towardsLight = -light->transform().forward();
            lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
            break;
        }

    std::vector<Piece> pieces;
    for (GameObject* object : GameObject::all()) {
        if (object->shape() == PrimitiveShape::None || !object->activeInHierarchy() || underCanvas(*object)) continue;
        Color color;
        if (!shownColor(*object, color) || color.a <= 0) continue;
        const Transform& t = object->transform();
        Vec3 scale = t.lossyScale();
        pieces.push_back({object->shape(), translation(t.position()) * rotation(t.rotation()) * gl::scale(scale),
                          normalTurn(t.rotation(), scale), color, Vec3::distance(t.position(), eye.position())});
    }
    // Far to near, so that see-through shapes blend over what lies behind them.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.distance > b.distance; });

    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    Vec3 light = towardsLight.normalized();
    glUniform3f(program_.uniform("uTowardsLight"), light.x, light.y, light.z);
    glUniform3f(program_.uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(program_.uniform("uAmbient"), kAmbient.x, kAmbient.y, kAmbient.z);
    Vec3 eyeAt = eye.position();
    glUniform3f(program_.uniform("uEye"), eyeAt.x, eyeAt.y, eyeAt.z);
    glUniform3f(program_.uniform("uSky"), kSky.r, kSky.g, kSky.b);
    glUniform1f(program_.uniform("uFogDistance"), std::min(kFogDistance, camera->farClipPlane));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawPieces(pieces, false);
    glDepthMask(GL_FALSE);
    drawPieces(pieces, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void WorldPainter::drawPieces(const std::vector<Piece>& pieces, bool transparent) {
    for (const Piece& piece : pieces) {
        if ((piece.color.a < 1) != transparent) continue;
        const MeshBuffers& mesh = *meshes_.at(piece.shape);
        glUniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, piece.model.data());
        glUniformMatrix3fv(program_.uniform("uNormalTurn"), 1, GL_FALSE, piece.normalTurn.data());
        glUniform4f(program_.uniform("uColor"), piece.color.r, piece.color.g, piece.color.b, piece.color.a);
        glBindVertexArray(mesh.vertexArray);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace wl::gl
