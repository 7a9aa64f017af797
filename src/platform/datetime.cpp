/*
 * Converts between civil date-times and a count of milliseconds built on a day number, and parses
 * and prints them. daysFromCivil and civilFromDays map a date to and from days since 1970-01-01.
 * toMillis and fromMillis add the time of day on top of that, so plusMillis, weekday and the
 * comparison operators all go through the day count. Both parsers use small readers that consume a
 * string_view from the front, and each parsed value must pass valid() before it is returned.
 */
#include "platform/datetime.h"

#include <fmt/format.h>

#include <ctime>

#include <string_view>

namespace plat {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Moves January and February into the previous year, so each year starts in March and a leap
    // day is always the last day of a year.
    y -= m <= 2;
    // Negative years are shifted down before dividing so the division floors; each era is 400
    // years of 146097 days (400 * 365 + 97 leap days).
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                   // [0, 399]
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    // Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil; y, m and d are outputs only.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the calendar year after the March-based one.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds toward negative infinity: floorDiv(-1, 86400000) is -1 where plain division gives 0, so
// instants before 1970 land on the previous day.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12; valid() tests the month before calling this.
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads a number of minDigits..maxDigits digits from the front of `s`.
bool readNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    // Stops at maxDigits, so "20240" with a maximum of 4 reads 2024 and leaves "0"; at most four
    // digits are ever read, so value cannot overflow.
    while (n < maxDigits && n < static_cast<int>(s.size()) && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + (s[n++] - '0');
    // On failure neither s nor out is changed.
    if (n < minDigits) return false;
    s.remove_prefix(n);
    out = value;
    return true;
}

bool readChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// "hh:mm" or "hh:mm:ss" making up the whole of `s`.
bool readTime(std::string_view s, int hourDigitsMin, DateTime& t) {
    if (!readNumber(s, hourDigitsMin, 2, t.hour) || !readChar(s, ':') || !readNumber(s, 2, 2, t.minute))
        return false;
    // Seconds are optional, but a second colon must be followed by exactly two digits; without it
    // t.second keeps its earlier value (0 in a fresh DateTime).
    if (readChar(s, ':') && !readNumber(s, 2, 2, t.second)) return false;
    // Any text after the time fails the parse.
    return s.empty();
}

std::optional<DateTime> checked(const DateTime& t) {
    // Rejects dates the digit readers accept but the calendar does not, e.g. "2023-02-29".
    if (!t.valid()) return std::nullopt;
    return t;
}

}  // namespace

int64_t DateTime::toMillis() const {
    int64_t days = daysFromCivil(year, month, day);
    // The LL constants widen each product to 64 bits before the sum, so no int overflow occurs.
    return days * kMsPerDay + hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
}

DateTime DateTime::fromMillis(int64_t ms) {
    int64_t days = floorDiv(ms, kMsPerDay);
    // rest is always in [0, kMsPerDay): ms -1 gives days -1 and rest 86399999, i.e. 1969-12-31
    // 23:59:59.999.
    int64_t rest = ms - days * kMsPerDay;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

int DateTime::weekday() const {
    int64_t days = daysFromCivil(year, month, day);
    // The second modulo keeps negative day counts in 0..6: days -5 gives (-1 + 7) % 7 = 6,
    // Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

bool DateTime::valid() const {
    // month is range-checked before daysInMonth, so its table is never indexed out of range.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::optional<DateTime> DateTime::parseIso(const std::string& text) {
    std::string_view s = trimmed(text);
    DateTime t;
    if (!readNumber(s, 4, 4, t.year) || !readChar(s, '-') || !readNumber(s, 2, 2, t.month) ||
        !readChar(s, '-') || !readNumber(s, 2, 2, t.day))
        return std::nullopt;
    if (s.empty()) return checked(t);
    // Only 'T' or a space may follow the date, and the hour must then have two digits.
    if (!readChar(s, 'T') && !readChar(s, ' ')) return std::nullopt;
    if (!readTime(s, 2, t)) return std::nullopt;
    return checked(t);
}

std::optional<DateTime> DateTime::parseBr(const std::string& text) {
    std::string_view s = trimmed(text);
    DateTime t;
    // Day, month and hour take one or two digits, so "5/3/2024 9:05" reads as 5 March 2024,
    // 09:05:00.
    if (!readNumber(s, 1, 2, t.day) || !readChar(s, '/') || !readNumber(s, 1, 2, t.month) ||
        !readChar(s, '/') || !readNumber(s, 4, 4, t.year))
        return std::nullopt;
    if (s.empty()) return checked(t);
    if (!readChar(s, ' ')) return std::nullopt;
    if (!readTime(s, 1, t)) return std::nullopt;
    return checked(t);
}

std::string DateTime::toIsoText() const {
    // Milliseconds are not printed, so parseIso(toIsoText()) returns the time only to the second.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

DateTime localDateTime(int64_t seconds, int millisecond) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec, millisecond};
}

}  // namespace plat
