#pragma once
// Adverts never hold the game up. The game's calls into an advert component go through here:
// when the component is missing (or its request fails), the caller gets one error line naming
// it and the request, and carries on with its own work.
#include "platform/core/Engine.h"

namespace wl {

template <class Network>
void callAdverts(const Component& caller, const Ref<Network>& network, void (Network::*request)(),
                 const char* requestName) {
    Engine::guard(&caller, requestName, [&] { ((*network).*request)(); });
}

}  // namespace wl
