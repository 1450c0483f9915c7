#pragma once
// A fixture for the level's trigger volumes: box volumes and characters that walk in and out of
// them through their character controllers, so that enter and exit come from the physics step.
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "support/WorldTest.h"

namespace wl::test {

// Put on a volume beside the component under test, to show who really went in.
class EntryLog : public Component {
    WL_COMPONENT(EntryLog)
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.name()); }
};

// The volumes and walkers on top of any world fixture (the level's own, for instance).
template <class World>
class VolumesIn : public World {
protected:
    static constexpr Vec3 kOutside{-6, 0, 0};

    // A 2-unit trigger box at the origin unless placed elsewhere.
    static GameObject& volume(const std::string& name, const std::string& tag = "Untagged", Vec3 position = {}) {
        GameObject& object = GameObject::create(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        return object;
    }

    // A character that stands outside every volume until it is walked somewhere.
    static CharacterController& walker(const std::string& name, const std::string& tag, Vec3 position = kOutside) {
        GameObject& object = GameObject::create(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        auto& controller = object.AddComponent<CharacterController>();
        controller.height = 1;
        controller.radius = 0.3f;
        return controller;
    }

    // A scene object that components switch on and off.
    static GameObject& prop(const std::string& name, bool active) {
        GameObject& object = GameObject::create(name);
        object.SetActive(active);
        return object;
    }

    // Moves the character there and runs frames until a fixed step has seen it.
    void walkTo(CharacterController& character, Vec3 position) {
        character.Move(position - character.transform().position());
        this->step(2);
    }
    void walkIn(CharacterController& character, Vec3 volumeCentre = {}) { walkTo(character, volumeCentre); }
    void walkOut(CharacterController& character) { walkTo(character, kOutside); }
    // In and back to where it stood, out of the way of the next visitor.
    void visit(CharacterController& character, Vec3 volumeCentre = {}) {
        Vec3 start = character.transform().position();
        walkIn(character, volumeCentre);
        walkTo(character, start);
    }
};

using VolumeWorld = VolumesIn<WorldTest>;

}  // namespace wl::test
