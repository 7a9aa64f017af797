#pragma once
// Civil date and time of the till (local time, no time zone arithmetic).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;

    // Milliseconds since 1970-01-01 00:00:00 of the same civil calendar (no zone).
    int64_t toMillis() const;
    static DateTime fromMillis(int64_t ms);
    DateTime plusMillis(int64_t ms) const { return fromMillis(toMillis() + ms); }
    DateTime plusDays(int days) const { return plusMillis(int64_t(days) * 86400000); }
    // 0 = Sunday .. 6 = Saturday.
    int weekday() const;
    bool valid() const;
    // "YYYY-MM-DDTHH:MM:SS" (also accepts a space for T, and a date alone).
    static std::optional<DateTime> parseIso(const std::string& text);
    // "dd/mm/yyyy" with optional " hh:mm:ss".
    static std::optional<DateTime> parseBr(const std::string& text);
    // "YYYY-MM-DDTHH:MM:SS".
    std::string toIsoText() const;

    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.toMillis() <=> b.toMillis(); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.toMillis() == b.toMillis(); }
};

// The machine's local time of `seconds` since the epoch (a leap second reads as :59).
DateTime localDateTime(int64_t seconds, int millisecond = 0);

}  // namespace plat
