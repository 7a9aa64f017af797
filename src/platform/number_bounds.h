#pragma once
// The limits of the till's numbers, and numbers read from files within them. A number typed or
// read that does not fit its field is refused, never wrapped nor cut: a file value beyond its
// limit is a damaged value, noted in the problems log with the file, the value's name and its
// text, and the caller leaves the file as it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/amount.h"

namespace plat::bounds {

// The largest money amount of one sale: its total, an item's total, a price typed, a cell of the
// payment grids (99999999.99).
inline constexpr Amount kLargestSaleAmount = Amount::fromCents(9'999'999'999);
// The largest quantity of an item: its field on the item list holds ten characters with three
// decimals (999999.999).
inline constexpr Amount kLargestQuantity = Amount::fromRaw(9'999'999'990);
// The largest amount a file of the day keeps (the day's running totals, the cash of the day):
// 999999999999.99; a sale's amount added to it never leaves the amount range.
inline constexpr Amount kLargestDayAmount = Amount::fromCents(99'999'999'999'999);
// The largest count a file keeps (items of a sale, customers of a day, the item counter).
inline constexpr int64_t kLargestCount = 999'999'999;

// The status text of an amount typed beyond kLargestSaleAmount.
inline constexpr const char* TOO_LARGE = "VALOR ACIMA DE 99999999.99";

// A number read from a file as the till reads numbers (its leading number, "," or "." as the
// decimal mark; empty or no number is 0) when its magnitude is at most `largest`; nullopt for a
// damaged value, however many digits it has.
std::optional<Amount> fileAmount(std::string_view text, Amount largest = kLargestDayAmount);
// A count read the same way (decimals cut): nullopt when negative or above `largest`.
std::optional<int64_t> fileCount(std::string_view text, int64_t largest = kLargestCount);

// "VALOR DANIFICADO EM file (what): text" -- the problems log line of a damaged value.
std::string damagedValueText(std::string_view file, std::string_view what, std::string_view text);
// Notes a damaged value in the problems log; returns the line.
std::string reportDamagedValue(std::string_view file, std::string_view what, std::string_view text);

}  // namespace plat::bounds
