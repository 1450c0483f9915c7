#pragma once
// The primary advertising network as a whole: starting it, which reports the state of each of
// its mediation adapters, and the request configuration (the test devices).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wl {

class Component;

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};

// Adapter name to its state.
using InitializationStatus = std::map<std::string, AdapterStatus>;

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;  // devices that get test adverts
};

namespace PrimaryAds {
// Starts the network; `onComplete` runs at an SDK-callback stage while `owner` lives. Adverts
// may be requested without waiting for it.
void Initialize(const Component& owner, std::function<void(const InitializationStatus&)> onComplete);
void SetRequestConfiguration(RequestConfiguration configuration);
const RequestConfiguration& GetRequestConfiguration();
}  // namespace PrimaryAds

}  // namespace wl
