#pragma once
// Reads one authored field of a component as scenarios write values: numbers as numbers, true
// or false, texts as they are, a reference as the name of the object it points at ("none" when
// empty), an asset by its name, vectors as "x y z", and a list as its entries joined by commas.
// `Amount[1]` reads one entry of a list.
#include <optional>
#include <string>

namespace wl {
class Component;
}

namespace wl::app {

struct FieldValue {
    std::string text;
    std::optional<double> number;  // set for numeric fields, which compare with a tolerance
};

class FieldReader {
public:
    // False, with `problem` set, when the component has no such field or the entry is missing.
    static bool read(Component& component, const std::string& field, FieldValue& value, std::string& problem);
};

// Splits "name[N]" into the name and entry N (-1 without brackets). False when the brackets do
// not hold a whole entry number that fits an int, or are not closed at the end.
bool splitListEntry(const std::string& field, std::string& name, int& index);

}  // namespace wl::app
