#include "platform/core/internal/JsonValues.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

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

// The file's bytes in one buffer sized from fstat, read to its end; false when it cannot be opened.
// A read that fails (a folder) ends the text where it stopped, as a stream would.
bool readWholeFile(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    std::size_t size = ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    text.resize(size + 1);  // one byte more, so the read that fills the file's size also sees its end
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() * 2);
        ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(fd);
    text.resize(filled);
    return true;
}

}  // namespace

bool parseJsonFile(const std::string& path, Json& document, std::string& error) {
    std::string text;
    if (!readWholeFile(path, text)) {
        error = "cannot be read";
        return false;
    }
    try {
        document = Json::parse(text);
    } catch (const Json::exception& failure) {
        error = "malformed JSON: " + withoutTag(failure.what());
        return false;
    }
    return true;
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
