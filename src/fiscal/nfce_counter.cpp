/*
 * Keeps the NFC-e counter file through plat::IniEdit. takeNfceNumber reads CUPOM, picks the
 * number, writes series, time and CUPOM back with one save, and only then fills ctx.nfce.
 * Mantem_Numero_nfce steps CUPOM back by one. lastNfceNumber only reads, and a damaged CUPOM is
 * reported through storedNumber.
 */
#include "fiscal/nfce_counter.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/number_bounds.h"
#include "platform/text.h"

namespace fiscal {

namespace {
// The time text stored under ULTIMA_GRAVACAO DATA.
std::string nowText(const till::Context& ctx) { return plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss"); }

// CUPOM as a count whose next number still fits its nine digits; nullopt (noted in the problems
// log) for a damaged value.
std::optional<int64_t> storedNumber(const std::string& counterFile, const std::string& text) {
    // The bound is kLargestCount - 1, so the stored number plus one still stays within the largest
    // count.
    const auto n = plat::bounds::fileCount(text, plat::bounds::kLargestCount - 1);
    // The value is reported under the label "COO/CUPOM".
    if (!n) plat::bounds::reportDamagedValue(counterFile, std::string(kCounterSection) + "/" + kCounterKey, text);
    return n;
}
}  // namespace

int64_t lastNfceNumber(const std::string& counterFile) {
    return storedNumber(counterFile, plat::LER_INI(kCounterSection, kCounterKey, counterFile)).value_or(0);
}

int64_t takeNfceNumber(till::Context& ctx, const std::string& counterFile, const NumberRequest& request) {
    // An empty path gives 0 without touching any file or ctx.nfce.
    if (counterFile.empty()) return 0;
    plat::IniEdit ini(counterFile);
    const auto stored = storedNumber(counterFile, ini.get(kCounterSection, kCounterKey));
    if (!stored) return 0;  // a damaged counter gives no number: nothing is sent
    const int64_t last = *stored;
    // CUPOM 41 gives 42, or 41 again with holdNumber; with CUPOM 0 the hold is ignored and 1 is
    // taken.
    int64_t number = request.holdNumber && last > 0 ? last : last + 1;
    // A forced number wins over both, even when it is below CUPOM.
    if (request.forced > 0) number = request.forced;
    ini.set(kSeriesSection, kSeriesKey, request.series);
    ini.set(kLastWriteSection, kLastWriteKey, nowText(ctx));
    // max keeps the counter from going back: CUPOM 41 with forced 30 stays "000000041", while
    // forced 50 writes "000000050".
    ini.set(kCounterSection, kCounterKey, plat::Format(std::max(last, number), "000000000"));
    // ctx.nfce is filled only after a successful save; a failed write leaves it as it was and
    // returns 0.
    if (!ini.save()) return 0;
    ctx.nfce.number = number;
    ctx.nfce.receiptNumber = plat::Format(number, "000000");
    ctx.nfce.series = request.series;
    return number;
}

bool Mantem_Numero_nfce(till::Context& ctx, const std::string& counterFile, int64_t number) {
    if (counterFile.empty() || !plat::files::isFile(counterFile)) return false;
    plat::IniEdit ini(counterFile);
    // The check compares values: stored "000000042" matches number 42. Once a later note has taken
    // 43, nothing is given back.
    if (number <= 0 || plat::ValInt(ini.get(kCounterSection, kCounterKey)) != number) return false;
    ini.set(kCounterSection, kCounterKey, plat::Format(number - 1, "000000000"));
    ini.set(kLastWriteSection, kLastWriteKey, nowText(ctx));
    return ini.save();
}

std::string nfceNumericCode(int64_t number, bool regime1) {
    // Code 12 for every note except note 12, which gets 13. Regime 1 pads to two digits ("12"),
    // any other regime to seven ("0000012").
    const int64_t code = number == 12 ? 13 : 12;
    return plat::Format(code, regime1 ? "00" : "0000000");
}

}  // namespace fiscal
