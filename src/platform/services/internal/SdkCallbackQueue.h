#pragma once
// The answers of a simulated SDK, held until they are due and then delivered at the engine's
// SDK-callback stage, on the main thread, as the real SDKs' callbacks would arrive.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

class SdkCallbackQueue {
public:
    // Runs `callback` at the first SDK-callback stage at least `delaySeconds` of real time from
    // now; never in the dispatch that posted it, so an answer cannot chain into the same stage.
    void post(float delaySeconds, std::function<void()> callback) {
        entries_.push_back({Time::realtimeSinceStartup() + std::max(0.0f, delaySeconds), nextOrder_++,
                            std::move(callback)});
    }

    // Delivers the due answers, earliest first; each is guarded on its own, so one that meets a
    // destroyed component is an error line and the rest still arrive.
    void dispatch(const char* sdkName) {
        const double now = Time::realtimeSinceStartup();
        std::vector<Entry> due;
        std::erase_if(entries_, [&](Entry& e) {
            if (e.due > now + 1e-9) return false;
            due.push_back(std::move(e));
            return true;
        });
        std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (Entry& e : due) Engine::guard(nullptr, sdkName, e.callback);
    }

    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace wl
