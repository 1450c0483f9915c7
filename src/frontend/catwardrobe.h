#pragma once
#include <string>

#include "platform/EngineTypes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/ui/ScrollRect.h"

namespace wl {

// The cat wardrobe: pick one of six cats, buy cats 1 to 5 with coins, dress the chosen cat in
// one of four outfits, read its profile, and claim free coins three times per 24-hour wait.
class catwardrobe : public Component {
    WL_COMPONENT(catwardrobe)
public:
    static constexpr int kNoCloth = 5;  // clothno when the cat wears its plain texture

    // End of the free-coin wait, as last computed.
    static inline DateTime nexttade;
    Ref<Text> coinstimer;
    Ref<Button> CoinButton;
    Ref<GameObject> TutorialPanel;
    Ref<AudioSource> MainCam;  // the screen's music
    Ref<Image> CatIcon;
    List<AssetRef<Sprite>> AllCatIcon;
    Ref<ScrollRect> CatScroler;
    Ref<ScrollRect> ClothScroler;
    Ref<Text> Scoretxt;
    Ref<GameObject> GetPanel;     // not enough coins
    Ref<GameObject> UnlockPanel;  // purchase confirmation
    Ref<GameObject> VideoPanel;
    Ref<Text> GetBTNText;   // "GET" or "FREE"
    Ref<Text> PriceText;    // "PRICE:300" ... or " "
    Ref<Text> RemoveCloth;  // "USE" or "REMOVE"
    AssetRef<AudioClip> clicksoun;
    Ref<Button> play;
    List<std::string> playernamest;
    List<float> playerhealth;
    List<float> playerpower;
    Ref<Text> playernametxt;
    List<Ref<Image>> powerandhealth;  // [0] power, [1] health
    Ref<Image> playerprofile;
    List<AssetRef<Sprite>> playerprofileimage;
    List<Ref<Image>> gadgetbtn;
    List<AssetRef<Sprite>> normal;
    List<AssetRef<Sprite>> highlight;
    Ref<MeshRenderer> playermaterial;  // the shown cat model; its material takes the textures
    List<AssetRef<Texture>> playertexture;
    List<AssetRef<Texture>> playertexture1, playertexture2, playertexture3, playertexture4;
    List<AssetRef<Texture>> playerclothes1, playerclothes2, playerclothes3, playerclothes4, playerclothes5,
        playerclothes6;
    static inline int playerno = 0;
    int panelno = 0;
    static inline int clothno = kNoCloth;
    bool checkunlock = false;
    List<Ref<Image>> panel;  // tab pages

    template <class V>
    void visit(V& v) {
        FIELD(coinstimer); FIELD(CoinButton); FIELD(TutorialPanel); FIELD(MainCam); FIELD(CatIcon); FIELD(AllCatIcon);
        FIELD(CatScroler); FIELD(ClothScroler); FIELD(Scoretxt); FIELD(GetPanel); FIELD(UnlockPanel); FIELD(VideoPanel);
        FIELD(GetBTNText); FIELD(PriceText); FIELD(RemoveCloth); FIELD(clicksoun); FIELD(play); FIELD(playernamest);
        FIELD(playerhealth); FIELD(playerpower); FIELD(playernametxt); FIELD(powerandhealth); FIELD(playerprofile);
        FIELD(playerprofileimage); FIELD(gadgetbtn); FIELD(normal); FIELD(highlight); FIELD(playermaterial);
        FIELD(playertexture); FIELD(playertexture1); FIELD(playertexture2); FIELD(playertexture3); FIELD(playertexture4);
        FIELD(playerclothes1); FIELD(playerclothes2); FIELD(playerclothes3); FIELD(playerclothes4); FIELD(playerclothes5);
        FIELD(playerclothes6); FIELD(panelno); FIELD(checkunlock); FIELD(panel);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(playertexturesetting); METHOD(ShowGetOrUnlockPanel); METHOD(HideUnlockPanel); METHOD(NoHideUnlockPanel);
        METHOD(HideGetPanel); METHOD(BUYAndHideGetPanel); METHOD(WatchVideo); METHOD(HideVideoPanel);
        METHOD(CoinSystem); METHOD(playerclotheschnages); METHOD(notclothes); METHOD(SetDefaultTextruesAndClothes);
        METHOD(panelopen); METHOD(lockgadget); METHOD(SetPlayerTextures);
        METHOD(clothmovePress); METHOD(clothmoveRelease); METHOD(clothbackPress); METHOD(clothbackRelease);
        METHOD(catmovePress); METHOD(catmoveRelease); METHOD(catbackPress); METHOD(catbackRelease);
        METHOD(playbutton); METHOD(back);
    }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void playertexturesetting(int num);
    void ShowGetOrUnlockPanel();
    // Confirms the purchase of the chosen cat: paid once, and only with enough coins.
    void HideUnlockPanel();
    void NoHideUnlockPanel();
    void HideGetPanel();
    void BUYAndHideGetPanel();
    void WatchVideo();
    void HideVideoPanel();
    void CoinSystem();
    void playerclotheschnages(int num);
    void notclothes(int num);
    void SetDefaultTextruesAndClothes();
    void panelopen(int panelnum);
    void lockgadget();
    void SetPlayerTextures();
    void clothmovePress() { clothmove = true; }
    void clothmoveRelease();
    void clothbackPress() { clothback = true; }
    void clothbackRelease() { clothback = false; }
    void catmovePress() { catmove = true; }
    void catmoveRelease() { catmove = false; }
    void catbackPress() { catback = true; }
    void catbackRelease() { catback = false; }
    void playbutton();
    void back();

    // The price of cat 1 to 5, 0 for any other number.
    static int priceOf(int cat);

private:
    AudioSource& ownSource();  // the screen's effect sounds
    void clickbuttonsound();
    void StopWatchVideo();
    void endWait();
    void CatIconChange();
    void ShowGetButton(int cat);
    void ShowUnlockPanel();
    void ShoweGetPanel();
    void BuyPlayerByCoins(int playerNumbr);
    void RemoveClothes();
    void RemoveClothes1();
    void paneloff();
    void highlightimag(int num);
    void normalimage();
    void profilesetting();
    void showTexture(const List<AssetRef<Texture>>& textures, int index);
    void showBalance();

    bool clothmove = false, clothback = false, catmove = false, catback = false;
    int counternum = 0;  // the cat reported when play is pressed
};

}  // namespace wl
