#include "platform/core/internal/JsonValues.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace wl {
namespace {

std::string expected(const char* what, const Json& found) {
    return std::string("expected ") + what + ", found " + describeJson(found);
}

// Authored amounts (metres, degrees, seconds, masses) beyond a million are typing slips, and a
// number past the float range would turn into infinity in play.
constexpr double kLargestAuthoredAmount = 1e6;

// The authored range of a kind of number: any amount, or a length (a size, radius or height),
// which means nothing below zero.
struct AuthoredRange {
    double lowest;
    const char* text;
};
constexpr AuthoredRange kAnyAmount{-kLargestAuthoredAmount, "from -1e6 to 1e6"};
constexpr AuthoredRange kLength{0, "from 0 to 1e6"};

bool isWithin(const Json& value, const AuthoredRange& range) {
    return value.is_number() && value.get<double>() >= range.lowest && value.get<double>() <= kLargestAuthoredAmount;
}

// An array of numbers with one out of the authored range: the line says so, not just the shape.
std::string outOfRange(const char* shape, const Json& value, const AuthoredRange& range) {
    for (const Json& item : value)
        if (!isWithin(item, range))
            return std::string("expected ") + shape + " with numbers " + range.text + ", found " + item.dump();
    return {};
}

// Fills `n` floats from an array of exactly `n` numbers.
bool readFloats(const Json& value, float* out, std::size_t n) {
    if (!value.is_array() || value.size() != n) return false;
    for (const Json& item : value)
        if (!item.is_number()) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = value[i].get<float>();
    return true;
}

std::string readNumber(const Json& value, float& out, const AuthoredRange& range) {
    if (!value.is_number()) return expected("a number", value);
    if (!isWithin(value, range)) return expected((std::string("a number ") + range.text).c_str(), value);
    out = value.get<float>();
    return {};
}

std::string readVec3(const Json& value, Vec3& out, const AuthoredRange& range) {
    float v[3];
    if (!readFloats(value, v, 3)) return expected("[x, y, z]", value);
    if (std::string error = outOfRange("[x, y, z]", value, range); !error.empty()) return error;
    out = {v[0], v[1], v[2]};
    return {};
}

// nlohmann's messages start with a tag such as "[json.exception.parse_error.101] ".
std::string withoutTag(const std::string& message) {
    if (message.empty() || message.front() != '[') return message;
    std::size_t end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

// The file's bytes; false when it cannot be opened. A read that fails (a folder) gives what was
// read, as a stream does.
bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = std::move(bytes).str();
    return true;
}

// Reads the JSON the content is written in (ASCII, simple escapes, no repeated keys) straight into
// a document, several times faster than the general parser, which a first level start spends a
// tenth of its time in. Anything else it declines, and the general parser reads the text: the
// result and every error message are the general parser's own.
class PlainJsonReader {
public:
    explicit PlainJsonReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool read(Json& document) {
        skipSpace();
        if (!value(document, 0)) return false;
        skipSpace();
        return at_ == end_;
    }

private:
    // Deeper documents go to the general parser, so that this one's recursion stays shallow.
    static constexpr int kDeepest = 256;

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(Json& out, int depth) {
        if (at_ == end_ || depth > kDeepest) return false;
        switch (*at_) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': out = true; return word("true");
            case 'f': out = false; return word("false");
            case 'n': out = nullptr; return word("null");
            default: return number(out);
        }
    }

    bool object(Json& out, int depth) {
        ++at_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        skipSpace();
        if (take('}')) return true;
        do {
            skipSpace();
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            Json member;
            if (!value(member, depth + 1)) return false;
            if (!members.emplace(std::move(key), std::move(member)).second) return false;
            skipSpace();
        } while (take(','));
        return take('}');
    }

