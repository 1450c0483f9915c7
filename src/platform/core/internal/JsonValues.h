#pragma once
// The engine's value types as authored JSON (scene files, the asset list, field dumps).
// Included only by platform sources: it brings in nlohmann-json.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace wl {

using Json = nlohmann::json;

// Reads the whole file; false with a one-line reason ("cannot be read", "malformed JSON: ...").
bool parseJsonFile(const std::string& path, Json& document, std::string& error);
// The same for a text in memory: the document nlohmann-json would read, or its message.
bool parseJsonText(const std::string& text, Json& document, std::string& error);

// What a value is, for messages: "a string", "an array", "2.5", "true", "null".
std::string describeJson(const Json& value);

// Each reader sets `out` and returns "", or leaves `out` alone and returns what was expected.
std::string readJson(const Json& value, bool& out);
std::string readJson(const Json& value, int& out);     // integral numbers only
std::string readJson(const Json& value, float& out);   // any number
std::string readJson(const Json& value, double& out);
std::string readJson(const Json& value, std::string& out);
std::string readJson(const Json& value, Vec2& out);    // [x, y]
std::string readJson(const Json& value, Vec3& out);    // [x, y, z]
std::string readJson(const Json& value, Color& out);   // [r, g, b] or [r, g, b, a]
// A length (a size, radius or height): as above, and no number below zero.
std::string readLength(const Json& value, float& out);
std::string readLength(const Json& value, Vec3& out);
// An object id: a string, or a whole number taken as its decimal text.
std::string readId(const Json& value, std::string& out);

// Floats written with their shortest decimal form (0.1f as 0.1, not 0.10000000149).
double shortestDouble(float value);
Json writeJson(const Vec2& value);
Json writeJson(const Vec3& value);
Json writeJson(const Color& value);

}  // namespace wl
