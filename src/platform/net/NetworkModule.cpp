// Takes the network into the frame: transfers advance at the SDK-callback stage, without
// threads, and a new process starts online with nothing in flight.
#include "platform/core/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Network.h"

namespace wl {
namespace {

class NetworkModule final : public EngineModule {
public:
    NetworkModule() { Engine::addModule(*this); }
    void dispatchCallbacks() override { HttpClient::shared().poll(); }
    void reset() override {
        HttpClient::shared().cancelAll();
        Network::setReachable(true);
    }
};

NetworkModule module;

}  // namespace
}  // namespace wl
