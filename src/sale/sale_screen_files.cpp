/*
 * Names the cash-of-the-day file and the NFC-e counter files, and reads, creates and adds to the
 * cash of the day. The cash of the day is one line holding an amount, and a missing file counts as
 * zero. addToCashOfTheDay reads it through cashOfTheDay, so a damaged value is logged there and
 * nothing is written. A sum that passes the limit of a day's amount is logged and not written
 * either. A good sum replaces the file with one atomic write.
 */
#include "sale/sale_screen_files.h"

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/number_bounds.h"
#include "platform/text.h"

namespace till {

std::string cashOfTheDayFile(const plat::DateTime& day) {
    return "C:\\VARELO\\DADOS\\DINHEIRO_" + plat::Format(day, "ddMMyy") + ".TXT";
}

void ensureCashOfTheDay(const plat::DateTime& day) {
    const std::string file = cashOfTheDayFile(day);
    if (!plat::files::exists(file)) (void)plat::files::writeLines(file, {"0.00"});  // read as 0.00 when missing; failure logged
}

std::optional<plat::Amount> cashOfTheDay(const plat::DateTime& day) {
    const std::string file = cashOfTheDayFile(day);
    // A missing file, or one with no first line, reads as "0", so a day with no file starts at
    // zero.
    const std::string line = plat::files::firstLine(file).value_or("0");
    const auto cash = plat::bounds::fileAmount(line);
    if (!cash) plat::bounds::reportDamagedValue(file, "dinheiro do dia", line);
    return cash;
}

bool addToCashOfTheDay(const plat::DateTime& today, plat::Amount amount) {
    const std::string file = cashOfTheDayFile(today);
    const auto before = cashOfTheDay(today);
    if (!before) return false;
    // addWithin gives nullopt when the sum would pass kLargestDayAmount, and the file then keeps
    // its old figure.
    const auto after = plat::Amount::addWithin(*before, amount, plat::bounds::kLargestDayAmount);
    if (!after) {
        plat::bounds::reportDamagedValue(file, "dinheiro do dia somado a " + plat::Format(amount, "0.00"),
                                         plat::files::firstLine(file).value_or("0"));
        return false;
    }
    // The new figure replaces the whole file at once, and this write's result is what the caller
    // gets.
    return plat::files::writeLinesAtomic(file, {plat::Format(*after, "0.00")});
}

std::string nfceCounterFile(const Context& ctx, const std::string& accountName) {
    return "c:\\varelo\\DADOS\\CNPJ_" + ctx.store.cnpjDigits + "_CX" + journal::tillDigits(ctx.tillNumber) + "_" +
           accountName + ".txt";
}

// The older name has no store CNPJ part, only the till and the account.
std::string oldNfceCounterFile(const Context& ctx, const std::string& accountName) {
    return "c:\\varelo\\DADOS\\CX" + journal::tillDigits(ctx.tillNumber) + "_" + accountName + ".txt";
}

}  // namespace till
