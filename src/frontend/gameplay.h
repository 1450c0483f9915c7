#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The character screen of the main menu: the shop camera flies between the characters' stands;
// the player steps through the characters, buys them with coins, earns coins by video and goes
// on to the mode selection with the character on show.
class gameplay : public Component {
    WL_COMPONENT(gameplay)
public:
    Ref<Camera> ShopCamera;
    // The shown and selected character; 0 whenever the screen starts, kept across scene loads.
    static inline int count = 0;
    List<Ref<GameObject>> Players;           // one per character; only the length is used
    List<Ref<Transform>> CamPositions;       // the camera's stand for character i
    Ref<GameObject> prices;                  // price tag group, shown while the character is not owned
    Ref<GameObject> notEnoughscr;
    Ref<GameObject> buycar;                  // purchase confirmation
    Ref<GameObject> watchvideo;              // offer: a video for coins
    Ref<GameObject> ShopBoarding;            // first-run hint over the play button
    Ref<Text> score;
    Ref<Text> carprice;
    Ref<Button> buy;
    Ref<Button> play;
    Ref<Button> next;
    Ref<Button> prev;
    Ref<GameObject> modeselection;
    Ref<GameObject> modeSelection2;
    float camspeed = 0.1f;
    List<std::string> pricesText;
    List<int> pricesValue;

private:
    // Mirrors "car"+i; 8 entries, so the screen handles characters 0 to 7.
    List<int> purchasedcar = List<int>(8);
    int scorecount = 0;
    int p = 0;  // position of the shown character in the list
    int q = 0;  // the previous `p`
    float startTime = 0;
    float journeyLength = 0;

public:
    // A rewarded video was asked for coins; the advert layer pays and clears it.
    static inline bool coinvideo = false;

    template <class V>
    void visit(V& v) {
        FIELD(ShopCamera); FIELD(Players); FIELD(CamPositions); FIELD(prices); FIELD(notEnoughscr); FIELD(buycar);
        FIELD(watchvideo); FIELD(ShopBoarding); FIELD(score); FIELD(carprice); FIELD(buy); FIELD(play); FIELD(next);
        FIELD(prev); FIELD(modeselection); FIELD(modeSelection2); FIELD(camspeed); FIELD(pricesText); FIELD(pricesValue);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(nextteam); METHOD(backteam); METHOD(bikeselect); METHOD(BUYCAR); METHOD(ifVideoWatched);
        METHOD(ifVideoNotWatched); METHOD(notwantbuy); METHOD(notwanttowatchvideo); METHOD(playlevel); METHOD(ActiveMode);
    }

    void Start() override;
    void Update() override;

    void nextteam();
    void backteam();
    void bikeselect();
    void BUYCAR();
    void ifVideoWatched();
    void ifVideoNotWatched();
    void notwantbuy();
    void notwanttowatchvideo();
    void playlevel();
    void ActiveMode();
    Routine watchvid();
    Routine watchvid1();

    // 1 when character `index` is owned as last read; an index past the cache reads as not owned.
    int ownership(int index) const;
    int shownPosition() const { return p; }

private:
    void showPrice();
    void showBalance();
    void refreshOwnership(int index);
};

}  // namespace wl
