#pragma once
// Text play's words for the world: the places and things a player in a level can go to, with
// their distance and direction, and the matching of what a person types against names and labels.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace wl::app {

struct Place {
    GameObject* object = nullptr;
    std::string name;       // its label, else the object's name in words: "cookingPoint" reads "cooking point"
    float distance = 0;     // metres on the ground from the player
    std::string direction;  // "ahead", "ahead on the left", "on the right", "behind"...
    bool guided = false;    // the guide arrow points at it
    std::string offers;     // the label of the button the place's volume offers ("Cook"), if any
};

// Volumes the player can step into (triggers), creatures that move on the navigation mesh and
// the guide arrow's target, nearest first (the guided place leads), within 60 m, at most `most`.
std::vector<Place> nearbyPlaces(const GameObject& player, std::size_t most = 8);

// What a person reads for a place: the words of its PlaceLabel, else its object's name in words.
std::string placeName(const GameObject& object);
// "cookingPoint" -> "cooking point", "kittenLevel2" -> "kitten level 2".
std::string wordsOf(const std::string& name);
// Lower case, letters and digits only: what typed words and names are compared by.
std::string comparable(const std::string& text);
// Whether the typed words are whole words of `words`, one after another ("put it" and "the box" of
// "Put it in the box"), each compared as `comparable` does.
bool containsWords(const std::string& words, const std::string& typed);
// The candidate closest to `typed` when it is close enough to be a slip of the keys, else "".
std::string closestTo(const std::string& typed, const std::vector<std::string>& candidates);
// "Parent/Child/Object": a target path that names this object even where names repeat.
std::string pathOf(const GameObject& object);

}  // namespace wl::app
