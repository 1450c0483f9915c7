// Takes the network into the frame: transfers advance at the SDK-callback stage, without
// threads, and a new process starts online with nothing in flight.
#include "platform/EngineModule.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Network.h"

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
