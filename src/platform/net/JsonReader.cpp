/*
 * Hides nlohmann::json behind an untyped pointer, so that the header does not need the library.
 * JsonDocument owns the parsed tree, and JsonValue views point into it. The field reader's
 * overloads here test a value's type first and convert it only when it fits; otherwise they leave
 * the field alone and report a mismatch under the current path.
 */
#include "platform/net/JsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace wl {
namespace {

using Json = nlohmann::json;

// The pointer must not be null, so callers test exists() first or rely on their own caller having
// done so.
const Json& json(const void* value) { return *static_cast<const Json*>(value); }

// "[json.exception.parse_error.101] parse error at ..." reads better without the bracket.
std::string withoutExceptionId(const std::string& what) {
    std::size_t end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

bool JsonValue::isObject() const { return exists() && json(json_).is_object(); }
bool JsonValue::isArray() const { return exists() && json(json_).is_array(); }
bool JsonValue::isBool() const { return exists() && json(json_).is_boolean(); }
bool JsonValue::isString() const { return exists() && json(json_).is_string(); }
bool JsonValue::isNumber() const { return exists() && json(json_).is_number(); }

bool JsonValue::isInt() const {
    if (!exists()) return false;
    const Json& value = json(json_);
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so they are tested first. Read as signed, 18446744073709551615 would become -1 and pass
    // the range check.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX;
    }
    return false;
}

// The as functions check nothing themselves: call each one only after its is function returned
// true. asInt in particular would narrow a large integer without notice.
bool JsonValue::asBool() const { return json(json_).get<bool>(); }
int JsonValue::asInt() const { return json(json_).get<int>(); }
double JsonValue::asDouble() const { return json(json_).get<double>(); }
const std::string& JsonValue::asString() const { return json(json_).get_ref<const std::string&>(); }

// A member whose value is null is still found and exists, so reading it gives a mismatch, unlike a
// missing member.
JsonValue JsonValue::member(const char* name) const {
    const Json& object = json(json_);
    auto found = object.find(name);
    return found == object.end() ? JsonValue() : JsonValue(&*found);
}

std::size_t JsonValue::size() const { return json(json_).size(); }
// The index is not checked and has to be below size().
JsonValue JsonValue::operator[](std::size_t index) const { return JsonValue(&json(json_)[index]); }

std::string JsonValue::describe() const {
    if (!exists()) return "nothing";
    const Json& value = json(json_);
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    // Integers also count as numbers, so this test precedes the general one: 3000000000 is "an
    // integer outside the int range", 2.5 "a number".
    if (value.is_number_integer()) return isInt() ? "an integer" : "an integer outside the int range";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

struct JsonDocument::Impl {
    Json root;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

bool JsonDocument::parse(const std::string& text, std::string& error) {
    try {
        // A parse error throws before the assignment, so the earlier root stays in place. A
        // successful parse replaces it, and views taken from the old tree must no longer be used.
        impl_->root = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {  // a syntax error, or a number too large for a double
        error = "malformed JSON: " + withoutExceptionId(e.what());
        return false;
    }
}

JsonValue JsonDocument::root() const { return JsonValue(&impl_->root); }

bool JsonFieldReader::read(JsonValue value, int& field) {
    if (!value.isInt()) return mismatch("an int", value);
    field = value.asInt();
    return true;
}

bool JsonFieldReader::read(JsonValue value, float& field) {
    if (!value.isNumber()) return mismatch("a number", value);
    double number = value.asDouble();
    // 1e39 fits a double but not a float, and converting it would be undefined, so it is refused
    // before the cast.
    if (std::fabs(number) > FLT_MAX) return mismatch("a number within the float range", value);
    field = static_cast<float>(number);
    return true;
}

bool JsonFieldReader::read(JsonValue value, double& field) {
    if (!value.isNumber()) return mismatch("a number", value);
    field = value.asDouble();
    return true;
}

bool JsonFieldReader::read(JsonValue value, bool& field) {
    if (!value.isBool()) return mismatch("a boolean", value);
    field = value.asBool();
    return true;
}

bool JsonFieldReader::read(JsonValue value, std::string& field) {
    if (!value.isString()) return mismatch("a string", value);
    field = value.asString();
    return true;
}

// Returns false so that a reader can warn and give up in one statement. A 5 for a string field
// title gives "title: expected a string, found an integer"; without a warnings list nothing is
// recorded.
bool JsonFieldReader::mismatch(const char* expected, JsonValue found) {
    if (warnings_) warnings_->push_back(path_ + ": expected " + expected + ", found " + found.describe());
    return false;
}

}  // namespace wl
