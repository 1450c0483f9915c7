/*
 * Fills a promotion view with one title's picture and opens that title's link on a tap. Awake
 * prepares the image and button and hides the view; Start takes a title from CrossPromo::ins, and
 * LoadTexture downloads and decodes its picture. Only when all of that succeeds does show(true)
 * make the view visible and tappable.
 */
#include "ads/CrossPromotionAd.h"

#include <algorithm>
#include <memory>

#include "ads/CrossPromo.h"
#include "ads/CrossPromoSettings.h"
#include "frontend/StoreListing.h"
#include "platform/core/Application.h"
#include "platform/net/Picture.h"

namespace wl {

WL_REGISTER_COMPONENT(CrossPromotionAd);

namespace {

// Links from the feed open only on the web or in the store app.
bool openable(const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = link.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme == "http" || scheme == "https" || scheme == StoreListing::kStoreScheme;
}

// The engine's textures are drawn as one colour: the picture's average.
AssetRef<Texture> textureOf(const Picture& picture, const std::string& address) {
    auto texture = std::make_shared<Texture>();
    texture->name = address;
    texture->width = picture.width;
    texture->height = picture.height;
    double sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) sum[i % 4] += picture.rgba[i];
    // Dividing by pixels times 255 brings each channel to 0..1: two pixels with red 255 and 0 sum
    // to 255, and 255 / 510 gives 0.5. The minimum of 1 avoids dividing by zero for an empty
    // picture.
    const double pixels = std::max<double>(1, static_cast<double>(picture.rgba.size() / 4)) * 255;
    texture->color = Color{static_cast<float>(sum[0] / pixels), static_cast<float>(sum[1] / pixels),
                           static_cast<float>(sum[2] / pixels), static_cast<float>(sum[3] / pixels)};
    return AssetRef<Texture>(std::shared_ptr<const Texture>(std::move(texture)));
}

}  // namespace

CrossPromotionAd::CrossPromotionAd() : limits(CrossPromoSettings::pictureRequest()) {}

void CrossPromotionAd::Awake() {
    // A view authored with a plain image shows its picture as a raw image instead.
    if (Image* plain = GetComponent<Image>()) Destroy(*plain);
    Icon = GetComponent<RawImage>() ? GetComponent<RawImage>() : &gameObject().AddComponent<RawImage>();
    button = GetComponent<Button>();
    // The button is required, because show() and the tap listener use it without a check.
    if (!button) throw EmptyReference("Button");
    button->AddListener([self = Ref<CrossPromotionAd>(this)] {
        if (self && self->isActiveAndEnabled()) self->GameLink();
    });
    show(false);
}

void CrossPromotionAd::Start() {
    // The feed is consulted once, here. A view that starts before the feed has arrived chooses no
    // title later and stays hidden.
    if (!CrossPromo::ins || !CrossPromo::ins->isloaded) return;
    currentGame = CrossPromo::ins->LoadGame();
    if (currentGame) StartCoroutine(LoadTexture());
}

// The view catches taps exactly while it shows a picture.
void CrossPromotionAd::show(bool visible) {
    button->interactable = visible;
    Icon->color.a = visible ? 1.0f : 0.0f;
}

std::string CrossPromotionAd::CurrentGameAdType() const {
    if (!currentGame) return "";
    switch (adType) {
        case AdType::Banner: return currentGame->Banner;
        case AdType::Intersitital: return currentGame->Interstitial;
        default: return currentGame->Native;
    }
}

Routine CrossPromotionAd::LoadTexture() {
    const std::string address = CurrentGameAdType();
    auto request = HttpClient::shared().get(address, limits);
    auto arrived = [request] { return request->done(); };
    co_await Until(arrived);
    // A failed download or an undecodable picture ends the routine early, leaving the view hidden
    // as Awake left it.
    if (!request->ok()) {
        Debug::Log(request->error());
        co_return;
    }
    std::string error;
    std::optional<Picture> picture = decodePicture(request->body(), &error);
    if (!picture) {
        Debug::Log(error);
        co_return;
    }
    Icon->texture = textureOf(*picture, address);
    Icon->SetNativeSize();
    // Comes last, so taps are accepted only once the texture and size are in place.
    show(true);
}

void CrossPromotionAd::GameLink() {
    if (!currentGame) return;
    if (!openable(currentGame->GameLink)) {
        Debug::LogError("cross promotion: not opening \"" + currentGame->GameLink + "\"");
        return;
    }
    Application::OpenURL(currentGame->GameLink + CrossPromoSettings::kReferrer);
}

}  // namespace wl
