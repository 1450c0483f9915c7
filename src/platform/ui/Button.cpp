/*
 * Turns a button's authored bindings, which are stored as names, into calls on live objects. A
 * press first checks that the button can be pressed, then resolves and runs the bindings one by
 * one, then runs the listeners; nothing resolved is kept between presses. Validation goes through
 * the same resolve step without making the call, so it reports the lookup errors a press would
 * meet.
 */
#include "platform/ui/Button.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Button);

namespace {

// Compares against argKindName, so the spelling has one source. A kind missing from this list
// would be taken as unknown.
std::optional<ArgKind> argKindNamed(const std::string& name) {
    for (ArgKind kind : {ArgKind::None, ArgKind::Int, ArgKind::Float, ArgKind::Bool, ArgKind::String, ArgKind::Object})
        if (name == argKindName(kind)) return kind;
    return std::nullopt;
}

std::string nameOf(const Ref<GameObject>& object) { return object ? object->name() : "none"; }
std::string boolText(bool value) { return value ? "true" : "false"; }

// The argument as the text front end shows it; empty when the call takes none.
std::string argumentText(const ButtonBinding& b) {
    std::ostringstream text;
    // An unknown kind shows as no argument instead of throwing, so that validateBindings can still
    // describe the broken binding in its error line.
    switch (argKindNamed(b.argument).value_or(ArgKind::None)) {
        case ArgKind::None: break;
        case ArgKind::Int: text << b.intArgument; break;
        case ArgKind::Float: text << b.floatArgument; break;
        case ArgKind::Bool: text << boolText(b.boolArgument); break;
        case ArgKind::String: text << '"' << b.stringArgument << '"'; break;
        case ArgKind::Object: text << nameOf(b.objectArgument); break;
    }
    return text.str();
}

// Copies the value fields whatever the kind is; `kind` tells which of them counts.
MethodArg argumentOf(const ButtonBinding& b, ArgKind kind) {
    MethodArg arg;
    arg.kind = kind;
    arg.intValue = b.intArgument;
    arg.floatValue = b.floatArgument;
    arg.boolValue = b.boolArgument;
    arg.stringValue = b.stringArgument;
    arg.object = b.objectArgument;
    return arg;
}

// What a binding calls, found from its names.
struct BoundCall {
    GameObject* target = nullptr;
    Component* component = nullptr;     // null when the binding sets the target's activation
    const MethodInfo* method = nullptr;
    MethodArg argument;
};

// Throws, saying what is missing, when the binding cannot run.
BoundCall resolve(const ButtonBinding& b) {
    std::optional<ArgKind> kind = argKindNamed(b.argument);
    if (!kind) throw std::runtime_error("unknown argument kind \"" + b.argument + "\"");
    if (!b.target) throw std::runtime_error("no target object");
    BoundCall call{b.target.get(), nullptr, nullptr, argumentOf(b, *kind)};
    // Handled before the component checks, because an activation has an empty component name and
    // would fail the first of them.
    if (b.setsActivation()) {
        if (*kind != ArgKind::Bool) throw std::runtime_error("SetActive takes a bool argument");
        return call;
    }
    if (b.component.empty()) throw std::runtime_error("no component type for method \"" + b.method + "\"");
    const ComponentType* type = ComponentRegistry::find(b.component);
    if (!type) throw std::runtime_error("unknown component type \"" + b.component + "\"");
    // Looked up by name and argument kind together: a method that takes an int is not found when
    // the binding says "none".
    call.method = type->method(b.method, *kind);
    if (!call.method)
        throw std::runtime_error(b.component + " has no method \"" + b.method + "\" (argument: " + b.argument + ")");
    call.component = call.target->GetComponent(b.component);
    if (!call.component) throw std::runtime_error("\"" + call.target->name() + "\" has no " + b.component);
    return call;
}

void run(const ButtonBinding& b) {
    BoundCall call = resolve(b);
    if (b.setsActivation())
        call.target->SetActive(b.boolArgument);
    else
        call.method->call(*call.component, call.argument);
}

}  // namespace

ButtonBinding ButtonBinding::activation(GameObject& target, bool active) {
    ButtonBinding b;
    b.target = &target;
    b.method = "SetActive";
    b.argument = "bool";
    b.boolArgument = active;
    return b;
}

// Leaves `argument` at its default "none", so the binding resolves only to a method without an
// argument.
ButtonBinding ButtonBinding::call(GameObject& target, std::string component, std::string method) {
    ButtonBinding b;
    b.target = &target;
    b.component = std::move(component);
    b.method = std::move(method);
    return b;
}

ButtonBinding ButtonBinding::call(GameObject& target, std::string component, std::string method, int argument) {
    ButtonBinding b = call(target, std::move(component), std::move(method));
    b.argument = "int";
    b.intArgument = argument;
    return b;
}

std::string ButtonBinding::describe() const {
    if (setsActivation()) return "SetActive(" + nameOf(target) + ", " + boolText(boolArgument) + ")";
    std::string call = component + "." + method;
    std::string arg = argumentText(*this);
    // An int argument of 0 gives the text 0, so Shop.Buy(0) stays distinct from Shop.Buy. An empty
    // string argument still shows its two quotes.
    return arg.empty() ? call : call + "(" + arg + ")";
}

bool Button::canBePressed() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    // With no canvas on the object or above it the pointer is null, and the button cannot be
    // pressed.
    return canvas && canvas->showsContent();
}

bool Button::press() {
    if (!canBePressed()) return false;
    // Copies: a binding or listener may change this button's lists while they run.
    const List<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = onClickListeners.items();
    // Each binding is resolved when its turn comes, so it sees what the earlier ones changed.
    // canBePressed() is not asked again: a binding that deactivates this button does not stop the
    // rest.
    for (const ButtonBinding& b : bindings) {
        // Described before the run, since running the binding may change the objects it names.
        const std::string callback = "onClick " + b.describe();
        Engine::guard(this, callback.c_str(), [&] { run(b); });
    }
    for (const auto& listener : listeners) Engine::guard(this, "onClick listener", listener);
    return true;
}

// Each broken binding adds one line, for the first problem resolve() meets in it, and the check
// goes on to the next.
void validateBindings(const Button& button, std::vector<std::string>& errors) {
    for (const ButtonBinding& b : button.onClick) {
        try {
            resolve(b);
        } catch (const std::exception& error) {
            errors.push_back(button.describe() + ": onClick " + b.describe() + ": " + error.what());
        }
    }
}

}  // namespace wl
