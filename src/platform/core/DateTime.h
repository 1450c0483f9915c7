#pragma once
// A calendar date and time of day on the device's local clock, to the second.
// Text has one fixed form both ways: "MM/dd/yyyy HH:mm:ss", e.g. "12/23/2026 10:45:00".
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // Field order makes the member-wise comparison the chronological one.
    auto operator<=>(const DateTime&) const = default;

    // Whole seconds: a fraction is dropped toward the past.
    DateTime addSeconds(double seconds) const;
    // Seconds from `earlier` to this moment (negative when `earlier` is later).
    double secondsSince(const DateTime& earlier) const;
    DayOfWeek dayOfWeek() const;
    bool isValid() const;

    std::string toText() const;
    // The moment written by toText; nullopt for any other shape or an impossible date.
    static std::optional<DateTime> parse(std::string_view text);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

}  // namespace wl
