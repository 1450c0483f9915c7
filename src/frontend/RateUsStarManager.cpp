/*
 * Runs the star row by sending star numbers through OnClicked, for the opening animation as for a
 * press, so the lit stars and the two offer buttons follow one rule. The dialog's outcome is a
 * link handed to the system: the store page, or a mail link built from the configured address,
 * subject and body.
 */
#include "frontend/RateUsStarManager.h"

#include <string>

#include "frontend/StoreListing.h"
#include "platform/core/Application.h"
#include "platform/ui/Image.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(RateUsStarManager);

RateUsStarManager::RateUsStarManager() : mailto(StoreListing::kSupportMail) {}

void RateUsStarManager::Awake() {
    for (int i = 1; i < stars.Length(); ++i) SetColorAlpha(stars[i].get(), 0);
    buttonWriteUs->SetActive(false);
    StartCoroutine(showFullstars());
}

void RateUsStarManager::test() { StartCoroutine(showFullstars()); }

Routine RateUsStarManager::showFullstars() {
    for (int num = 0; num < stars.Length(); ++num) {
        OnClicked(num);
        co_await Seconds(0.3f);
    }
    co_await Seconds(1);
    StartCoroutine(showFullstars1());
}

// Darkens the stars from index 5 on, one every 0.7 seconds; a row of five or fewer is left fully
// lit.
Routine RateUsStarManager::showFullstars1() {
    for (int i = 5; i < stars.Length(); ++i) {
        SetColorAlpha(stars[i].get(), 0);
        co_await Seconds(0.7f);
    }
}

// With the default threshold of 2.5, num 1 means 2 stars and offers the mail form, while num 2
// means 3 stars and offers the store page.
void RateUsStarManager::OnClicked(int num) {
    for (int i = 0; i < stars.Length(); ++i) SetColorAlpha(stars[i].get(), i <= num ? 1.0f : 0.0f);
    float chosen = static_cast<float>(num + 1);
    buttonRateUs->SetActive(numberOfStarsToAcceptReview <= chosen);
    buttonWriteUs->SetActive(chosen < numberOfStarsToAcceptReview);
}

void RateUsStarManager::SetColorAlpha(GameObject* obj, float alpha) {
    if (!obj) throw EmptyReference("GameObject");
    Image* image = obj->GetComponent<Image>();
    if (!image) throw EmptyReference("Image");
    image->color.a = alpha;
}

namespace {

// Everything but the unreserved characters is escaped, so a subject or body can neither end its
// part nor add a header or a recipient to the link.
std::string percentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would index outside kHex. A space, 0x20, becomes
    // %20, and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

void RateUsStarManager::SendEmail() {
    std::string url = "mailto:" + mailto + "?subject=" + percentEncoded(subject) + "&body=" + percentEncoded(body);
    Debug::Log("url to open : " + url);
    Application::OpenURL(url);
}

void RateUsStarManager::Rateus() { Application::OpenURL(StoreListing::kStorePage); }

}  // namespace wl
