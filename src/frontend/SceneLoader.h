#pragma once
#include "ads/AppOpen.h"
#include "platform/core/Engine.h"

namespace wl {

// The start scene's loader: starts the consent step and, on every launch but the first, shows
// the app-open advert. The consent flow then leaves for the main menu.
class SceneLoader : public Component {
    WL_COMPONENT(SceneLoader)
public:
    Ref<AppOpen> callAd;
    int checker = 0;  // stored "appOPEN" as read at start-up

    template <class V>
    void visit(V& v) { FIELD(callAd); FIELD(checker); }

    void Start() override;

    Routine LoadAd();
};

}  // namespace wl
