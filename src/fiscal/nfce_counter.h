#pragma once
// The NFC-e number counter of the till (the counter file named by sale/sale_screen_files.h):
// section COO key CUPOM, the last number used ("000000041"); SERIE SERIE, its series;
// ULTIMA_GRAVACAO DATA, when it last changed. A number is taken before the note is sent and the
// three keys reach the disk in one flushed rewrite: a crash never lets a number be used twice.
#include <cstdint>
#include <string>

#include "core/context.h"

namespace fiscal {

inline constexpr const char* kCounterSection = "COO";
inline constexpr const char* kCounterKey = "CUPOM";
inline constexpr const char* kSeriesSection = "SERIE";
inline constexpr const char* kSeriesKey = "SERIE";
inline constexpr const char* kLastWriteSection = "ULTIMA_GRAVACAO";
inline constexpr const char* kLastWriteKey = "DATA";

// CUPOM read as a number (empty or missing: 0; a damaged value, negative or past nine digits, is
// 0 and noted in the problems log, and takeNfceNumber then gives no number).
int64_t lastNfceNumber(const std::string& counterFile);

// What taking a number needs: the series to keep with it, a forced number (0: none) and the
// number-hold flag (regime 1 only; nothing in the till sets it).
struct NumberRequest {
    std::string series;
    int64_t forced = 0;
    bool holdNumber = false;
};

// Takes the next number: CUPOM + 1 (CUPOM itself with the hold flag), or the forced number.
// Writes SERIE, DATA (now, "dd/mm/yyyy hh:mm:ss") and CUPOM in one rewrite; a forced number
// below CUPOM leaves CUPOM as it was (the counter never goes back). Fills ctx.nfce (number,
// receipt number "000000", series). Returns the number, 0 when the counter could not be written
// (nothing may be sent then).
int64_t takeNfceNumber(till::Context& ctx, const std::string& counterFile, const NumberRequest& request);

// Gives the number of a note back (a contingency note deleted by the receipt cancellation):
// CUPOM := number - 1 and DATA := now, only while CUPOM still holds `number` (a later note keeps
// its own). Nothing happens without the file. True when the number was given back.
bool Mantem_Numero_nfce(till::Context& ctx, const std::string& counterFile, int64_t number);

// The numeric code of a note's access key: "12" (regime 1) or "0000012" (regime normal), and
// "13" / "0000013" for note number 12, because the authority refuses a code equal to the note's
// number. Every place that builds an access key uses this.
std::string nfceNumericCode(int64_t number, bool regime1);

}  // namespace fiscal
