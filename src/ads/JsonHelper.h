#pragma once
// The cross-promotion feed is an object whose "Items" holds the list; the JSON reader fills
// records, so a one-field wrapper carries the list.
#include <optional>
#include <string>
#include <vector>

#include "platform/net/JsonReader.h"

namespace wl::JsonHelper {

template <class T>
struct Wrapper {
    std::vector<T> Items;
    template <class V>
    void visit(V& v) { v("Items", Items); }
};

// The "Items" of `json`: empty when the document has none, nullopt (with `error`) when the text
// is not a JSON object. Fields of the wrong type are listed in `warnings`.
template <class T>
std::optional<std::vector<T>> FromJson(const std::string& json, std::string& error, std::vector<std::string>* warnings) {
    Wrapper<T> wrapper;
    if (!JsonReader::fill(json, wrapper, error, warnings)) return std::nullopt;
    return std::move(wrapper.Items);
}

}  // namespace wl::JsonHelper
