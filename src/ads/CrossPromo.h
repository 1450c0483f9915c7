#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/net/HttpClient.h"

namespace wl {

// The process-wide loader of the cross-promotion feed: fetches the list of promoted titles once
// per process, at the first scene load with the network reachable, and picks titles for the
// promotion views.
class CrossPromo : public Component {
    WL_COMPONENT(CrossPromo)
public:
    std::string url;  // the feed's address
    std::vector<Game> loadedGames;
    bool isloaded = false;
    // Bounds of the feed's download.
    HttpOptions limits;
    static inline Ref<CrossPromo> ins;

    template <class V>
    void visit(V& v) { FIELD(url); }

    CrossPromo();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine getData();
    void ProcessJson(const std::string& json);
    // A random title other than this app itself; none when the feed holds no other title.
    std::optional<Game> LoadGame() const;

    // The feed address new loaders start with: the one set here (`whisker --feed`), else the
    // environment's, else the build's.
    static std::string feedAddress();
    static void useFeedAddress(std::string address);

private:
    void OnSceneLoaded();

    int sceneListener_ = -1;
    bool fetching_ = false;  // one fetch at a time
};

}  // namespace wl
