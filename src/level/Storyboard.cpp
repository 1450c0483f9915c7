#include "level/Storyboard.h"

#include "platform/physics/CharacterController.h"
#include "platform/core/Registry.h"

namespace wl {

namespace {

constexpr float kWalkSpeed = 2;  // units per second along world +z

// Where the camera counts as standing on a waypoint: closer than 0.00001 units.
constexpr float kArrivedSqrDistance = 9.9999994e-11f;

// A step of at most `maxStep` from `from` towards `to`, landing on `to` when nearer than that.
Vec3 stepTowards(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 gap = to - from;
    float distance = gap.length();
    if (distance <= maxStep || distance == 0) return to;
    return from + gap / distance * maxStep;
}

void walkForward(GameObject& character) {
    Ref<CharacterController> controller = character.GetComponent<CharacterController>();
    controller->Move(Vec3::forward() * (kWalkSpeed * Time::deltaTime()));
}

void placeAt(GameObject& character, const GameObject& mark) {
    character.transform().setPosition(mark.transform().position());
    character.transform().setRotation(Quat::euler(mark.transform().eulerAngles()));
}

}  // namespace

void Storyboard::Update() {
    if (!allow) return;
    if (scenePlay) sceneFunction();
    walkForward(*player);
    walkForward(*mate);
}

// The camera's step is a fixed distance per frame, not scaled by the frame time.
void Storyboard::sceneFunction() {
    const Scene& running = allScenes[scene];
    Vec3 waypoint = running.positions[point]->transform().position();
    Transform& camera = Camera1->transform();
    if ((camera.position() - waypoint).sqrLength() < kArrivedSqrDistance) {
        ++point;
    } else {
        camera.LookAt(player->transform().position());
        camera.setPosition(stepTowards(camera.position(), waypoint, running.camSpeed));
    }
    if (point > running.positions.Length() - 1) {
        scenePlay = false;
        point = 0;
        StartCoroutine(wait());
    }
}

Routine Storyboard::wait() {
    co_await Seconds(2);
    readyScenes();
}

// After the hold: the next scene's flight, or, after the last scene, the end of the sequence.
void Storyboard::readyScenes() {
    if (scene + 1 >= allScenes.Length()) {
        allow = false;
        return;
    }
    scenePlay = true;
    ++scene;
    sceneChange();
}

void Storyboard::sceneChange() {
    Camera1->transform().setPosition(allScenes[scene].positions[0]->transform().position());
    if (scene != 1) return;
    placeAt(*player, *playerPosition[0]);
    placeAt(*mate, *matePosition[0]);
}

WL_REGISTER_COMPONENT(Storyboard);

}  // namespace wl
