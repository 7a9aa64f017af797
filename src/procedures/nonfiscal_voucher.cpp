/*
 * Builds the text lines of a non-fiscal sale voucher and sends them to the printer staging.
 * voucherLines turns a VoucherContext into lines in this order: the store header taken from the
 * sale's rows, a title between '=' rules, item rows read from fixed columns, the rows after the
 * items, and then the voucher number, till, time and consumer block. printVoucher fills that
 * context from SETUP0, SETUP1 and SETUP2, the clock and the customer identification. It then
 * composes the print file, files it and runs the card voucher calls. With output override "L" it
 * only appends the sale rows to the monthly log.
 */
#include "procedures/nonfiscal_voucher.h"

#include "procedures/danfe.h"
#include "fiscal/pos_tags.h"
#include "fiscal/print_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

namespace S0 = till::S0;
namespace S2 = till::S2;
using plat::Amount;

// Every centred line gets the tag::C_CE prefix here, so a rule or a centred text is the tag plus
// its characters.
std::string centred(const std::string& text) { return std::string(tag::C_CE) + text; }
std::string rule(int width, char c) { return centred(std::string(static_cast<size_t>(width), c)); }
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// Reads the trimmed fixed-column field as an amount and writes it with the pattern, so a padded
// field comes out with fixed decimals.
std::string number(const std::string& text, const char* pattern) {
    return plat::Format(plat::ValAmount(plat::Trim(text)), pattern);
}

// The row without its 1st and 18th characters, up to the 39th.
std::string itemText(const std::string& r) { return plat::Mid(r, 2, 16) + plat::Mid(r, 19, 21); }

// Reads the row that follows an item row: quantity from characters 3-12, unit price from 16-25 and
// total from 33-42. They are padded to 8, 7 and 9 characters, which gives a 27-character text that
// is then right-aligned in the width.
std::string quantityLine(const std::string& r, int width) {
    const std::string text = plat::PadLeft(number(plat::Mid(r, 3, 10), "0.000"), 8) + "x" +
                             plat::PadLeft(number(plat::Mid(r, 16, 10), "0.00"), 7) + "= " +
                             plat::PadLeft(number(plat::Mid(r, 33, 10), "0.00") + " ", 9);
    return centred(plat::PadLeft(text, width));
}

}  // namespace

std::vector<std::string> voucherLines(const VoucherContext& c) {
    const int w = c.width;
    const auto& rows = c.rows;
    std::vector<std::string> lines;
    // The first row holds the store name, printed in upper case without accents.
    lines.push_back(centred(plat::StripAccents(plat::UCase(plat::Trim(listRow(rows, 1))))));
    // cnpjRowOf picks the row with the CNPJ, and the state registration is appended after " IE-".
    lines.push_back(centred(plat::UCase(plat::Trim(listRow(rows, cnpjRowOf(rows))) + " IE-" + c.stateRegistration)));
    // The narrow voucher puts the whole address on one line. The wide one uses two lines, and the
    // second takes row 4 from its 17th character before the city.
    if (c.narrow) {
        lines.push_back(centred(plat::StripAccents(plat::Trim(c.street) + "-" + plat::Trim(c.district) + "-" +
                                                   plat::Trim(c.city) + "-" + plat::Trim(c.state))));
    } else {
        lines.push_back(centred(plat::StripAccents(plat::Trim(c.street) + "-" + plat::Trim(c.district))));
        lines.push_back(centred(plat::StripAccents(plat::Trim(plat::Mid(listRow(rows, 4), 17)) + "  " +
                                                   plat::Trim(c.city) + "-" + plat::Trim(c.state))));
    }
    lines.push_back(rule(w, '='));
    // The narrow voucher always shows the items title, even when withoutFiscalValue is set.
    lines.push_back(centred(c.withoutFiscalValue && !c.narrow ? "***CUPOM SEM VALOR FISCAL***" : "***ITENS DO CUPOM***"));
    lines.push_back(rule(w, '='));
    const std::string header1 = "N.ITEM   COD.EAN       DESCRICAO                              ";
    const std::string header2 = "      QT.x       UN.     TOTAL";
    // On the narrow voucher both headers are left-aligned and padded. On the wide one the second
    // header is right-aligned to line up with quantityLine.
    lines.push_back(centred(c.narrow ? plat::PadRight(header1, w) : header1));
    lines.push_back(centred(c.narrow ? plat::PadRight(header2, w) : plat::PadLeft(header2, w)));
    lines.push_back(rule(w, '-'));

    // Both body loops stop at rows.size() - 6, so the rows from there on are never copied.
    const int last = static_cast<int>(rows.size()) - 6;
    int n = bodyStartOf(rows);
    // Items come in pairs of rows until an item text holds "=========", which ends the item part.
    while (n <= last && !contains(itemText(listRow(rows, n)), "=========")) {
        const std::string item = listRow(rows, n);
        lines.push_back(std::string(tag::C) + plat::PadRight(itemText(item), w));
        lines.push_back(quantityLine(listRow(rows, n + 1), w));
        n += 2;
        // Characters 42-46 of the item row mark it. "EXCL" adds a removal note. "DESC" means the
        // next row carries a discount, so that item uses three rows and n moves on by 3.
        const std::string mark = plat::Mid(item, 42, 5);
        if (contains(mark, "EXCL")) lines.push_back(centred("O PRODUTO ACIMA FOI EXCLUIDO."));
        if (contains(mark, "DESC")) {
            lines.push_back(std::string(tag::C) + plat::PadRight(plat::Mid(listRow(rows, n), 20, 21), w));
            ++n;
        }
    }
    lines.push_back(rule(w, '-'));
    // ZERA is left out only when the printer mode from its 2nd character is "PE".
    if (c.zeraAfterItems) lines.push_back(tag::ZERA);
    // The rows left after the items up to last are copied indented by five spaces. Any row
    // containing "=======" becomes a full-width '=' rule.
    for (; n <= last; ++n) {
        const std::string r = listRow(rows, n);
        lines.push_back(contains(r, "=======") ? rule(w, '=') : "     " + r);
    }
    lines.push_back("<c> ");
    // The voucher number is padded to seven digits, so 42 prints as "0000042".
    lines.push_back(centred("CUPOM:" + plat::Format(c.number, "0000000") + " CAIXA " + c.tillNumber + " Emissao:" + c.now));
    if (!c.screenNote.empty()) lines.push_back(centred(c.screenNote));
    lines.push_back(rule(w, '-'));
    // The consumer block appears only when a document is present. The name and address lines are
    // each optional.
    if (!c.document.empty()) {
        lines.push_back(centred("DADOS DO CONSUMIDOR"));
        lines.push_back(rule(w, '-'));
        lines.push_back(centred("CNPJ/CPF: " + c.document));
        if (!c.name.empty()) lines.push_back(centred("CLIENTE: " + c.name));
        if (!c.address.empty()) lines.push_back(centred("ENDERECO: " + c.address));
        lines.push_back(rule(w, '-'));
    } else {
        lines.push_back(centred("CONSUMIDOR NAO IDENTIFICADO"));
    }
    // Blank lines at the end feed paper past the cutter.
    lines.insert(lines.end(), {"  ", "  ", std::string(tag::CE) + "OBRIGADO POR TER VINDO", "  ", "  ", "  "});
    return lines;
}

