/*
 * Draws a Dear ImGui panel over the game's picture, listing the scene's objects and the details of
 * the picked one. Events enter through takes, which also tells the caller whether the panel keeps
 * them; pickAt and clicks in the tree both write picked_. The pick is stored as a handle and
 * resolved again on each draw, so an object that no longer resolves just brings back the hint
 * text. While the panel is closed, takes, pickAt and draw have no effect.
 */
#include "platform/window/internal/Inspector.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <string>

#include "platform/core/FieldDump.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/window/internal/WorldPainter.h"
#include "platform/media/Camera.h"

namespace wl::gl {
namespace {

std::string vec(Vec3 v) { return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z); }

}  // namespace

Inspector::Inspector(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

Inspector::~Inspector() {
    // Reverse of the constructor's order: the backends keep their state in the ImGui context, so
    // they must shut down before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Inspector::takes(const SDL_Event& event) {
    if (!open_) return false;
    // ImGui is fed even the events it does not keep, so that its picture of pointer and keys stays
    // current.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        // Pointer movement lands here too, so it is passed on even when the pointer is over the
        // panel.
        default: return false;
    }
}

void Inspector::pickAt(Vec2 screenPoint) {
    Camera* camera = WorldPainter::showingCamera();
    RaycastHit hit;
    // The conditions run left to right: the camera is checked before it makes the ray. A miss
    // leaves the earlier pick standing.
    if (open_ && camera && Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit) && hit.collider)
        picked_ = hit.collider->gameObject().handle();
}

void Inspector::draw(int drawableWidth, int drawableHeight) {
    if (!open_) return;
    // Both backends go before ImGui::NewFrame, which works from the display size and input they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 600}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector (F1)")) {
        if (ImGui::BeginChild("objects", {0, 260}, true)) {
            // Only roots start a tree here; objectTree reaches the rest by recursion.
            for (GameObject* object : GameObject::all())
                if (!object->transform().parent()) objectTree(*object);
        }
        ImGui::EndChild();
        pickedPanel();
    }
    // ImGui wants End for every Begin, even one that returned false for a collapsed window, so it
    // stands outside the if.
    ImGui::End();
    ImGui::Render();
    glViewport(0, 0, drawableWidth, drawableHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::objectTree(GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (object.handle() == picked_) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The object's address serves as the node's ID, so objects with equal names open and close
    // separately.
    const bool expanded = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // Refers to the node just submitted, and comes before the early return so that a closed node
    // can be picked too.
    if (ImGui::IsItemClicked()) picked_ = object.handle();
    if (!expanded) return;
    for (Transform* child : object.transform().children()) objectTree(child->gameObject());
    ImGui::TreePop();
}

void Inspector::pickedPanel() {
    auto* object = dynamic_cast<GameObject*>(Object::resolve(picked_));
    if (!object) {
        ImGui::TextUnformatted("Pick an object in the tree, or click it in the world.");
        return;
    }
    ImGui::Text("%s  (tag %s, layer %d)", object->name().c_str(), object->tag().c_str(), object->layer());
    ImGui::Text("active self %s, in hierarchy %s", object->activeSelf() ? "yes" : "no",
                object->activeInHierarchy() ? "yes" : "no");
    const Transform& t = object->transform();
    ImGui::Text("position %s", vec(t.position()).c_str());
    ImGui::Text("rotation %s", vec(t.eulerAngles()).c_str());
    ImGui::Text("scale %s", vec(t.lossyScale()).c_str());
    for (const auto& component : object->components()) {
        if (!ImGui::CollapsingHeader(component->typeName(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        ImGui::Text("enabled %s", component->enabled() ? "yes" : "no");
        ImGui::TextWrapped("%s", dumpFields(*component).c_str());
    }
}

}  // namespace wl::gl
