#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// The privacy screen: a gate in front of a loading view. The user accepts the policy once, on
// the same stored "PrivacyPolicy" key as the main menu's own panel, or leaves the app.
class PrivacyPolicy : public Component {
    WL_COMPONENT(PrivacyPolicy)
public:
    Ref<GameObject> loadingobj;     // what runs behind the gate
    Ref<GameObject> LoadingCanvas;  // the canvas of that view

    template <class V>
    void visit(V& v) { FIELD(loadingobj); FIELD(LoadingCanvas); }
    template <class M>
    static void methods(M& m) { METHOD(AcceptPolicy); METHOD(Exit); }

    void Awake() override;
    void AcceptPolicy();
    void Exit();

private:
    void openLoading();
};

}  // namespace wl
