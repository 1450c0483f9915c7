#pragma once
#include <optional>
#include <string>

#include "ads/AdType.h"
#include "ads/Game.h"
#include "platform/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/net/HttpClient.h"

namespace wl {

// A promotion view on a menu screen: shows the picture of a random other title, in the view's
// shape, and opens that title's store page when tapped. Invisible and inert until its picture
// has arrived, and for good when anything fails.
class CrossPromotionAd : public Component {
    WL_COMPONENT(CrossPromotionAd)
public:
    AdType adType = AdType::Banner;
    Ref<RawImage> Icon;
    Ref<Button> button;
    std::optional<Game> currentGame;  // none until a title is chosen
    // Bounds of the picture's download.
    HttpOptions limits;

    template <class V>
    void visit(V& v) { FIELD(adType); }

    CrossPromotionAd();
    void Awake() override;
    void Start() override;

    Routine LoadTexture();
    // The picture address of the chosen title for this view's shape.
    std::string CurrentGameAdType() const;
    void GameLink();

private:
    void show(bool visible);
};

}  // namespace wl
