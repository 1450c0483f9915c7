/*
 * Runs the cat shop: previewing and buying cats, trying on outfits, and handing out free coins
 * with a daily limit. The chosen cat and outfit are static, while ownership, the coin balance and
 * the free-coin wait live in the stored settings and are read again when needed. Update pays a
 * pending free-coin claim, advances the wait and refreshes the labels every frame; button handlers
 * do the rest. The label texts are state too: "USE" on the outfit button means the outfit is not
 * kept, and "FREE" on the get button means there is nothing to buy.
 */
#include "frontend/catwardrobe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Saturating.h"

namespace wl {

WL_REGISTER_COMPONENT(catwardrobe);

// Every launch starts with cat 0 chosen, no outfit and no wait computed.
static const ProcessField resetProcessFields([] {
    catwardrobe::nexttade = {};
    catwardrobe::playerno = 0;
    catwardrobe::clothno = catwardrobe::kNoCloth;
});

namespace {

constexpr int kClaimsPerPeriod = 3;
constexpr int kCoinsPerClaim = 100;
constexpr double kWaitSeconds = 24 * 60 * 60;
const char* const kFree = "FREE";
const char* const kUse = "USE";

struct CatForSale {
    const char* key;
    int price;
    const char* priceText;
};
// Entry i belongs to cat i + 1. The label is separate text, so a changed price needs both values
// edited, or the shop shows one amount and charges another.
constexpr std::array<CatForSale, 5> kCats{{{SavedKeys::cat1, 300, "PRICE:300"},
                                            {SavedKeys::cat2, 600, "PRICE:600"},
                                            {SavedKeys::cat3, 800, "PRICE:800"},
                                            {SavedKeys::cat4, 1000, "PRICE:1000"},
                                            {SavedKeys::cat5, 1200, "PRICE:1200"}}};

// Cat 1 to 5; nullptr for cat 0 and any other number.
const CatForSale* forSale(int cat) { return cat >= 1 && cat <= 5 ? &kCats[static_cast<std::size_t>(cat - 1)] : nullptr; }

bool owned(const CatForSale& cat) { return StoredSettings::GetInt(cat.key) != 0; }

int coins() { return StoredSettings::GetInt(SavedKeys::TotalScore); }

// An authored entry, or nullptr when the list has none at that index: content with fewer
// textures, icons or outfits than numbers simply shows nothing new.
template <class T>
const T* entry(const List<T>& list, int index) {
    return index >= 0 && index < list.Length() ? &list[index] : nullptr;
}

// Total hours (past 24 when the clock was set back), minutes and seconds, never negative.
std::string countdown(double secondsLeft) {
    // Rounding up keeps a started second on show: 3661.2 seconds left becomes 3662 and reads
    // 1:1:2, without zero padding.
    const long long total = std::max(0LL, static_cast<long long>(std::ceil(secondsLeft)));
    return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

}  // namespace

int catwardrobe::priceOf(int cat) {
    const CatForSale* sale = forSale(cat);
    return sale ? sale->price : 0;
}

void catwardrobe::Start() {
    TutorialPanel->SetActive(true);
    MainCam->setVolume(StoredSettings::GetFloat(SavedKeys::Music));
    ownSource().setVolume(StoredSettings::GetFloat(SavedKeys::Sound));
    if (const AssetRef<Sprite>* icon = entry(AllCatIcon, 0)) CatIcon->sprite = *icon;
    clothmove = clothback = catmove = catback = false;
    showBalance();
    // This label decides whether an outfit survives a change of cat or tab, so it is reset
    // together with the outfit number.
    RemoveCloth->text = kUse;
    playerno = 0;
    clothno = kNoCloth;
    showTexture(playertexture, 0);
}

void catwardrobe::Update() {
    if (StoredSettings::GetInt(SavedKeys::WatchYes) == 1) {
        // The request is cleared before it is paid, so one stored 1 gives one claim and not one
        // per frame.
        StoredSettings::SetInt(SavedKeys::WatchYes, 0);
        CoinSystem();
    }
    // Runs after CoinSystem, which hides the timer: on the third claim the countdown is shown
    // again within the same frame.
    StopWatchVideo();
    CatIconChange();
    ShowGetButton(playerno);
}

// Scrolls by a fixed step per frame while a flag is set. The list position runs from 0 to 1, so
// outfits cross it in about 100 frames and cats in about 125; opposite flags cancel out.
void catwardrobe::LateUpdate() {
    auto scroll = [](ScrollRect& list, float step) {
        list.setHorizontalNormalizedPosition(list.horizontalNormalizedPosition() + step);
    };
    if (clothmove) scroll(*ClothScroler, 0.01f);
    if (clothback) scroll(*ClothScroler, -0.01f);
    if (catmove) scroll(*CatScroler, 0.008f);
    if (catback) scroll(*CatScroler, -0.008f);
}

void catwardrobe::clothmoveRelease() {
    clothmove = false;
    Debug::Log("fals");
}

// The button handlers play their click through this source, mostly as their first step, so an
// object without one throws before those handlers change anything.
AudioSource& catwardrobe::ownSource() {
    AudioSource* own = GetComponent<AudioSource>();
    if (!own) throw EmptyReference("AudioSource");
    return *own;
}

void catwardrobe::clickbuttonsound() { ownSource().PlayOneShot(clicksoun, StoredSettings::GetFloat(SavedKeys::Sound)); }

void catwardrobe::showBalance() { Scoretxt->text = std::to_string(coins()); }

// A missing or unset texture leaves the material as it is, so the previous look stays visible.
void catwardrobe::showTexture(const List<AssetRef<Texture>>& textures, int index) {
    const AssetRef<Texture>* texture = entry(textures, index);
    if (!texture || !*texture) return;
    playermaterial->material().mainTexture = (*texture)->name;
}

void catwardrobe::CatIconChange() {
    if (const AssetRef<Sprite>* icon = entry(AllCatIcon, playerno)) CatIcon->sprite = *icon;
}

// Cat 0 and numbers outside the price table count as free, like a cat already owned. Update
// repeats this for the chosen cat, so the label follows a purchase by the next frame.
void catwardrobe::ShowGetButton(int cat) {
    const CatForSale* sale = forSale(cat);
    const bool free = !sale || owned(*sale);
    GetBTNText->text = free ? kFree : "GET";
    PriceText->text = free ? " " : sale->priceText;
}

// Free coins

void catwardrobe::CoinSystem() {
    // Counts the claims already paid in this period: 0, 1 and 2 each earn 100 coins, and the third
    // also starts the 24-hour wait. At 3 nothing is paid until endWait sets the count back.
    const int claims = StoredSettings::GetInt(SavedKeys::watchv);
    if (claims >= kClaimsPerPeriod) return;
    StoredSettings::SetInt(SavedKeys::TotalScore, saturatingAdd(coins(), kCoinsPerClaim));
    showBalance();
    StoredSettings::SetInt(SavedKeys::watchv, claims + 1);
    coinstimer->gameObject().SetActive(false);
    Debug::Log("free");
    if (claims + 1 == kClaimsPerPeriod) {
        StoredSettings::SetInt(SavedKeys::watchtime, 1);
        nexttade = Clock::now().addSeconds(kWaitSeconds);
        // The end is stored as text so the wait outlasts the process; StopWatchVideo parses this
        // text and does not use the static copy.
        StoredSettings::SetString(SavedKeys::Firstdate, nexttade.toText());
        Debug::Log(nexttade.toText());
    }
}

void catwardrobe::StopWatchVideo() {
    const bool waiting = StoredSettings::GetInt(SavedKeys::watchtime) == 1;
    const int claims = StoredSettings::GetInt(SavedKeys::watchv);
    const std::string stored = StoredSettings::GetString(SavedKeys::Firstdate);
    if (!waiting && stored.empty()) return;
    const std::optional<DateTime> end = DateTime::parse(stored);
    if (!end) {
        // A damaged or missing end would keep the free-coin button disabled for good.
        if (waiting || claims >= kClaimsPerPeriod) {
            Debug::LogError("free coins: unreadable Firstdate \"" + stored + "\", the wait ends");
            endWait();
        }
        return;
    }
    const DateTime now = Clock::now();
    if (waiting) {
        coinstimer->gameObject().SetActive(true);
        CoinButton->interactable = false;
        coinstimer->text = countdown(end->secondsSince(now));
        Debug::Log("Update yes 1");
    }
    // An end equal to the current time already counts as reached. The countdown written just above
    // then reads 0:0:0 and is hidden at once by endWait.
    if (claims == kClaimsPerPeriod && *end <= now) {
        Debug::Log("Update yes 2");
        endWait();
    }
}

// Setting the count to 0 allows three more claims. The button has to be enabled here, because
// StopWatchVideo only ever disables it.
void catwardrobe::endWait() {
    StoredSettings::SetInt(SavedKeys::watchv, 0);
    StoredSettings::SetInt(SavedKeys::watchtime, 0);
    coinstimer->gameObject().SetActive(false);
    CoinButton->interactable = true;
    StoredSettings::SetString(SavedKeys::Firstdate, "");
}

// Cats and purchases

void catwardrobe::playertexturesetting(int num) {
    // Shows any cat, owned or not, as a preview. An outfit is carried over to the new cat only
    // while the label is not "USE".
    clickbuttonsound();
    ShowGetButton(num);
    playerno = num;
    if (RemoveCloth->text == kUse) clothno = kNoCloth;
    // Here the outfit picks the list and the cat picks the entry: outfit 2 on cat 3 shows
    // playertexture3[3]. Outfit numbers without a case leave the texture unchanged.
    switch (clothno) {
        case 0: showTexture(playertexture1, num); break;
        case 1: showTexture(playertexture2, num); break;
        case 2: showTexture(playertexture3, num); break;
        case 3: showTexture(playertexture4, num); break;
        case kNoCloth: showTexture(playertexture, num); break;
        default: break;
    }
}

void catwardrobe::ShowGetOrUnlockPanel() {
    clickbuttonsound();
    if (GetBTNText->text == kFree) return;
    const CatForSale* sale = forSale(playerno);
    if (!sale || owned(*sale)) return;
    // A balance equal to the price is enough: with 600 coins cat 2 opens the confirmation, with
    // 599 the other panel.
    if (coins() >= sale->price) ShowUnlockPanel();
    else ShoweGetPanel();
}

void catwardrobe::ShowUnlockPanel() {
    Debug::Log("unlock" + std::to_string(playerno));
    UnlockPanel->SetActive(true);
}

void catwardrobe::ShoweGetPanel() {
    clickbuttonsound();
    GetPanel->SetActive(true);
}

// The chosen cat may have changed since the confirmation opened, so ownership and the balance
// are checked again here: a cat is paid once, and never with coins that are not there.
void catwardrobe::HideUnlockPanel() {
    if (const CatForSale* sale = forSale(playerno); sale && !owned(*sale)) {
        if (coins() < sale->price) {
            UnlockPanel->SetActive(false);
            ShoweGetPanel();
            return;
        }
        // The price is taken first and ownership is stored further down; the check above reads
        // that ownership, so confirming again costs nothing.
        BuyPlayerByCoins(playerno);
    }
    clickbuttonsound();
    Debug::Log("HIDEunlock" + std::to_string(playerno));
    if (const CatForSale* sale = forSale(playerno)) StoredSettings::SetInt(sale->key, 1);
    GetBTNText->text = kFree;
    PriceText->text = " ";
    UnlockPanel->SetActive(false);
}

// Subtracts without looking at the balance, so the caller must have compared it with the price
// first, as HideUnlockPanel does. A number not for sale has price 0 and changes nothing.
void catwardrobe::BuyPlayerByCoins(int playerNumbr) {
    StoredSettings::SetInt(SavedKeys::TotalScore, coins() - priceOf(playerNumbr));
    showBalance();
}

void catwardrobe::NoHideUnlockPanel() {
    clickbuttonsound();
    Debug::Log("unlock" + std::to_string(playerno));
    UnlockPanel->SetActive(false);
}

void catwardrobe::HideGetPanel() {
    clickbuttonsound();
    GetPanel->SetActive(false);
    VideoPanel->SetActive(true);
}

void catwardrobe::BUYAndHideGetPanel() {
    clickbuttonsound();
    GetPanel->SetActive(false);
}

void catwardrobe::WatchVideo() {
    clickbuttonsound();
    VideoPanel->SetActive(false);
}

void catwardrobe::HideVideoPanel() { WatchVideo(); }

// Outfits

void catwardrobe::playerclotheschnages(int num) {
    clickbuttonsound();
    clothno = num;
    // The lookup is the other way round from playertexturesetting: the cat picks the list and the
    // outfit the entry. Outfit 2 on cat 3 is playerclothes4[2] here and playertexture3[3] there,
    // so the two sets of lists must agree.
    const std::array<const List<AssetRef<Texture>>*, 6> outfits{&playerclothes1, &playerclothes2, &playerclothes3,
                                                                &playerclothes4, &playerclothes5, &playerclothes6};
    if (playerno >= 0 && playerno < 6) showTexture(*outfits[static_cast<std::size_t>(playerno)], num);
}

// Works as a toggle on the label. The first press only turns "USE" into "REMOVE", which keeps the
// outfit through changes of cat and tab; the next press takes it off. The argument is ignored.
void catwardrobe::notclothes(int) {
    clickbuttonsound();
    if (RemoveCloth->text == kUse) {
        RemoveCloth->text = "REMOVE";
        return;
    }
    RemoveClothes();
}

void catwardrobe::RemoveClothes() {
    Debug::Log("PlayerNo#" + std::to_string(playerno));
    Debug::Log("playercloths" + std::to_string(clothno));
    showTexture(playertexture, playerno);
    clothno = kNoCloth;
    RemoveCloth->text = kUse;
}

void catwardrobe::SetDefaultTextruesAndClothes() { RemoveClothes1(); }

// Takes off an outfit that was only tried on; one kept with the "REMOVE" label stays.
void catwardrobe::RemoveClothes1() {
    if (RemoveCloth->text != kUse) return;
    clickbuttonsound();
    RemoveClothes();
}

// Tabs and profile

void catwardrobe::panelopen(int panelnum) {
    // Leaving a tab drops an outfit that was not kept, before the new page appears.
    if (RemoveCloth->text == kUse) {
        showTexture(playertexture, playerno);
        clothno = kNoCloth;
    }
    clickbuttonsound();
    paneloff();
    // Must be set before profilesetting, which fills the profile only for panel 0.
    panelno = panelnum;
    // All tabs return to their plain pictures first, so that the highlight of the previous tab
    // does not remain beside the new one.
    normalimage();
    highlightimag(panelnum);
    profilesetting();
    if (const Ref<Image>* page = entry(panel, panelnum)) (*page)->gameObject().SetActive(true);
}

void catwardrobe::paneloff() {
    for (const Ref<Image>& page : panel) page->gameObject().SetActive(false);
}

void catwardrobe::normalimage() {
    for (int i = 0; i < normal.Length(); ++i)
        if (const Ref<Image>* tab = entry(gadgetbtn, i)) (*tab)->sprite = normal[i];
}

void catwardrobe::highlightimag(int num) {
    const Ref<Image>* tab = entry(gadgetbtn, num);
    const AssetRef<Sprite>* picture = entry(highlight, num);
    if (tab && picture) (*tab)->sprite = *picture;
}

void catwardrobe::profilesetting() {
    if (panelno != 0) return;
    Debug::Log("checking");
    if (!checkunlock) return;
    if (const AssetRef<Sprite>* picture = entry(playerprofileimage, playerno)) playerprofile->sprite = *picture;
    if (const std::string* name = entry(playernamest, playerno)) playernametxt->text = *name;
    // Image 0 is the power bar and image 1 the health bar, so the list needs both once these
    // values are authored.
    if (const float* power = entry(playerpower, playerno)) powerandhealth[0]->setFillAmount(*power);
    if (const float* health = entry(playerhealth, playerno)) powerandhealth[1]->setFillAmount(*health);
}

// Also stops profilesetting from refreshing the profile, and leaves play available for cat 0
// alone.
void catwardrobe::lockgadget() {
    checkunlock = false;
    play->interactable = playerno == 0;
}

// Ends the preview of a cat that is not owned by going back to cat 0; an owned cat stays chosen.
void catwardrobe::SetPlayerTextures() {
    const CatForSale* sale = forSale(playerno);
    if (!sale || owned(*sale)) return;
    showTexture(playertexture, 0);
    playerno = 0;
}

// Leaving

void catwardrobe::playbutton() {
    clickbuttonsound();
    // The choice is copied before the scene changes, and the event name carries it: cat 2 logs
    // "Selected Player2".
    counternum = playerno;
    Analytics::logEvent("Selected Player" + std::to_string(counternum));
    SceneManager::LoadScene("CrazyLevelScene");
}

void catwardrobe::back() {
    clickbuttonsound();
    SceneManager::LoadScene("MainMenu");
}

}  // namespace wl
