/*
 * Turns the scene into a short list of places to go to, and matches typed words against names. The
 * listing gathers guide targets and then other active candidates, measures each from the player,
 * sorts them and cuts the list to length. The matching reduces both sides to lower-case letters
 * and digits before comparing them, as whole words in a row or by edit distance for slips of the
 * keys. Nothing is kept between calls, so each listing reflects the scene at that moment.
 */
#include "app/Places.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Steering.h"
#include "platform/core/Fields.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/PlaceLabel.h"
#include "presentation/arrow.h"

namespace wl::app {
namespace {

constexpr float kFarthest = 60;

// Climbs from the object to its root, the object itself included, so the player and everything
// carried below it stay off the list.
bool isPartOf(const GameObject& object, const GameObject& whole) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &whole) return true;
    return false;
}

// Where `to` lies as the player faces: ahead, on a side, behind, in eight sectors.
std::string directionFrom(const GameObject& player, Vec3 to) {
    Vec3 forward = player.transform().forward();
    Vec3 offset = to - player.transform().position();
    float ahead = forward.x * offset.x + forward.z * offset.z;
    // Height plays no part. Facing +z with an offset of (1, 0, 1), both parts are 1, which gives
    // 45 degrees and "ahead on the right".
    float right = forward.z * offset.x - forward.x * offset.z;
    float degrees = std::atan2(right, ahead) * 180.0f / 3.14159265f;
    const char* side = degrees < 0 ? "left" : "right";
    float off = std::abs(degrees);
    if (off <= 25) return "ahead";
    if (off <= 65) return std::string("ahead on the ") + side;
    if (off <= 115) return std::string("on the ") + side;
    if (off <= 155) return std::string("behind on the ") + side;
    return "behind";
}

std::vector<GameObject*> guideTargets() {
    std::vector<GameObject*> targets;
    for (wl::arrow* guide : FindObjectsOfType<wl::arrow>())
        if (guide->isActiveAndEnabled() && guide->target) targets.push_back(&guide->target->gameObject());
    return targets;
}

bool worthGoingTo(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (object.GetComponent<NavMeshAgent>()) return true;
    // A disabled or solid collider does not count, but one enabled trigger among several is
    // enough.
    for (Collider* c : object.GetComponents<Collider>())
        if (c->enabled() && c->isTrigger) return true;
    return false;
}

// The objects a component's own reference fields point at (not those inside lists or records).
class ReferencedObjects final : public ReferenceVisitor {
public:
    std::vector<GameObject*> found;

    void field(const char*, RefSlot& slot) override {
        // A reference to a component stands for the object that carries it; an empty one fails
        // both casts and adds nothing.
        Object* target = slot.ref.object();
        if (auto* object = dynamic_cast<GameObject*>(target)) found.push_back(object);
        else if (auto* component = dynamic_cast<Component*>(target)) found.push_back(&component->gameObject());
    }
    void list(const char*, ListSlot&) override {}
    void record(const char*, RecordSlot&) override {}
    using ReferenceVisitor::field;
};

// A volume that offers a button names it in one of its fields (a cooking point's cookBtn).
std::string offeredLabel(GameObject& object) {
    ReferencedObjects references;
    for (const auto& component : object.components()) component->visitFields(references);
    // The first referenced button with a non-empty label wins; a button without one does not end
    // the search.
    for (GameObject* referenced : references.found) {
        if (!referenced->GetComponent<Button>()) continue;
        if (const Text* label = referenced->GetComponentInChildren<Text>(true); label && !label->text.empty()) return label->text;
    }
    return "";
}

std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            // Before this step row[j] and diagonal belong to the previous letter of `a`, and row[j
            // - 1] to the current one, so one row is enough. Two swapped letters cost 2: "tpa"
            // against "tap".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<Place> nearbyPlaces(const GameObject& player, std::size_t most) {
    const Vec3 here = player.transform().position();
    const std::vector<GameObject*> guided = guideTargets();
    std::vector<Place> places;
    auto consider = [&](GameObject* object, bool isGuided) {
        if (isPartOf(*object, player)) return;
        for (const Place& p : places)
            if (p.object == object) return;
        float distance = distanceToTarget(*object, here);
        if (distance > kFarthest && !isGuided) return;
        places.push_back({object, placeName(*object), distance, directionFrom(player, object->transform().position()),
                          isGuided, offeredLabel(*object)});
    };
    // Guide targets go first because a repeated object is dropped: one that is also a trigger
    // keeps its guided mark. They also skip the distance limit and the worthGoingTo test.
    for (GameObject* target : guided) consider(target, true);
    for (GameObject* object : GameObject::all())
        if (worthGoingTo(*object)) consider(object, false);
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.guided != b.guided) return a.guided;
        return a.distance < b.distance;
    });
    // Cutting after the sort is what keeps the guided and nearest places.
    if (places.size() > most) places.resize(most);
    return places;
}

std::string placeName(const GameObject& object) {
    if (const PlaceLabel* label = object.GetComponent<PlaceLabel>(); label && !label->label.empty()) return label->label;
    return wordsOf(object.name());
}

std::string wordsOf(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const unsigned char before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : ' ';
        // A space goes in where a lower-case letter meets a capital, or a letter meets a digit.
        // Runs of capitals stay together, so "UIButton" gives "uibutton". The previous character
        // was then a letter or digit already added, so `words` is not empty below.
        const bool newWord = i > 0 && ((std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before)) ||
                                       (std::isalpha(c) && std::isdigit(before)));
        if (c == '_' || c == '-') {
            words += ' ';
            continue;
        }
        if (newWord && words.back() != ' ') words += ' ';
        words += static_cast<char>(std::tolower(c));
    }
    return words;
}

std::string comparable(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

namespace {
std::vector<std::string> comparableWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space flushes the last word. Other punctuation stays inside its word until
    // comparable strips it, so "don't" becomes "dont", and a word of punctuation alone is dropped.
    for (char c : text + " ") {
        if (c == ' ' || c == '-' || c == '_' || c == '(' || c == ')') {
            if (!comparable(word).empty()) words.push_back(comparable(word));
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}
}  // namespace

bool containsWords(const std::string& words, const std::string& typed) {
    const std::vector<std::string> have = comparableWords(words), want = comparableWords(typed);
    // An empty search would match anything, hence the first test. Words must match whole: "cook"
    // does not fit "cooking point", but "point" does.
    return !want.empty() && std::search(have.begin(), have.end(), want.begin(), want.end()) != have.end();
}

std::string closestTo(const std::string& typed, const std::vector<std::string>& candidates) {
    const std::string want = comparable(typed);
    std::string best;
    // One more than the slips allowed, as the test below is strict: 7 letters allow 2 edits and 12
    // allow 4. On a tie the earlier candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(2, want.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        std::size_t d = editDistance(want, comparable(candidate));
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace wl::app
