#pragma once
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The daily reward ladder of the main menu: seven rewards, each claimable 24 hours after the
// previous claim; after the seventh the ladder starts again at day 0.
class DailyRewardManage : public Component {
    WL_COMPONENT(DailyRewardManage)
public:
    Ref<Image> myImage;  // the dial: fill = remaining time / 24 hours
    Ref<GameObject> panell;

private:
    DateTime dateFixed;         // when the next daily reward opens
    DateTime currentTime;       // the clock at the last start or claim
    double remainingTime = 0;   // seconds from now to `dateFixed`, as last computed
    float timeRemaining = 0;    // remaining seconds at the last start or claim

public:
    Ref<Text> timer;
    Ref<GameObject> DayCoin;  // child i is the button of day i
    Ref<Text> claimText;
    AssetRef<Sprite> claimed;

private:
    int Days = 0;  // index of the next daily reward

public:
    // Tile i: an image, a shine effect, and a first child hidden once the day is claimed.
    List<Ref<GameObject>> b;
    Ref<GameObject> claimcoinimage;
    Ref<GameObject> dailybtn;

    template <class V>
    void visit(V& v) {
        FIELD(myImage); FIELD(panell); FIELD(timer); FIELD(DayCoin); FIELD(claimText); FIELD(claimed); FIELD(b);
        FIELD(claimcoinimage); FIELD(dailybtn);
    }
    template <class M>
    static void methods(M& m) { METHOD(AvailDailyReward); METHOD(dailyrewardbtn); }

    void Start() override;
    void Update() override;

    void AvailDailyReward();
    void dailyrewardbtn();

    int nextDay() const { return Days; }
    const DateTime& nextOpening() const { return dateFixed; }

    // The countdown text: hours " : " minutes " : " seconds, plain decimals, never below zero.
    static std::string countdownText(double seconds);
    // "Days" as stored, a value outside the ladder read (and logged) as day 0.
    static int storedDay();

private:
    void fixNextOpening(const DateTime& moment);
    void measureRemaining();
    void setDayButtonsInteractable(bool interactable);
    void showClaimedTiles();
};

}  // namespace wl
