// The cross-promotion feed parser over any text, on the game's own loader, followed by a pick
// of a title to promote.
#include <string>

#include "FuzzInput.h"
#include "ads/CrossPromo.h"
#include "platform/core/GameObject.h"

using namespace wl;

namespace {

CrossPromo* loader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    CrossPromo::useFeedAddress("file:///nonexistent/feed.json");  // no network in a fuzz run
    loader = &GameObject::create("loader").AddComponent<CrossPromo>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    loader->loadedGames.clear();
    loader->ProcessJson(fuzz::asText(data, size));
    loader->LoadGame();
    return 0;
}
