#pragma once
// A button: authored on-click bindings, then listeners added by code, run when it is pressed.
// It is pressed by UI::pointerPress on its object's rect, or directly by press() (text play and
// scripted play). Its own rect catches presses even without an Image on the object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"

namespace wl {

// One authored on-click action: the button-bound method `method` (Registry.h) of the `component`
// on `target`, with the argument of the kind named by `argument`; or, with method "SetActive"
// and no component, `target`'s activation set to `boolArgument` (how content opens and closes
// panels).
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;          // a component type name; empty for SetActive
    std::string method;
    std::string argument = "none";  // none, int, float, bool, string or object
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    std::string stringArgument;
    Ref<GameObject> objectArgument;

    // Bindings made in code the way content writes them: an object's activation, or a
    // component's button-bound method with no argument or with an int.
    static ButtonBinding activation(GameObject& target, bool active);
    static ButtonBinding call(GameObject& target, std::string component, std::string method);
    static ButtonBinding call(GameObject& target, std::string component, std::string method, int argument);

    bool setsActivation() const { return component.empty() && method == "SetActive"; }
    // One line for the text front end: `QuestManager.StartOk`, `Shop.Buy(3)`,
    // `SetActive(pauseWindow, false)`.
    std::string describe() const;

    template <class V>
    void visit(V& v) {
        FIELD(target);
        FIELD(component);
        FIELD(method);
        FIELD(argument);
        FIELD(intArgument);
        FIELD(floatArgument);
        FIELD(boolArgument);
        FIELD(stringArgument);
        FIELD(objectArgument);
    }
};

// Listeners capture the objects of the code that added them, so a copy of the button
// (Instantiate) starts without any; only the authored bindings are copied.
class ClickListeners {
public:
    ClickListeners() = default;
    ClickListeners(const ClickListeners&) {}
    ClickListeners& operator=(const ClickListeners&) = delete;

    void add(std::function<void()> listener) { items_.push_back(std::move(listener)); }
    void clear() { items_.clear(); }
    const std::vector<std::function<void()>>& items() const { return items_; }

private:
    std::vector<std::function<void()>> items_;
};

class Button final : public Component, public PointerClickHandler {
    WL_COMPONENT(Button)
public:
    bool interactable = true;
    List<ButtonBinding> onClick;

    // Run after the authored bindings, in the order added.
    void AddListener(std::function<void()> listener) { onClickListeners.add(std::move(listener)); }
    void RemoveAllListeners() { onClickListeners.clear(); }

    // Active in the hierarchy, enabled, interactable, and under a canvas that shows its content.
    bool canBePressed() const;
    // Runs every binding, then every listener, each guarded on its own: one that fails is an
    // error line naming this button, and the next still runs. Runs nothing and returns false
    // when the button cannot be pressed.
    bool press();
    void OnPointerClick() override { press(); }

    template <class V>
    void visit(V& v) {
        FIELD(interactable);
        FIELD(onClick);
    }

private:
    ClickListeners onClickListeners;
};

// Appends an error line, naming the button and the binding, for each binding that cannot run:
// an unknown argument kind, no target, an unknown component type, no such method taking that
// argument, or a target without that component. The content check calls it on every button.
void validateBindings(const Button& button, std::vector<std::string>& errors);

}  // namespace wl
