#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

// The rate-us dialog: a row of stars with an opening animation; enough stars offer the store
// page, fewer a mail form to the support address.
class RateUsStarManager : public Component {
    WL_COMPONENT(RateUsStarManager)
public:
    float numberOfStarsToAcceptReview = 2.5f;
    List<Ref<GameObject>> stars;  // each with an Image whose alpha shows it lit (1) or dark (0)
    Ref<GameObject> buttonRateUs;
    Ref<GameObject> buttonWriteUs;
    std::string mailto;
    std::string subject;
    std::string body;

    template <class V>
    void visit(V& v) {
        FIELD(numberOfStarsToAcceptReview);
        FIELD(stars);
        FIELD(buttonRateUs);
        FIELD(buttonWriteUs);
        FIELD(mailto);
        FIELD(subject);
        FIELD(body);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(OnClicked);
        METHOD(SendEmail);
        METHOD(Rateus);
        METHOD(Play_ButtonClickSound);
        METHOD(test);
    }

    RateUsStarManager();
    void Awake() override;
    // Replays the dialog's opening star animation.
    void test();
    // Selects num + 1 stars and offers the store page or the mail form for that many.
    void OnClicked(int num);
    void SetColorAlpha(GameObject* obj, float alpha);
    void SendEmail();
    void Rateus();
    void Play_ButtonClickSound() {}

private:
    Routine showFullstars();
    Routine showFullstars1();
};

}  // namespace wl
