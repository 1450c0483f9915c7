#pragma once
// Custom analytics events by name, with optional text parameters. There is no analytics
// service yet: events are kept in order, for tests and scripted play, until a process reset.
#include <map>
#include <string>
#include <vector>

namespace wl {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

namespace Analytics {
void logEvent(const std::string& name, std::map<std::string, std::string> params = {});
const std::vector<AnalyticsEvent>& events();
}  // namespace Analytics

}  // namespace wl
