/*
 * Fills a record with nested objects and arrays from JSON text through JsonReader::fill and checks
 * the three outcomes a document can have. A well-formed object sets the fields it names and leaves
 * the others alone. A member of the wrong type keeps its old value and adds a warning that starts
 * with its path, while the fill still succeeds. Text that does not parse, or whose top level is no
 * object, fails with an error and changes nothing. The tests compare whole records against a copy
 * taken before the call, so the starting values of the two record types matter to what they can
 * prove.
 */
#include "platform/net/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Fields.h"

using namespace wl;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// Defaults such as -1, 1.5 and {"default"} differ from zero and empty, so a field that was wrongly
// reset cannot pass for one that was kept.
struct Promo {
    std::string title = "untitled";
    int rank = -1;
    float weight = 1.5f;
    bool featured = false;
    std::vector<std::string> tags{"default"};

    // The paths in the expected warnings, such as headline.weight, are built from the names listed
    // here, so renaming a field changes both the JSON key and the warning.
    template <class V>
    void visit(V& v) {
        FIELD(title);
        FIELD(rank);
        FIELD(weight);
        FIELD(featured);
        FIELD(tags);
    }
    friend bool operator==(const Promo&, const Promo&) = default;
};

struct PromoList {
    int version = 1;
    double updated = 0.25;
    Promo headline;
    std::vector<Promo> promos;
    // One element to begin with, so that appending would show: [2, 0, -7] must give three
    // elements, not four.
    std::vector<int> order{9};

    template <class V>
    void visit(V& v) {
        FIELD(version);
        FIELD(updated);
        FIELD(headline);
        FIELD(promos);
        FIELD(order);
    }
    friend bool operator==(const PromoList&, const PromoList&) = default;
};

struct Fill {
    bool ok = false;
    std::string error;
    std::vector<std::string> warnings;
};

// Changes `list` in place and gathers the return value, the error and the warnings of the one
// call, so that a test can check them side by side.
Fill fill(const std::string& text, PromoList& list) {
    Fill result;
    result.ok = JsonReader::fill(text, list, result.error, &result.warnings);
    return result;
}

}  // namespace

TEST(JsonReader, FillsNestedRecordsAndArrays) {
    PromoList list;
    // The key "unknown" matches no field and must be skipped without a warning. The integer
    // literal 2 for weight must be accepted for a float.
    Fill result = fill(R"({
        "version": 3, "updated": 1700000000.5, "unknown": {"ignored": true},
        "headline": {"title": "Cat Cafe", "rank": 1, "weight": 2, "featured": true, "tags": ["new", "cafe"]},
        "promos": [{"title": "Yarn Run", "rank": 2}, {"tags": []}],
        "order": [2, 0, -7]
    })", list);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.warnings, IsEmpty());
    EXPECT_EQ(list.version, 3);
    EXPECT_DOUBLE_EQ(list.updated, 1700000000.5);
    EXPECT_EQ(list.headline, (Promo{"Cat Cafe", 1, 2.0f, true, {"new", "cafe"}}));
    ASSERT_EQ(list.promos.size(), 2u);
    EXPECT_EQ(list.promos[0], (Promo{"Yarn Run", 2, 1.5f, false, {"default"}}));  // the rest from defaults
    // An explicit [] empties the default tags, whereas the first promo, which has no "tags" key,
    // keeps them.
    EXPECT_THAT(list.promos[1].tags, IsEmpty());
    EXPECT_THAT(list.order, ElementsAre(2, 0, -7));  // replaced, not appended to
}

TEST(JsonReader, AbsentFieldsKeepTheirValues) {
    PromoList list;
    list.headline.title = "kept";
    // A non-empty array shows that an absent key does not clear it; the empty headline object must
    // likewise keep the title "kept".
    list.promos = {Promo{}};
    PromoList before = list;

    Fill result = fill(R"({"headline": {}})", list);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.warnings, IsEmpty());
    EXPECT_EQ(list, before);
}

