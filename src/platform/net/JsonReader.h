#pragma once
// Fills records from JSON documents by field name. A record lists its fields once:
//   template <class V> void visit(V& v) { FIELD(title); FIELD(pictureUrl); }
// Supported fields: int, float, double, bool, std::string, records, and std::vector of any of
// these. Members the record does not name are ignored; fields the document lacks keep their
// values. A member of the wrong JSON type leaves its field as it was and adds a warning.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace wl {

// A read-only view of one value of a parsed document, valid while the document lives.
class JsonValue {
public:
    JsonValue() = default;  // absent
    bool exists() const { return json_ != nullptr; }  // false for a member that is absent
    bool isObject() const;
    bool isArray() const;
    bool isBool() const;
    bool isString() const;
    bool isNumber() const;
    bool isInt() const;  // an integer that fits in an int (3.0 does not count)

    bool asBool() const;
    int asInt() const;
    double asDouble() const;
    const std::string& asString() const;

    JsonValue member(const char* name) const;  // of an object
    std::size_t size() const;                  // of an array
    JsonValue operator[](std::size_t index) const;

    // What the value is, for warnings: "a string", "an array", ...
    std::string describe() const;

private:
    friend class JsonDocument;
    explicit JsonValue(const void* json) : json_(json) {}
    const void* json_ = nullptr;  // the parser's own value type, opaque here
};

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with a reason when the text is not well-formed JSON.
    bool parse(const std::string& text, std::string& error);
    JsonValue root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class JsonFieldReader;

template <class T>
concept JsonRecord = requires(T& record, JsonFieldReader& reader) { record.visit(reader); };

// The visitor handed to a record's visit(). Each warning names the field's path in the document
// ("promos[2].title: expected a string, found a number"); a wrong element in an array leaves
// the whole array field as it was.
class JsonFieldReader {
public:
    explicit JsonFieldReader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    template <class F>
    void operator()(const char* name, F& field) {
        JsonValue value = object_.member(name);
        if (!value.exists()) return;
        std::size_t outer = path_.size();
        path_ += path_.empty() ? name : "." + std::string(name);
        read(value, field);
        path_.resize(outer);
    }

    // Reads the members of `object` into `record`; false (with a warning) if it is no object.
    template <JsonRecord T>
    bool read(JsonValue object, T& record) {
        if (!object.isObject()) return mismatch("an object", object);
        JsonValue outer = object_;
        object_ = object;
        record.visit(*this);
        object_ = outer;
        return true;
    }

    template <class T>
    bool read(JsonValue array, std::vector<T>& field) {
        if (!array.isArray()) return mismatch("an array", array);
        std::vector<T> elements;
        elements.reserve(array.size());
        std::size_t outer = path_.size();
        for (std::size_t i = 0; i < array.size(); ++i) {
            T element{};
            path_ += "[" + std::to_string(i) + "]";
            bool read = this->read(array[i], element);
            path_.resize(outer);
            if (!read) return false;
            elements.push_back(std::move(element));
        }
        field = std::move(elements);
        return true;
    }

    bool read(JsonValue value, int& field);
    bool read(JsonValue value, float& field);
    bool read(JsonValue value, double& field);
    bool read(JsonValue value, bool& field);
    bool read(JsonValue value, std::string& field);

private:
    // Warns about the value at the current path; always false.
    bool mismatch(const char* expected, JsonValue found);

    std::vector<std::string>* warnings_;
    JsonValue object_;
    std::string path_;
};

namespace JsonReader {

// Fills `record` from `text`, whose top level must be an object. False, with `error` set and the
// record untouched, when the text is malformed or its top level is something else. Fields of
// the wrong type do not fail the fill: they keep their values and are listed in `warnings`.
// Nothing is logged here; the caller knows what the document was and reports it.
template <JsonRecord T>
bool fill(const std::string& text, T& record, std::string& error, std::vector<std::string>* warnings = nullptr) {
    JsonDocument document;
    if (!document.parse(text, error)) return false;
    JsonValue root = document.root();
    if (!root.isObject()) {
        error = "JSON top level is " + root.describe() + ", not an object";
        return false;
    }
    JsonFieldReader(warnings).read(root, record);
    return true;
}

}  // namespace JsonReader

}  // namespace wl