    bool array(Json& out, int depth) {
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipSpace();
        if (take(']')) return true;
        do {
            skipSpace();
            if (!value(items.emplace_back(), depth + 1)) return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    bool string(std::string& out) {
        if (!take('"')) return false;
        const char* run = at_;
        for (; at_ != end_; ++at_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') continue;
            out.append(run, at_);
            if (++at_ == end_) return false;
            char escaped = unescaped(*at_);
            if (escaped == 0) return false;
            out += escaped;
            run = at_ + 1;
        }
        return false;
    }

    static char unescaped(char c) {
        switch (c) {
            case '"': return '"';
            case '\\': return '\\';
            case '/': return '/';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            default: return 0;  // \u and anything unknown
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar; a whole number is kept as a signed or unsigned integer as the
    // general parser keeps it, and one past 64 bits is declined.
    bool number(Json& out) {
        const char* start = at_;
        bool negative = take('-');
        if (at_ == end_ || !isDigit(*at_)) return false;
        if (*at_ == '0') ++at_;
        else
            while (at_ != end_ && isDigit(*at_)) ++at_;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        if (!whole) return converted<double>(start, out);
        return negative ? converted<std::int64_t>(start, out) : converted<std::uint64_t>(start, out);
    }

    bool digits() {
        const char* first = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != first;
    }

    // The number from `start` to here as a T; false when it does not fit.
    template <class T>
    bool converted(const char* start, Json& out) const {
        T parsed{};
        auto [end, failure] = std::from_chars(start, at_, parsed);
        if (failure != std::errc() || end != at_) return false;
        out = parsed;
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

bool parseJsonText(const std::string& text, Json& document, std::string& error) {
    if (Json plain; PlainJsonReader(text).read(plain)) {
        document = std::move(plain);
        return true;
    }
    try {
        document = Json::parse(text);
    } catch (const Json::exception& failure) {
        error = "malformed JSON: " + withoutTag(failure.what());
        return false;
    }
    return true;
}

bool parseJsonFile(const std::string& path, Json& document, std::string& error) {
    std::string text;
    if (!readWholeFile(path, text)) {
        error = "cannot be read";
        return false;
    }
    return parseJsonText(text, document, error);
}

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return value.dump();
    }
}

std::string readJson(const Json& value, bool& out) {
    if (!value.is_boolean()) return expected("true or false", value);
    out = value.get<bool>();
    return {};
}

std::string readJson(const Json& value, int& out) {
    if (!value.is_number_integer()) return expected("a whole number", value);
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return expected("a whole number that fits an int", value);
    out = value.get<int>();
    return {};
}

std::string readJson(const Json& value, float& out) { return readNumber(value, out, kAnyAmount); }
std::string readJson(const Json& value, Vec3& out) { return readVec3(value, out, kAnyAmount); }
std::string readLength(const Json& value, float& out) { return readNumber(value, out, kLength); }
std::string readLength(const Json& value, Vec3& out) { return readVec3(value, out, kLength); }

std::string readJson(const Json& value, double& out) {
    if (!value.is_number()) return expected("a number", value);
    out = value.get<double>();
    return {};
}

std::string readJson(const Json& value, std::string& out) {
    if (!value.is_string()) return expected("a string", value);
    out = value.get_ref<const std::string&>();
    return {};
}

std::string readJson(const Json& value, Vec2& out) {
    float v[2];
    if (!readFloats(value, v, 2)) return expected("[x, y]", value);
    if (std::string error = outOfRange("[x, y]", value, kAnyAmount); !error.empty()) return error;
    out = {v[0], v[1]};
    return {};
}

std::string readJson(const Json& value, Color& out) {
    float v[4] = {0, 0, 0, 1};
    if (!readFloats(value, v, 3) && !readFloats(value, v, 4)) return expected("[r, g, b] or [r, g, b, a]", value);
    if (std::string error = outOfRange("[r, g, b] or [r, g, b, a]", value, kAnyAmount); !error.empty()) return error;
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

std::string readId(const Json& value, std::string& out) {
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        out = value.get_ref<const std::string&>();
    } else if (value.is_number_integer()) {
        out = value.dump();
    } else {
        return expected("an id (a non-empty string or a whole number)", value);
    }
    return {};
}

double shortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

Json writeJson(const Vec2& value) { return Json::array({shortestDouble(value.x), shortestDouble(value.y)}); }

Json writeJson(const Vec3& value) {
    return Json::array({shortestDouble(value.x), shortestDouble(value.y), shortestDouble(value.z)});
}

Json writeJson(const Color& value) {
    return Json::array(
        {shortestDouble(value.r), shortestDouble(value.g), shortestDouble(value.b), shortestDouble(value.a)});
}

}  // namespace wl
