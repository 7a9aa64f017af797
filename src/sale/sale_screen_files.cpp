#include "sale/sale_screen_files.h"

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/text.h"

namespace till {

std::string cashOfTheDayFile(const plat::DateTime& day) {
    return "C:\\VARELO\\DADOS\\DINHEIRO_" + plat::Format(day, "ddMMyy") + ".TXT";
}

void ensureCashOfTheDay(const plat::DateTime& day) {
    const std::string file = cashOfTheDayFile(day);
    if (!plat::files::exists(file)) (void)plat::files::writeLines(file, {"0.00"});  // read as 0.00 when missing; failure logged
}

bool addToCashOfTheDay(const plat::DateTime& today, plat::Amount amount) {
    const std::string file = cashOfTheDayFile(today);
    const plat::Amount before = plat::ValAmount(plat::Trim(plat::files::firstLine(file).value_or("0")));
    return plat::files::writeLinesAtomic(file, {plat::Format(before + amount, "0.00")});
}

std::string nfceCounterFile(const Context& ctx, const std::string& accountName) {
    return "c:\\varelo\\DADOS\\CNPJ_" + ctx.store.cnpjDigits + "_CX" + journal::tillDigits(ctx.tillNumber) + "_" +
           accountName + ".txt";
}

std::string oldNfceCounterFile(const Context& ctx, const std::string& accountName) {
    return "c:\\varelo\\DADOS\\CX" + journal::tillDigits(ctx.tillNumber) + "_" + accountName + ".txt";
}

}  // namespace till
