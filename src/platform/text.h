#pragma once
// String and number helpers the till leans on. Text inside the program is UTF-8;
// positions and lengths count characters (code points), 1-based like the original.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/amount.h"
#include "platform/datetime.h"

namespace plat {

// Number of characters.
long Len(std::string_view s);
// Characters from 1-based `start`, at most `length` of them (negative: to the end).
// A start below 1 counts as 1; past the end gives "".
std::string Mid(std::string_view s, long start, long length = -1);
std::string Left(std::string_view s, long length);
std::string Right(std::string_view s, long length);
// 1-based position of `what` in `s` from `start`, 0 when absent (InStr).
long InStr(std::string_view s, std::string_view what, long start = 1);

std::string Trim(std::string_view s);   // blanks (spaces, tabs, CR, LF) both sides
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Upper/lower case, Portuguese accents included: "não" -> "NÃO", "ç" -> "Ç".
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// String of n copies of one character (Space(n) = String(n, " ")).
std::string Space(long n);
std::string Repeat(long n, std::string_view ch);
// Left-justified in a field of `width` characters: padded with blanks or cut.
std::string PadRight(std::string_view s, long width);
// Right-justified in a field of `width` characters: padded on the left or cut from the left.
std::string PadLeft(std::string_view s, long width);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
// Removes Portuguese accents: "ção" -> "cao".
std::string StripAccents(std::string_view s);
// Only the characters 0-9.
std::string DigitsOnly(std::string_view s);
// A well-formed number: blanks around, optional sign, digits with at most one "," or "."
// decimal separator (no thousands separators, no exponent).
bool IsNumeric(std::string_view s);

// Lenient conversion: reads the leading number of the text (after blanks), accepting "," or
// "." as decimal separator; empty or non-numeric text is 0. "12,5" -> 12.5, "7abc" -> 7.
// As in VB's Val, reading stops at a second separator: "1.234,56" -> 1.234. Only leading
// blanks are skipped; no exponent or "&H" forms.
double Val(std::string_view s);
// Same reading, exact: as an Amount (rounded to four decimals).
Amount ValAmount(std::string_view s);
// Same reading, as a whole number (decimals cut); values out of int64 range are clamped.
int64_t ValInt(std::string_view s);

// Formats: "0.00", "0.000", "0" (amount rounded half away from zero), "000", "00" (zero-padded
// whole numbers; longer numbers are not cut). In general '0' and '#' digit places with one
// optional '.': the '0's before the point give the minimum whole digits ("#.00" of 0.5 is
// ".50"), the places after it the decimals (four at most). A negative amount starts with "-",
// never "-0.00". Any other pattern gives the plain value ("12.5").
std::string Format(Amount v, std::string_view pattern);
std::string Format(int64_t v, std::string_view pattern);
// Dates: "dd/MM/yyyy", "dd/mm/yyyy", "ddMMyy", "ddmmyy", "yymmdd", "yyyymmdd", "hh:mm:ss",
// "hh:mm", "hhmmss", "dd/mm/yy". As in Visual Basic, "mm" (or "m") right after an hour
// part ("hh:" / "hh") means minutes, otherwise the month; "MM" is always the month.
// Also: "nn" minutes; one letter ("d", "m", "h", ...) without the leading zero; "ddd"/"dddd"
// and "mmm"/"mmmm" Portuguese weekday and month names; "yy" two digits, "yyyy" four; "\x"
// the character x as it stands; anything else is copied.
std::string Format(const DateTime& t, std::string_view pattern);

}  // namespace plat