// Each document has one member of the wrong type: the fill goes on, the record stays as it was
// and exactly one warning names the place.
TEST(JsonReader, WrongTypesKeepTheFieldAndWarn) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // Ints go by how the number is written, so 3.0 is refused although it is whole. 3000000000 is
    // above the int maximum of 2147483647, and 1e300 fits a double but not a float, whose maximum
    // is about 3.4e38. One bad scalar in an array, like the 5 in ["ok", 5], keeps the whole old
    // array.
    const Case cases[] = {
        {R"({"version": "3"})", "version: expected an int, found a string"},
        {R"({"version": 3.5})", "version: expected an int, found a number"},
        {R"({"version": 3.0})", "version: expected an int, found a number"},
        {R"({"version": 3000000000})", "version: expected an int, found an integer outside the int range"},
        {R"({"version": -3000000000})", "version: expected an int, found an integer outside the int range"},
        {R"({"version": null})", "version: expected an int, found null"},
        {R"({"updated": true})", "updated: expected a number, found a boolean"},
        {R"({"headline": "Cat Cafe"})", "headline: expected an object, found a string"},
        {R"({"headline": {"featured": 1}})", "headline.featured: expected a boolean, found an integer"},
        {R"({"headline": {"weight": 1e300}})", "headline.weight: expected a number within the float range"},
        {R"({"headline": {"title": ["x"]}})", "headline.title: expected a string, found an array"},
        {R"({"headline": {"tags": ["ok", 5]}})", "headline.tags[1]: expected a string, found an integer"},
        {R"({"promos": {"title": "x"}})", "promos: expected an array, found an object"},
        {R"({"promos": [{"title": "x"}, 7]})", "promos[1]: expected an object, found an integer"},
        {R"({"order": [1, 2.5]})", "order[1]: expected an int, found a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PromoList list;
        // With one default promo in place, the document whose second element is 7 must not leave
        // its first element's title "x" behind.
        list.promos = {Promo{}};
        PromoList before = list;

        Fill result = fill(c.json, list);

        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(list, before);
        EXPECT_THAT(result.warnings, ElementsAre(StartsWith(c.warning)));
    }
}

TEST(JsonReader, WrongFieldInsideAnArrayElementKeepsTheElement) {
    PromoList list;
    Fill result = fill(R"({"promos": [{"title": "A", "rank": "first"}, {"title": "B", "rank": 2}]})", list);

    ASSERT_TRUE(result.ok);
    ASSERT_EQ(list.promos.size(), 2u);
    EXPECT_EQ(list.promos[0].title, "A");
    // A new element starts from Promo's defaults, so the refused rank stays -1 while its title is
    // taken. Only an element that is itself of the wrong type rejects the array.
    EXPECT_EQ(list.promos[0].rank, -1);
    EXPECT_EQ(list.promos[1].rank, 2);
    EXPECT_THAT(result.warnings, ElementsAre("promos[0].rank: expected an int, found a string"));
}

TEST(JsonReader, RefusesMalformedDocumentsAndNonObjectTopLevels) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The byte 0xff can't occur in UTF-8, so that text is malformed too. The last four parse as
    // JSON and fail for their top level instead; the array must not be read through to the object
    // inside it.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {R"({"version": })", "malformed JSON"},
        {R"({"version": 1,})", "malformed JSON"},
        {R"({"version": 1} trailing)", "malformed JSON"},
        {"{\"title\": \"\xff\"}", "malformed JSON"},
        {R"({"version": 1e400})", "malformed JSON"},  // too large for a double: it used to end the game
        {"[{\"version\": 2}]", "JSON top level is an array, not an object"},
        {"42", "JSON top level is an integer, not an object"},
        {"\"text\"", "JSON top level is a string, not an object"},
        {"null", "JSON top level is null, not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PromoList list;
        PromoList before = list;

        Fill result = fill(c.json, list);

        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, StartsWith(c.error));
        EXPECT_EQ(list, before);
    }
}

TEST(JsonReader, MalformedErrorSaysWhere) {
    PromoList list;
    Fill result = fill("{\n  \"version\": x\n}", list);
    EXPECT_THAT(result.error, HasSubstr("line 2"));
    EXPECT_THAT(result.error, ::testing::Not(HasSubstr("json.exception")));
}

TEST(JsonReader, WarningsListIsOptional) {
    PromoList list;
    std::string error;
    // Without a warnings list the bad version is dropped silently: the call still returns true,
    // version stays 1 and the member after it is read.
    EXPECT_TRUE(JsonReader::fill(R"({"version": "three", "updated": 2})", list, error));
    EXPECT_EQ(list.version, 1);
    EXPECT_DOUBLE_EQ(list.updated, 2);
}
