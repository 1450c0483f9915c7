#include <gtest/gtest.h>

#include <string>

#include "platform/core/internal/JsonValues.h"

using namespace wl;

namespace {

// What nlohmann-json itself makes of a text: the document, or its message without the tag.
struct Reading {
    bool ok = false;
    Json document;
    std::string error;
};

Reading byNlohmann(const std::string& text) {
    Reading r;
    try {
        r.document = Json::parse(text);
        r.ok = true;
    } catch (const Json::exception& failure) {
        std::string message = failure.what();
        r.error = "malformed JSON: " + message.substr(message.find("] ") + 2);
    }
    return r;
}

}  // namespace

// Content files take a quicker reader; whatever it reads, and whatever it declines, must come out
// as nlohmann-json reads it: the same values with the same number kinds, the same messages.
TEST(JsonText, ReadsEveryTextAsNlohmannJsonDoes) {
    const char* texts[] = {
        // what content is written as
        R"({"objects": [{"id": "a", "position": [1, -2.5, 3e2], "active": false, "parent": null}]})",
        " \t\r\n[ ] ",
        R"({"a": {}, "b": [[], [{}]], "c": ""})",
        R"(["tab\tquote\"slash\/back\\", "\b\f\n\r"])",
        // number kinds: unsigned, signed, floating, and the edges of 64 bits
        "[0, -0, 7, -7, 0.5, -0.0, 1E3, 2e-3, 1e+2]",
        "[18446744073709551615, -9223372036854775808]",
        "[18446744073709551616, -9223372036854775809]",
        "[1e308, 1e-320, 4.9e-324]",
        // declined, read by nlohmann-json
        R"(["\u00e9", "caf\u00e9", "\ud83d\ude00"])",
        "[\"caf\xc3\xa9\"]",
        "\xef\xbb\xbf{}",
        R"({"a": 1, "a": 2})",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
        // malformed: each with nlohmann-json's own message
        "",
        "   ",
        R"({"objects": [)",
        R"({"a" 1})",
        R"({"a": 1,})",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[+1]",
        "[1e]",
        "[1e400]",
        "[tru]",
        "[nul, 1]",
        "{} {}",
        "[\"line\nbreak\"]",
        R"(["\x"])",
        R"(["open)",
        "[\"caf\xc3\"]",
        R"({1: 2})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Reading expected = byNlohmann(text);
        Json document = Json::array({"left alone on failure"});
        std::string error;
        bool ok = parseJsonText(text, document, error);
        ASSERT_EQ(ok, expected.ok) << error;
        if (ok) {
            EXPECT_EQ(document, expected.document);
            EXPECT_EQ(document.dump(), expected.document.dump());  // the same number kinds print alike
        } else {
            EXPECT_EQ(error, expected.error);
            EXPECT_EQ(document, Json::array({"left alone on failure"}));
        }
    }
}

TEST(JsonText, KeepsWholeNumbersAsTheirOwnKind) {
    Json document;
    std::string error;
    ASSERT_TRUE(parseJsonText("[3, -3, 3.0]", document, error));
    EXPECT_TRUE(document[0].is_number_unsigned());
    EXPECT_TRUE(document[1].is_number_integer() && !document[1].is_number_unsigned());
    EXPECT_TRUE(document[2].is_number_float());
}
