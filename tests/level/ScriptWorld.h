#pragma once
// Small level worlds for the tests of this folder: named objects, the scene objects a component
// refers to, and a check for the components that other parts of the game supply.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/QuestManager.h"
#include "platform/core/Engine.h"
#include "presentation/arrow.h"

namespace wl::test {

GameObject& object(const std::string& name, GameObject* parent = nullptr, bool active = true);
GameObject& objectAt(const std::string& name, Vec3 position, GameObject* parent = nullptr);

// Gives every scene-object field of a component an object of its own, named after the field, and
// every list of scene objects `listLength` of them ("lvl8ArrowTargets[1]"), as the level scene
// does. Fields of other kinds are left alone.
class SceneObjects {
public:
    explicit SceneObjects(Component& component, int listLength = 3);
    GameObject& operator[](const std::string& field) const;

    // Sets each named object to the opposite of what it should become, runs `action`, and
    // reports every object that did not end up as expected.
    template <class F>
    std::vector<std::string> switches(const std::vector<std::pair<std::string, bool>>& expected, F&& action) {
        for (const auto& [name, active] : expected) (*this)[name].SetActive(!active);
        action();
        return mismatches(expected);
    }
    std::vector<std::string> mismatches(const std::vector<std::pair<std::string, bool>>& expected) const;

private:
    std::map<std::string, GameObject*> byField_;
};

// The level controller as the level's components meet it: published, with its HUD, joystick,
// driving controls and guide arrows (slot 0 the kitten's, 1 the owner's, 2 the anchor). Its own
// start-up and frame do not run: the tests set its quest and targets. Call it inside build().
struct LevelController {
    QuestManager* quests = nullptr;
    GameObject* hud = nullptr;
    GameObject* joyStick = nullptr;
    Canvas* carControls = nullptr;
    arrow* kittenArrow = nullptr;
    arrow* ownerArrow = nullptr;
};
LevelController addLevelController(GameObject& gameManager);

// The copies made of `original`: every other object of its name.
std::vector<GameObject*> copiesOf(const GameObject& original);

}  // namespace wl::test
