/*
 * Turns a scenario's text into a game object, or into a message saying why there is none.
 * findTarget() chooses the kind of lookup from the punctuation in the text: a leading '@' for a
 * button, a dot for a reference field, a slash for a path, and otherwise a plain name. Field
 * lookups walk a component's fields with a visitor, while button lookups compare click bindings as
 * text. Nothing is cached, so each call answers for the objects as they are at that moment.
 */
#include "app/Targets.h"

#include <algorithm>
#include <sstream>

#include "app/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

namespace wl::app {
namespace {

GameObject* byName(const std::string& name) {
    if (GameObject* active = GameObject::Find(name)) return active;
    for (GameObject* o : GameObject::all())
        if (o->name() == name) return o;
    return nullptr;
}

// Splits at the first slash, so "A/B/C" looks for "B/C" under an object named "A". Several objects
// may share that first name, so each is tried until one has the rest of the path. The object from
// Find goes first and turns up again in the scan, which costs only a repeated lookup.
GameObject* byPath(const std::string& path) {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = path.substr(slash + 1);
    std::vector<GameObject*> candidates;
    if (GameObject* active = GameObject::Find(first)) candidates.push_back(active);
    for (GameObject* o : GameObject::all())
        if (o->name() == first) candidates.push_back(o);
    for (GameObject* root : candidates)
        if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
    return nullptr;
}

// The first such component on an active object, else the first on an inactive one.
Component* firstLiveComponent(const std::string& type) {
    Component* live = nullptr;
    Component* inactive = nullptr;
    // Returning true ends the search, so it stops at a live match; an inactive one is only
    // remembered, as a better one may follow.
    GameObject::findFirst([&](GameObject& o) {
        Component* c = o.GetComponent(type);
        if (c && o.activeInHierarchy()) live = c;
        else if (c && !inactive) inactive = c;
        return live != nullptr;
    });
    return live ? live : inactive;
}

// Finds the object a named reference field (or one entry of a list of them) points at.
class ReferenceFinder final : public ReferenceVisitor {
public:
    ReferenceFinder(std::string name, int index) : name_(std::move(name)), index_(index) {}
    GameObject* found = nullptr;
    bool fieldSeen = false;

    using ReferenceVisitor::field;
    // Does nothing, so references inside a record are not searched.
    void record(const char*, RecordSlot&) override {}
    void field(const char* name, RefSlot& slot) override {
        // An index below zero means a plain field was asked for. While a list entry is being
        // visited the name no longer matters, because list() has already matched it.
        if (inList_ || (name_ == name && index_ < 0)) {
            if (!inList_) fieldSeen = true;
            found = objectOf(slot.ref.object());
        }
    }
    void list(const char* name, ListSlot& list) override {
        if (name_ != name || index_ < 0) return;
        // Set before the range check, so that entry 3 of a three-entry list is reported as empty
        // and not as an unknown field.
        fieldSeen = true;
        if (static_cast<std::size_t>(index_) >= list.size()) return;
        inList_ = true;
        list.element(static_cast<std::size_t>(index_), name, *this);
        inList_ = false;
    }

private:
    // A component stands for the object it sits on; null or any other kind of object gives null.
    static GameObject* objectOf(Object* o) {
        if (auto* g = dynamic_cast<GameObject*>(o)) return g;
        if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        return nullptr;
    }
    std::string name_;
    int index_;
    bool inList_ = false;
};

// For "Shop.items[2]" the type is "Shop", the field "items" and the index 2. Only one component is
// examined: if its field is empty the lookup fails, even when another component of that type has
// it filled.
TargetLookup byField(const std::string& target) {
    auto dot = target.find('.');
    std::string type = target.substr(0, dot);
    std::string field;
    int index = -1;
    if (!splitListEntry(target.substr(dot + 1), field, index))
        return {nullptr, "a list entry is written " + type + "." + field + "[N]"};
    Component* component = firstLiveComponent(type);
    if (!component) return {nullptr, "no live " + type};
    ReferenceFinder finder(field, index);
    component->visitFields(finder);
    if (!finder.fieldSeen) return {nullptr, type + " has no reference field " + field};
    if (!finder.found) return {nullptr, target + " is empty"};
    return {finder.found, ""};
}

// A null argument accepts the binding whatever it passes. Otherwise the bound value is turned into
// text and must match exactly, so an int 5 matches "5" but not "05", and a float 2.5 matches "2.5"
// but not "2.50".
bool bindingMatches(const ButtonBinding& b, const std::string& type, const std::string& method,
                    const std::string* argument) {
    if (b.component != type || b.method != method) return false;
    if (!argument) return true;
    if (b.argument == "int") return std::to_string(b.intArgument) == *argument;
    if (b.argument == "bool") return (b.boolArgument ? "true" : "false") == *argument;
    if (b.argument == "string") return b.stringArgument == *argument;
    if (b.argument == "object") return b.objectArgument && b.objectArgument->name() == *argument;
    if (b.argument == "float") {
        std::ostringstream text;
        text << b.floatArgument;
        return text.str() == *argument;
    }
    return false;
}

}  // namespace

TargetLookup findButtonTarget(const std::string& binding) {
    std::string call = binding, argument;
    bool hasArgument = false;
    // The argument is cut off before the dot is looked for, so a dot inside it cannot be taken for
    // the one between type and method. In "Shop.buy(3)" the bracket is at 8 and the length is 11,
    // which leaves one character, "3".
    if (auto open = call.find('('); open != std::string::npos && call.back() == ')') {
        argument = call.substr(open + 1, call.size() - open - 2);
        call = call.substr(0, open);
        hasArgument = true;
    }
    auto dot = call.find('.');
    if (dot == std::string::npos) return {nullptr, "a button target is @Type.method or @Type.method(ARG)"};
    std::string type = call.substr(0, dot), method = call.substr(dot + 1);
    // Of several buttons bound alike (a dialog's over one it covers, the daily reward's seven
    // days), the one a press reaches, else one that can be pressed, else the first shown.
    for (auto buttonsOf : {UI::reachableButtons, UI::pressableButtons, UI::visibleButtons})
        for (Button* button : buttonsOf())
            for (const ButtonBinding& b : button->onClick)
                if (bindingMatches(b, type, method, hasArgument ? &argument : nullptr)) return {&button->gameObject(), ""};
    return {nullptr, "no active button bound to " + binding};
}

TargetLookup findTarget(const std::string& target) {
    if (target.empty()) return {nullptr, "no target given"};
    // Tested first because a button target also contains a dot, and its argument may hold a slash.
    if (target.front() == '@') return findButtonTarget(target.substr(1));
    // A dot takes precedence over a slash, so "Door/Lock.key" is read as a field of type
    // "Door/Lock" and not as a path.
    if (target.find('.') != std::string::npos && target.front() != '@') return byField(target);
    if (target.find('/') != std::string::npos) {
        GameObject* o = byPath(target);
        return {o, o ? "" : "no object at " + target};
    }
    GameObject* o = byName(target);
    return {o, o ? "" : "no object named " + target};
}

}  // namespace wl::app
