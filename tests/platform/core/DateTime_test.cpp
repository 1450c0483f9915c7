/*
 * Checks the calendar type through its one text form: parsing, printing, arithmetic in seconds,
 * ordering and weekdays. Most cases go from text to a value and back to text, so a mistake in
 * either direction shows. The dates lie around the ends of months and years and around leap days,
 * where the arithmetic has to carry.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

using namespace wl;

namespace {

// A text that does not parse fails the test but does not stop it: the default date is returned,
// and the remaining cases still run.
DateTime at(const char* text) {
    auto parsed = DateTime::parse(text);
    if (!parsed) ADD_FAILURE() << "cannot parse " << text;
    return parsed.value_or(DateTime{});
}

TEST(DateTimeTest, TextRoundTripsInItsOneForm) {
    for (const char* text : {"12/23/2026 10:45:00", "01/01/0001 00:00:00", "02/29/2024 23:59:59",
                             "07/04/1999 07:08:09", "12/31/9999 23:59:59"}) {
        auto parsed = DateTime::parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->toText(), text);
    }
    EXPECT_EQ(at("12/23/2026 10:45:00"), (DateTime{2026, 12, 23, 10, 45, 0}));
    // Short values are padded with zeros, the year to four digits, as the parser requires.
    EXPECT_EQ((DateTime{987, 3, 4, 5, 6, 7}).toText(), "03/04/0987 05:06:07");
}

// The first group breaks the shape: missing parts, extra characters, short fields, wrong
// separators or a sign in place of a digit. The second has the right shape but values out of
// range. The day is checked against its month and year, so 02/29 is refused in 2023 while the
// round trip above accepts it in 2024.
TEST(DateTimeTest, ParseRejectsEveryOtherShapeAndImpossibleDates) {
    for (const char* text : {
             "",
             "12/23/2026",
             "12/23/2026 10:45",
             "12/23/2026 10:45:00 ",
             " 12/23/2026 10:45:00",
             "12/23/2026 10:45:00 AM",
             "12/23/2026 10:45:00x",
             "1/23/2026 10:45:00",
             "12/23/26 10:45:00",
             "12-23-2026 10:45:00",
             "12/23/2026T10:45:00",
             "12/23/2026 10.45.00",
             "2026/12/23 10:45:00",
             "+2/23/2026 10:45:00",
             "12/2a/2026 10:45:00",
             "13/01/2026 00:00:00",
             "00/10/2026 00:00:00",
             "12/00/2026 00:00:00",
             "12/32/2026 00:00:00",
             "02/30/2024 00:00:00",
             "02/29/2023 00:00:00",
             "04/31/2026 00:00:00",
             "12/23/0000 00:00:00",
             "12/23/2026 24:00:00",
             "12/23/2026 10:60:00",
             "12/23/2026 10:45:60",
         }) {
        EXPECT_FALSE(DateTime::parse(text)) << '"' << text << '"';
    }
}

TEST(DateTimeTest, LeapYearsFollowTheGregorianRule) {
    struct Case {
        int year;
        bool leap;
    };
    // The century years matter most: 1900 and 2100 divide by 4 but not by 400 and are common
    // years, while 2000 and 2400 are leap years.
    for (Case c : {Case{2024, true}, {2023, false}, {2000, true}, {1900, false}, {2100, false}, {2400, true}}) {
        EXPECT_EQ(DateTime::isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
}

TEST(DateTimeTest, AddSecondsCrossesDayMonthAndYearEnds) {
    struct Case {
        const char* from;
        double seconds;
        const char* to;
    };
    // Whole days are carried through the calendar: 366 days from the start of 2024 reach 2025, and
    // 365 days do the same for 2023. Fractions round down to the earlier second, not towards zero:
    // adding 1.9 gives 10:45:01, and adding -0.5 gives 10:44:59.
    const Case cases[] = {
        {"12/31/2026 23:59:59", 1, "01/01/2027 00:00:00"},
        {"01/01/2027 00:00:00", -1, "12/31/2026 23:59:59"},
        {"02/28/2024 23:00:00", 3600, "02/29/2024 00:00:00"},
        {"02/28/2023 23:00:00", 3600, "03/01/2023 00:00:00"},
        {"03/01/2024 00:00:00", -1, "02/29/2024 23:59:59"},
        {"01/31/2026 12:00:00", 86400, "02/01/2026 12:00:00"},
        {"04/30/2026 23:30:00", 1800, "05/01/2026 00:00:00"},
        {"01/01/2024 00:00:00", 366.0 * 86400, "01/01/2025 00:00:00"},
        {"01/01/2023 00:00:00", 365.0 * 86400, "01/01/2024 00:00:00"},
        {"12/23/2026 10:45:00", 1.9, "12/23/2026 10:45:01"},
        {"12/23/2026 10:45:00", -0.5, "12/23/2026 10:44:59"},
        {"12/23/2026 10:45:00", 0, "12/23/2026 10:45:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.from).addSeconds(c.seconds).toText(), c.to) << c.from << " + " << c.seconds;
    }
}

TEST(DateTimeTest, DifferencesAndOrderAreChronological) {
    DateTime christmasEve = at("12/24/2026 18:00:00");
    DateTime newYear = at("01/01/2027 00:00:00");
    // From 18:00 on the 24th to midnight on the 1st is 7 days and 6 hours, or 626400 s. The sign
    // follows the order of the two dates.
    EXPECT_EQ(newYear.secondsSince(christmasEve), 7 * 86400 + 6 * 3600);
    EXPECT_EQ(christmasEve.secondsSince(newYear), -(7 * 86400 + 6 * 3600));
    EXPECT_LT(christmasEve, newYear);
    EXPECT_LT(at("12/31/2026 23:59:58"), at("12/31/2026 23:59:59"));
    EXPECT_GT(at("01/01/2027 00:00:00"), at("12/31/2026 23:59:59"));
    // Adding the difference back must give exactly the later date, so the two operations are
    // inverses here.
    EXPECT_EQ(christmasEve.addSeconds(newYear.secondsSince(christmasEve)), newYear);
}

TEST(DateTimeTest, DayOfWeek) {
    struct Case {
        const char* day;
        DayOfWeek weekday;
    };
    // The cases include the first date of the four-digit range, a leap day in a century year, and
    // the day after a leap day. Their different times of day must not affect the weekday.
    for (Case c : {Case{"01/01/1970 12:00:00", DayOfWeek::Thursday}, {"12/23/2026 00:00:00", DayOfWeek::Wednesday},
                   {"02/29/2000 23:59:59", DayOfWeek::Tuesday}, {"01/01/0001 00:00:00", DayOfWeek::Monday},
                   {"03/01/2024 00:00:00", DayOfWeek::Friday}}) {
        EXPECT_EQ(at(c.day).dayOfWeek(), c.weekday) << c.day;
    }
}

}  // namespace
