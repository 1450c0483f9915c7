#include "app/Driving.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace wl::app {
namespace {

constexpr float kArrival = 0.5f;
constexpr float kFullLockDegrees = 8;   // a heading error this large takes full steering
constexpr float kTopSpeed = 7;          // metres per second on the open road
constexpr float kSlowing = 0.6f;        // how the speed falls off as the target comes near
constexpr float kCrawl = 2;             // the least speed that still turns the car well
constexpr float kSharpTurn = 30;        // degrees off the target that call for the crawl
constexpr float kBehind = 100;          // degrees off the target that call for backing up
constexpr float kAhead = 60;            // and the heading at which the car goes forward again

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Positive when `to` lies to the right of `heading`, degrees.
float signedAngle(Vec3 heading, Vec3 to) {
    float cross = heading.z * to.x - heading.x * to.z;
    float dot = heading.x * to.x + heading.z * to.z;
    return std::atan2(cross, dot) * kRadToDeg;
}

// What stands for the target on the ground: its own box, or the first in its children (an exit
// zone under its marker), or its position.
const GameObject& groundOf(const GameObject& target) {
    if (auto* box = target.GetComponentInChildren<BoxCollider>()) return box->gameObject();
    return target;
}

}  // namespace

CarController* drivenCar() {
    for (CarController* car : FindObjectsOfType<CarController>())
        if (car->isActiveAndEnabled() && car->controls && car->controls->shown()) return car;
    return nullptr;
}

Driving::Driving(CarController& car, GameObject& target) : car_(car), target_(target) {}

float Driving::remaining() const {
    Vec3 onTarget = nearestPointOn(groundOf(target_), car_.transform().position());
    return flat(onTarget - nearestPointOn(car_.gameObject(), onTarget)).length();
}

bool Driving::steer() {
    float distance = remaining();
    if (distance <= kArrival) return false;
    Vec3 here = car_.transform().position();
    Vec3 towards = flat(target_.transform().position() - here).normalized();
    float error = signedAngle(flat(car_.transform().forward()), towards);
    // Slow through sharp turns, as a driver would, so that the car does not slide wide.
    float cruise = std::abs(error) > kSharpTurn ? kCrawl : std::clamp(distance * kSlowing, kCrawl, kTopSpeed);
    float speed = car_.speed();
    // Backing up lasts until the nose points well towards the target, so that it does not dither.
    if (std::abs(error) > kBehind) backing_ = true;
    if (std::abs(error) < kAhead) backing_ = false;
    if (backing_) {
        // Backing up with the wheels turned the other way swings the nose round to the target.
        Input::setAxis("Vertical", speed > -kCrawl ? -1.0f : 0.0f);
        Input::setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
        return true;
    }
    float throttle = speed < cruise ? 1.0f : speed > cruise + 1 ? -1.0f : 0.0f;
    Input::setAxis("Vertical", throttle);
    Input::setAxis("Horizontal", std::clamp(error / kFullLockDegrees, -1.0f, 1.0f));
    return true;
}

void Driving::release() {
    Input::setAxis("Horizontal", 0);
    Input::setAxis("Vertical", 0);
}

}  // namespace wl::app
