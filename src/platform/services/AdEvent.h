#pragma once
// Callbacks of the simulated advertising SDKs. Every handler belongs to a component: it is
// skipped once that component is gone, so an SDK never calls into a destroyed object, and a
// failure inside it becomes one error line naming the component, as at every callback boundary.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

template <class... Args>
class AdCallback {
public:
    AdCallback() = default;
    AdCallback(const Component& owner, std::function<void(Args...)> call)
        : owner_(owner.handle()), call_(std::move(call)) {}

    void operator()(Args... args) const {
        auto* owner = static_cast<Component*>(Object::resolve(owner_));
        if (!owner || !call_) return;
        Engine::guard(owner, "SDK callback", [&] { call_(args...); });
    }

private:
    Handle owner_;
    std::function<void(Args...)> call_;
};

// An SDK event with any number of handlers, called in the order they were added.
template <class... Args>
class AdEvent {
public:
    void add(const Component& owner, std::function<void(Args...)> handler) {
        handlers_.emplace_back(owner, std::move(handler));
    }
    void clear() { handlers_.clear(); }

    // Raised by the SDK. A handler may drop the advert that raises the event, so the list is copied.
    void raise(Args... args) const {
        const std::vector<AdCallback<Args...>> handlers = handlers_;
        for (const auto& handler : handlers) handler(args...);
    }

private:
    std::vector<AdCallback<Args...>> handlers_;
};

}  // namespace wl
