/*
 * Appends named events to one process-wide list, which callers read by reference and a reset hook
 * empties.
 */
#include "platform/services/Analytics.h"

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

// Built on first use, so it is ready even during static initialisation.
std::vector<AnalyticsEvent>& recorded() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

const ProcessField resetEvents([] { recorded().clear(); });

}  // namespace

void Analytics::logEvent(const std::string& name, std::map<std::string, std::string> params) {
    recorded().push_back({name, std::move(params)});
}

const std::vector<AnalyticsEvent>& Analytics::events() { return recorded(); }

}  // namespace wl
