/*
 * Fetches the feed of promoted titles and hands out random ones. Each scene load reaches
 * OnSceneLoaded, which starts getData when the network is reachable and no titles are held;
 * ProcessJson then fills loadedGames and raises isloaded. Promotion views reach the surviving
 * loader through ins and should look at isloaded before calling LoadGame.
 */
#include "ads/CrossPromo.h"

#include <cstdlib>

#include "ads/CrossPromoSettings.h"
#include "ads/JsonHelper.h"
#include "frontend/StoreListing.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Network.h"

namespace wl {

WL_REGISTER_COMPONENT(CrossPromo);

// Every launch starts without a loader; the first one to wake becomes it.
static const ProcessField resetProcessFields([] { CrossPromo::ins = {}; });

namespace {

// Set by the command line; it describes the installation, so process resets keep it.
std::string& chosenFeed() {
    static std::string address;
    return address;
}

std::string ownStoreLink() { return std::string(StoreListing::kStorePrefix) + std::string(StoreListing::kPackageIdentifier); }

}  // namespace

std::string CrossPromo::feedAddress() {
    if (!chosenFeed().empty()) return chosenFeed();
    // A variable that is set but empty counts as unset, so the build's address is used.
    if (const char* fromEnvironment = std::getenv(CrossPromoSettings::kFeedVariable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return CrossPromoSettings::kFeedAddress;
}

void CrossPromo::useFeedAddress(std::string address) { chosenFeed() = std::move(address); }

CrossPromo::CrossPromo() : url(feedAddress()), limits(CrossPromoSettings::feedRequest()) {}

void CrossPromo::Awake() {
    // The first loader wins: a later one destroys its whole game object, while the first is kept
    // across scene loads so that its list outlives the scene.
    if (ins) {
        Destroy(gameObject());
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject());
}

void CrossPromo::OnEnable() {
    sceneListener_ = SceneManager::addSceneLoadedListener([self = Ref<CrossPromo>(this)](const std::string&) {
        if (self) self->OnSceneLoaded();
    });
}

void CrossPromo::OnDisable() {
    // Without this reset, a loader disabled in mid-fetch and enabled again would never fetch,
    // since OnSceneLoaded would still see a fetch running.
    fetching_ = false;  // the routine ends with the object
    SceneManager::removeSceneLoadedListener(sceneListener_);
    sceneListener_ = -1;
}

void CrossPromo::OnSceneLoaded() {
    if (ins.get() != this) return;
    if (!Network::reachable()) {
        Debug::Log("No Internet Connection");
        return;
    }
    if (loadedGames.empty() && !fetching_) StartCoroutine(getData());
}

Routine CrossPromo::getData() {
    fetching_ = true;
    auto request = HttpClient::shared().get(url, limits);
    auto arrived = [request] { return request->done(); };
    co_await Until(arrived);
    // Cleared before the result is examined, so after a failure the next scene load can try again.
    fetching_ = false;
    if (!request->ok() || request->body().empty()) {
        Debug::Log(": Error: " + request->error());
        co_return;
    }
    ProcessJson(request->body());
}

void CrossPromo::ProcessJson(const std::string& json) {
    std::string error;
    std::vector<std::string> warnings;
    std::optional<std::vector<Game>> games = JsonHelper::FromJson<Game>(json, error, &warnings);
    for (const std::string& warning : warnings) Debug::LogError("cross promotion feed: " + warning);
    if (!games) {
        Debug::LogError("cross promotion feed: " + error);
        return;
    }
    // Reached only when the text parsed, so a bad feed leaves the list and isloaded as they were.
    // A feed without titles still sets isloaded.
    loadedGames = std::move(*games);
    isloaded = true;
}

std::optional<Game> CrossPromo::LoadGame() const {
    const std::string own = ownStoreLink();
    std::vector<const Game*> others;
    for (const Game& game : loadedGames)
        if (game.GameLink != own) others.push_back(&game);
    // Returns before the draw so that Range never gets an empty span. With three titles, one of
    // them this app, others holds two and the draw is Range(0, 2).
    if (others.empty()) return std::nullopt;
    return *others[static_cast<std::size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

}  // namespace wl
