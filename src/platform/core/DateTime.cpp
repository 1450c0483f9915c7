/*
 * Converts calendar dates to seconds since 1970 and back, and reads and writes their fixed text
 * form. Arithmetic and differences go through one signed count of seconds, so month ends and leap
 * days are handled in the two day conversions alone. Those conversions assume a real date and do
 * not check it; parse checks shape, digits and range before it returns a value, while a DateTime
 * filled by hand can be tested with isValid.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace wl {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Far beyond any date the game uses, and well inside what the day arithmetic holds.
constexpr double kLargestStep = 1e15;

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year. 2024-02-29 becomes year 2023, month 11, and dayOfYear = (153 * 11
    // + 2) / 5 + 29 - 1 = 365.
    y -= m <= 2;
    // Integer division rounds toward zero, so negative years are shifted first to round down: year
    // -1 gives era -1 and yearOfEra 399, keeping yearOfEra within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month, day;
};

CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365, so the last day of a leap year stays in its
    // year: dayOfEra 1460 gives (1460 - 1) / 365 = 3, not 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

std::int64_t secondsSinceEpoch(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime fromSecondsSinceEpoch(std::int64_t total) {
    std::int64_t days = total / kSecondsPerDay;
    std::int64_t rest = total % kSecondsPerDay;
    // A moment before 1970 leaves a negative remainder, which borrows a day: -1 becomes day -1
    // with 86399 seconds, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const CivilDate date = civilFromDays(days);
    const int secondOfDay = static_cast<int>(rest);
    return {static_cast<int>(date.year), date.month, date.day, secondOfDay / 3600, secondOfDay / 60 % 60,
            secondOfDay % 60};
}

// Reads `count` digits at `at`; nullopt if any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    // There is no bounds check here: the text must hold at + count characters, which parse ensures
    // by testing the length first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool DateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::daysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::isValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::addSeconds(double seconds) const {
    // Clamping comes before the cast because converting a double outside the integer's range is
    // undefined. Floor makes -0.5 a full second back.
    const double step = std::floor(std::clamp(seconds, -kLargestStep, kLargestStep));
    return fromSecondsSinceEpoch(secondsSinceEpoch(*this) + static_cast<std::int64_t>(step));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    return static_cast<double>(secondsSinceEpoch(*this) - secondsSinceEpoch(earlier));
}

DayOfWeek DateTime::dayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = daysFromCivil(year, month, day);
    // The second modulo keeps days before 1970 in 0 to 6: day -5 gives -1, then 6, a Saturday.
    const std::int64_t weekday = ((days + 4) % 7 + 7) % 7;
    return static_cast<DayOfWeek>(weekday);
}

std::string DateTime::toText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return text;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    // Only separators are compared here; positions marked '0' are left to digits.
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    auto month = digits(text, 0, 2), day = digits(text, 3, 2), year = digits(text, 6, 4);
    auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    DateTime moment{*year, *month, *day, *hour, *minute, *second};
    // Rejects text of the right shape that names no real moment, such as 02/30/2024.
    if (!moment.isValid()) return std::nullopt;
    return moment;
}

}  // namespace wl