namespace {

void printVoucher(till::Context& ctx, till::ABERTO& sale, int64_t number, bool narrow) {
    // Override "L" prints nothing and only appends the sale rows to the monthly log.
    if (ctx.SETUP2.is(S2::OUTPUT_OVERRIDE, "L")) {
        (void)plat::files::appendLines(monthlyLog(ctx.clock.now()), saleRows(sale));  // the monthly listing is advice only; a failure is in the problems log
        return;
    }
    // The notice lets checar_arquivo_autocom report its progress through the sale screen's
    // marquee.
    const ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    sale.setLetreiro(narrow ? till::status_text::AGUARDE : "IMPRIMINDO...");
    checar_arquivo_autocom(ctx, notice);
    const std::string mode = ctx.SETUP2.text(S2::PRINTER_MODE_ANY_CASE);
    VoucherContext c;
    c.rows = saleRows(sale);
    c.narrow = narrow;
    // The narrow voucher is fixed at 40 columns. Otherwise the width depends on the printer mode.
    c.width = narrow ? 40 : voucherWidth(mode);
    c.withoutFiscalValue = ctx.SETUP2.is(S2::OUTPUT_OVERRIDE, "N");
    // Mid from the 2nd character: mode "XPE" gives "PE" and no ZERA, while "PE" itself gives "E"
    // and keeps it.
    c.zeraAfterItems = plat::Mid(mode, 2) != "PE";
    c.stateRegistration = ctx.SETUP0.text(S0::STATE_REGISTRATION);
    c.street = ctx.SETUP0.text(S0::STREET_AND_NUMBER);
    c.district = ctx.SETUP0.text(S0::DISTRICT);
    c.city = ctx.SETUP0.text(S0::CITY);
    c.state = ctx.SETUP0.text(S0::STATE);
    c.number = number;
    c.tillNumber = plat::Format(ctx.SETUP2.integer(S2::TILL_NUMBER), "000");
    c.now = plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss");
    if (ctx.SETUP1.is(till::S1::DANFE_SCREEN_NOTE)) c.screenNote = sale.label("Label5").text();
    auto& id = ctx.customer.element;
    // Element 4 is used when it is not blank, else element 3.
    c.document = plat::Trim(id[4]).empty() ? plat::Trim(id[3]) : plat::Trim(id[4]);
    c.name = plat::Trim(id[1]);
    c.address = plat::Trim(id[2]);
    // Elements 1 to 3 are cleared after they are read, so the next sale starts without them.
    // Element 4 is left as is.
    for (int i = 1; i <= 3; ++i) id[static_cast<size_t>(i)].clear();
    // The lines are composed into staging X, then filed and handed over, and the card vouchers
    // print last.
    composePrintFile(ctx, Staging::X, voucherLines(c));
    fileAndHandOver(ctx, sale, number);
    till::SaleScreenCalls::run(sale.calls.printCardVouchers);
}

}  // namespace

// Na_marra_nao prints the wide voucher, and Na_marra_nao_58 the 40-column one.
void Na_marra_nao(till::Context& ctx, till::ABERTO& sale, int64_t number) { printVoucher(ctx, sale, number, false); }
void Na_marra_nao_58(till::Context& ctx, till::ABERTO& sale, int64_t number) { printVoucher(ctx, sale, number, true); }

}  // namespace fiscal
