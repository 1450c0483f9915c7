/*
 * Builds small scenes for tests that need scripts without a whole level. SceneObjects walks a
 * component's fields, gives each direct or listed GameObject reference a new object, and keeps the
 * objects under their field names for later lookups and state checks. addLevelController puts
 * together a disabled controller with its controls and arrows. The remaining helpers create single
 * objects and find copies by name.
 */
#include "level/ScriptWorld.h"

#include <gtest/gtest.h>

#include "platform/core/Registry.h"

namespace wl::test {

GameObject& object(const std::string& name, GameObject* parent, bool active) {
    GameObject& o = GameObject::create(name, parent);
    o.SetActive(active);
    return o;
}

GameObject& objectAt(const std::string& name, Vec3 position, GameObject* parent) {
    GameObject& o = GameObject::create(name, parent);
    o.transform().setPosition(position);
    return o;
}

namespace {

// Visitor that does the filling. Each object created goes both into the component's slot and into
// the map under the same name.
class SceneObjectFiller final : public ReferenceVisitor {
public:
    SceneObjectFiller(std::map<std::string, GameObject*>& byField, int listLength)
        : byField_(byField), listLength_(listLength) {}

    void field(const char* name, RefSlot& slot) override {
        // References to other types keep what they had. The type names are compared as text, not
        // as pointers.
        if (std::string(slot.typeName) != GameObject::kTypeName) return;
        GameObject& o = GameObject::create(name);
        slot.ref.assign(&o);
        byField_[name] = &o;
        filledRef_ = true;
    }
    // Resizes the list and visits its elements, which come back through field. If none of them was
    // a GameObject reference, the list returns to its authored length.
    void list(const char* name, ListSlot& list) override {
        std::size_t authored = list.size();
        list.resize(static_cast<std::size_t>(listLength_));
        // Plain fields visited earlier set the flag as well, so it is cleared before each list.
        filledRef_ = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Element 2 of a list called zones gets the name "zones[2]", which is also its key in
            // the lookup.
            std::string element = std::string(name) + "[" + std::to_string(i) + "]";
            list.element(i, element.c_str(), *this);
        }
        if (!filledRef_) list.resize(authored);
    }
    // Nested records are not entered, so references inside them stay as they were.
    void record(const char*, RecordSlot&) override {}

private:
    // Refers to the map of the SceneObjects being built, so the filler must not outlive it.
    std::map<std::string, GameObject*>& byField_;
    int listLength_;
    bool filledRef_ = false;
};

}  // namespace

SceneObjects::SceneObjects(Component& component, int listLength) {
    SceneObjectFiller filler(byField_, listLength);
    component.visitFields(filler);
}

// Throws on an unknown name, where the map's own operator would add a null entry.
GameObject& SceneObjects::operator[](const std::string& field) const {
    auto it = byField_.find(field);
    if (it == byField_.end()) throw std::out_of_range("no scene object for field " + field);
    return *it->second;
}

// Collects the wrong states instead of stopping at the first; an empty result means a match. An
// object expected on but found off gives its name followed by " is off".
std::vector<std::string> SceneObjects::mismatches(const std::vector<std::pair<std::string, bool>>& expected) const {
    std::vector<std::string> wrong;
    for (const auto& [name, active] : expected)
        if ((*this)[name].activeSelf() != active) wrong.push_back(name + (active ? " is off" : " is on"));
    return wrong;
}

LevelController addLevelController(GameObject& gameManager) {
    LevelController c;
    c.quests = &gameManager.AddComponent<QuestManager>();
    // The component is kept disabled and registered as the instance by hand, so scripts can find a
    // controller whose own start-up is not part of the test.
    c.quests->setEnabled(false);
    QuestManager::instance = c.quests;
    GameObject& hud = object("canvas");
    c.quests->canvas = &hud.AddComponent<Canvas>();
    c.hud = &hud;
    c.joyStick = &object("joyStick", &hud);
    c.quests->joyStick = c.joyStick;
    GameObject& driving = object("carControlsCanvas");
    c.carControls = &driving.AddComponent<Canvas>();
    c.quests->carControlsCanvas = &driving;
    GameObject& kitten = object("kitten arrow");
    c.kittenArrow = &kitten.AddComponent<arrow>();
    GameObject& owner = object("owner arrow");
    c.ownerArrow = &owner.AddComponent<arrow>();
    // The order matters, as the arrows are used by index: kitten 0, owner 1, anchor 2.
    c.quests->arrow = {&kitten, &owner, &object("arrow anchor")};
    return c;
}


// Copies are recognised by an identical name; the original is left out by its address, not by its
// name.
std::vector<GameObject*> copiesOf(const GameObject& original) {
    std::vector<GameObject*> copies;
    for (GameObject* o : GameObject::all())
        if (o != &original && o->name() == original.name()) copies.push_back(o);
    return copies;
}

}  // namespace wl::test
