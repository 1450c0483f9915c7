/*
 * Looks up one field of a component by name and turns its value into text, with a number beside it
 * where the field is numeric. The read first splits off an optional entry number, then hands a
 * finder to the component's field visit. The finder ignores names that do not match and holds its
 * result and two flags, from which the read tells a missing field from a missing entry. The
 * caller's value is written on success alone, the problem text on failure alone.
 */
#include "app/FieldReader.h"

#include <charconv>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace wl::app {
namespace {

// Default stream formatting keeps six significant digits, so 1234567 reads 1.23457e+06; the
// unrounded value travels in the number passed to keep.
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string nameOf(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->name();
    if (auto* c = dynamic_cast<Component*>(o)) return c->name();
    return "none";
}

// Visits the component's top-level fields and keeps the one named, or entry `index` of it.
class FieldFinder final : public FieldVisitor {
public:
    FieldFinder(std::string name, int index) : name_(std::move(name)), index_(index) {}

    bool found = false;
    bool entryMissing = false;
    FieldValue value;

    void field(const char* n, bool& v) override { keep(n, v ? "true" : "false"); }
    void field(const char* n, int& v) override { keep(n, std::to_string(v), v); }
    void field(const char* n, float& v) override { keep(n, numberText(v), v); }
    void field(const char* n, double& v) override { keep(n, numberText(v), v); }
    void field(const char* n, std::string& v) override { keep(n, v); }
    void field(const char* n, Vec2& v) override { keep(n, numberText(v.x) + " " + numberText(v.y)); }
    void field(const char* n, Vec3& v) override {
        keep(n, numberText(v.x) + " " + numberText(v.y) + " " + numberText(v.z));
    }
    void field(const char* n, Color& v) override {
        keep(n, numberText(v.r) + " " + numberText(v.g) + " " + numberText(v.b) + " " + numberText(v.a));
    }
    void field(const char* n, RefSlot& slot) override {
        keep(n, nameOf(slot.ref.object()));
    }
    void field(const char* n, AssetSlot& slot) override {
        const Asset* a = slot.current(slot.field);
        keep(n, a ? a->name : "none");
    }
    // Entries are visited under the list's own name, so keep accepts them, while a list inside a
    // list is skipped. With entries 4 and 7, index 1 gives 7, index 2 marks the entry missing and
    // index -1 gives "4,7".
    void list(const char* n, ListSlot& l) override {
        if (listDepth_ > 0 || name_ != n) return;
        ++listDepth_;
        if (index_ >= 0) {
            if (static_cast<std::size_t>(index_) < l.size()) l.element(static_cast<std::size_t>(index_), n, *this);
            else entryMissing = found = true;
        } else {
            joining_ = true;
            // Set before the entries are visited, so an empty list counts as found and reads as
            // empty text.
            found = true;
            for (std::size_t i = 0; i < l.size(); ++i) l.element(i, n, *this);
            joining_ = false;
            value.number.reset();
        }
        --listDepth_;
    }
    void record(const char*, RecordSlot&) override {}

private:
    void keep(const char* n, const std::string& text, std::optional<double> number = std::nullopt) {
        // Once an index is asked for, a match outside a list is refused: `Amount[1]` on a plain
        // number ends as no such field.
        if (name_ != n || (index_ >= 0 && listDepth_ == 0)) return;
        if (joining_) {
            value.text += (value.text.empty() ? "" : ",") + text;
            return;
        }
        found = true;
        value = {text, number};
    }

    std::string name_;
    int index_;
    int listDepth_ = 0;
    bool joining_ = false;
};

}  // namespace

// For "Amount[1]" the digits between the brackets must be used up exactly, so "[]", "[1x]" and
// "[-1]" fail. The name is set even then, since the caller's message uses it.
bool splitListEntry(const std::string& field, std::string& name, int& index) {
    index = -1;
    auto open = field.find('[');
    name = field.substr(0, open);
    if (open == std::string::npos) return true;
    if (field.back() != ']') return false;
    const char* first = field.data() + open + 1;
    const char* last = field.data() + field.size() - 1;
    auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last || index < 0) {
        index = -1;
        return false;
    }
    return true;
}

bool FieldReader::read(Component& component, const std::string& field, FieldValue& value, std::string& problem) {
    std::string name;
    int index = -1;
    if (!splitListEntry(field, name, index)) {
        problem = "a list entry is written " + name + "[N]";
        return false;
    }
    FieldFinder finder(name, index);
    component.visitFields(finder);
    if (!finder.found) {
        problem = std::string(component.typeName()) + " has no field " + name;
        return false;
    }
    if (finder.entryMissing) {
        problem = std::string(component.typeName()) + "." + name + " has no entry " + std::to_string(index);
        return false;
    }
    value = finder.value;
    return true;
}

}  // namespace wl::app
