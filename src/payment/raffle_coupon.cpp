/*
 * Reads the store's raffle file into a Raffle, decides from it and the closed sale whether a
 * coupon is due, and builds the coupon's tagged lines. CupomSorteio prints them through the
 * printing agent's staging file. It first waits for the print folder, removes the staging file and
 * pauses, and only then reads the raffle file. readRaffle and raffleCouponLines use only their
 * inputs and the one file read, so each decision can be traced from those alone. An empty line
 * list means no coupon, and then nothing is handed over.
 */
#include "payment/raffle_coupon.h"

#include "fiscal/exchange_files.h"
#include "fiscal/pos_tags.h"
#include "fiscal/print_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace till {

namespace {

namespace tag = fiscal::tag;

// The blank lines of the form, to be filled in by hand.
constexpr const char* kBlankName = "NOME:_________________________________________";
constexpr const char* kBlankDocument = "CPF/CNPJ:______________________________________";
constexpr const char* kBlankPhone = "TELEFONE:______________________________________";

// A missing or unparsable line gives nullopt, which leaves that end of the raffle open. The time
// of day is dropped so that the comparison with today, also without time, counts the first and
// last days whole.
std::optional<plat::DateTime> dayOf(const std::vector<std::string>& lines, size_t index) {
    if (index >= lines.size()) return std::nullopt;
    const auto t = plat::DateTime::parseBr(plat::Trim(lines[index]));
    if (!t) return std::nullopt;
    return plat::DateTime{t->year, t->month, t->day};
}

// Lines past the end of the file read as "", so a short file still yields a Raffle.
std::string line(const std::vector<std::string>& lines, size_t index) {
    return index < lines.size() ? plat::Trim(lines[index]) : std::string();
}

}  // namespace

std::optional<Raffle> readRaffle(const std::string& path) {
    const auto lines = plat::files::readLines(path);
    if (!lines) return std::nullopt;
    Raffle r;
    r.firstDay = dayOf(*lines, 0);
    r.lastDay = dayOf(*lines, 1);
    r.rule = line(*lines, 2);
    r.minimum = plat::ValAmount(line(*lines, 3));
    // Lines are kept untrimmed here and trimmed only when the coupon is built. A line of spaces
    // counts as blank and ends the text.
    for (size_t i = 4; i < lines->size() && !plat::Trim((*lines)[i]).empty(); ++i) r.text.push_back((*lines)[i]);
    return r;
}

std::vector<std::string> raffleCouponLines(const Raffle& raffle, const RaffleSale& sale) {
    // Comparing dates without time makes both ends inclusive: a sale at 23:59 on the last day
    // still earns a coupon.
    const plat::DateTime today{sale.now.year, sale.now.month, sale.now.day};
    if (raffle.firstDay && today < *raffle.firstDay) return {};
    if (raffle.lastDay && today > *raffle.lastDay) return {};
    if (raffle.rule == "1" && plat::Trim(sale.customerName).empty()) return {};
    // Only a total strictly below the minimum is refused; a total equal to it earns a coupon.
    if (sale.total < raffle.minimum) return {};

    const std::string C_CE = tag::C_CE;
    const std::string rule = C_CE + plat::Repeat(sale.width, "-");
    std::vector<std::string> out = {
        tag::ZERA_N,
        tag::CE + sale.storeName,
        C_CE + plat::Format(sale.now, "dd/mm/yyyy hh:mm:ss"),
        C_CE + plat::Repeat(sale.width, "="),
    };
    for (const auto& t : raffle.text) out.push_back(C_CE + plat::StripAccents(plat::Trim(t)));
    // Any rule other than "0", including "1" and an empty line, prints the customer's name and
    // document. The phone stays a line to fill in, and the block is framed by the two rules.
    if (raffle.rule != "0") {
        out.insert(out.end(), {rule, tag::ZERA_N_C_CE + sale.customerName, "", C_CE + "CPF/CNPJ:" + sale.customerDocument,
                               kBlankPhone, rule});
    } else {
        out.insert(out.end(), {rule, tag::ZERA_N + std::string(kBlankName), kBlankDocument, kBlankPhone});
    }
    // The last entry is a line of 100 spaces.
    out.push_back(plat::Space(100));
    return out;
}

double rafflePause(int itemListLines) {
    // Example: 500 list lines give n = 240, which is above 100, so the pause is 2 + 1 = 3 seconds.
    // 2500 lines give n = 1240, whose first digit 1 gives 2 seconds.
    const int64_t n = itemListLines / 2 - 10;
    if (n <= 100) return 2;
    // n is above 100 here, so its decimal form has at least three digits and its first digit is 1
    // to 9. The pause is therefore between 2 and 10 seconds.
    return static_cast<double>(std::to_string(n)[0] - '0') + 1;
}

int raffleWidth(const Context& ctx) {
    // The printer mode is taken from its second character onward and upper-cased; only a result of
    // exactly "D" gives the width 55.
    return plat::UCase(plat::Mid(ctx.SETUP2.text(S2::PRINTER_MODE), 2)) == "D" ? 55 : 60;
}

void CupomSorteio(Context& ctx, ABERTO& sale) {
    // The coupon goes through the printing agent's folder, which only an NFC-e till has.
    if (!ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S")) return;
    // The pause is computed from the item list as it stands before the wait for the print folder.
    const double pause = rafflePause(sale.listBox("List1").listCount());
    fiscal::checar_arquivo_autocom(ctx, [&](const std::string& t) { sale.setLetreiro(t); });
    sale.showStatus(kRaffleWait);
    (void)plat::files::remove(fiscal::stagingFile(ctx, fiscal::Staging::XZ));  // the staging file is written whole next
    RaffleSale s;
    s.width = raffleWidth(ctx);
    sale.Tempo(pause);

    const auto raffle = readRaffle();
    // With no raffle file this returns after the staging file was removed, so no stale coupon is
    // left for the agent.
    if (!raffle) return;
    s.now = ctx.clock.now();
    s.total = sale.openSale.total();
    s.storeName = plat::StripAccents(ctx.SETUP0.text(S0::ISSUER_LEGAL_NAME));
    s.customerName = ctx.customer.name;
    s.customerDocument = ctx.customer.document;
    const auto lines = raffleCouponLines(*raffle, s);
    if (lines.empty()) return;
    // The file is renamed over to the agent only when the print file was composed.
    if (fiscal::composePrintFile(ctx, fiscal::Staging::XZ, lines))
        fiscal::handOver(ctx, fiscal::Staging::XZ, fiscal::HandOver::Rename);
}

}  // namespace till
