#pragma once
// Amounts typed into the amount column of a payment grid. A cell holds a money amount with at
// most two decimals, from 0 to 99,999,999.99; a typed comma becomes a point. Keys that would
// make anything else of the cell are refused with a status-line text, and the cell stays as it
// was, so a cell always reads as an amount.
#include <optional>
#include <string>
#include <string_view>

#include "platform/amount.h"
#include "platform/number_bounds.h"

namespace till::amount_entry {

// The largest amount a cell takes.
inline constexpr plat::Amount kMaximum = plat::bounds::kLargestSaleAmount;

// Status texts of a refused key.
inline constexpr const char* NOT_AN_AMOUNT = "VALOR INVÁLIDO";
inline constexpr const char* NEGATIVE = "VALOR NEGATIVO NÃO É ACEITO";
inline constexpr const char* TOO_LARGE = plat::bounds::TOO_LARGE;

// A key typed into a cell: the cell's new text, or the reason it was refused.
struct Typed {
    std::string text;     // the new text when accepted
    const char* refusal;  // nullptr when accepted
};

// The cell `current` after the character `ch` (Backspace is 8). `replace`: the first key typed
// into a cell replaces what the cell showed.
Typed type(std::string_view current, char32_t ch, bool replace);

// A cell's amount: "" and "." read as 0; nullopt for text that is not an amount of the grid
// (negative, beyond the maximum, more than two decimals, letters).
std::optional<plat::Amount> read(std::string_view cell);

// Why a whole text is not an amount of the grid: NOT_AN_AMOUNT, NEGATIVE or TOO_LARGE;
// nullptr when read() takes it.
const char* refusal(std::string_view cell);

// The cell's amount as the grid takes it: text that is not an amount of the grid counts as 0.
plat::Amount value(std::string_view cell);

// How a cell shows an amount: "0.00".
std::string show(plat::Amount a);

}  // namespace till::amount_entry
