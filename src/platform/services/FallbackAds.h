#pragma once
// The second advertising network: started once with a game id, it loads full-screen adverts by
// placement ("video" an interstitial, "rewardedVideo" a rewarded video) and shows a loaded
// placement once. It answers through listener interfaces; every listener is a component, whose
// callbacks are skipped once it is gone.
#include <concepts>
#include <string>

#include "platform/core/Component.h"

namespace wl {

enum class FallbackInitializationError { InvalidArgument, InternalError };
enum class FallbackLoadError { NotInitialized, InvalidArgument, NoFill };
enum class FallbackShowError { NotReady, AlreadyShowing, InternalError };
enum class FallbackShowCompletion { Completed, Skipped };

const char* toString(FallbackInitializationError error);
const char* toString(FallbackLoadError error);
const char* toString(FallbackShowError error);
const char* toString(FallbackShowCompletion completion);

class FallbackInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(FallbackInitializationError error, const std::string& message) = 0;

protected:
    ~FallbackInitializationListener() = default;
};

class FallbackLoadListener {
public:
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, FallbackLoadError error,
                                  const std::string& message) = 0;

protected:
    ~FallbackLoadListener() = default;
};

class FallbackShowListener {
public:
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, FallbackShowCompletion completion) = 0;
    virtual void OnShowFailure(const std::string& placementId, FallbackShowError error,
                               const std::string& message) = 0;

protected:
    ~FallbackShowListener() = default;
};

template <class L, class Interface>
concept FallbackListenerComponent = std::derived_from<L, Component> && std::derived_from<L, Interface>;

namespace FallbackAds {
// True once a start has completed.
bool isInitialized();
void initialize(const std::string& gameId, bool testMode, const Component& owner, FallbackInitializationListener& listener);
void load(const std::string& placementId, const Component& owner, FallbackLoadListener& listener);
void show(const std::string& placementId, const Component& owner, FallbackShowListener& listener);

template <FallbackListenerComponent<FallbackInitializationListener> L>
void Initialize(const std::string& gameId, bool testMode, L& listener) {
    initialize(gameId, testMode, listener, listener);
}
template <FallbackListenerComponent<FallbackLoadListener> L>
void Load(const std::string& placementId, L& listener) {
    load(placementId, listener, listener);
}
template <FallbackListenerComponent<FallbackShowListener> L>
void Show(const std::string& placementId, L& listener) {
    show(placementId, listener, listener);
}
}  // namespace FallbackAds

}  // namespace wl
