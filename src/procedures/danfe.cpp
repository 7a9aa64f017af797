/*
 * Builds the DANFE NFC-e text from the open sale's list rows and the note, then files it and hands
 * it to the printer. printDanfe collects the setup texts and the XML's access key and QR text into
 * a DanfeContext. danfeLines turns the context into tagged lines, composePrintFile writes them to
 * the X staging file, and fileAndHandOver logs, copies, archives, pauses and asks before printing.
 * The sale is marked LIVRE both before and after the print. na_marra_2 and na_marra_3 differ only
 * in the customerAccount flag they set on the note.
 */
#include "procedures/danfe.h"

#include "fiscal/danfe_xml.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/pos_tags.h"
#include "fiscal/print_files.h"
#include "payment/receipt_text.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace fiscal {

namespace {

namespace S1 = till::S1;
namespace S2 = till::S2;
using plat::Amount;

// The pause given to exchangeWait after the archive copy and before the print question or
// hand-over.
constexpr int64_t kArchivePauseMs = 500;
constexpr const char* kCustomerRowStart = "CPF/CNPJ CONSUMIDOR:";

// Any index outside the list, negative included, gives "", so callers may read past either end.
std::string row(const std::vector<std::string>& rows, int n) {
    return n >= 0 && n < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(n)] : std::string();
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The header the sale was opened with has the customer row before its CNPJ row.
bool customerHeader(const std::vector<std::string>& rows) {
    // Reads the row where the CNPJ sits in a header without the customer row; a prefix match of
    // the customer text there means the header has that extra row.
    return plat::Trim(row(rows, till::receipt::headerCnpjRow(false))).rfind(kCustomerRowStart, 0) == 0;
}

// Every centred line carries the C_CE tag, and rule builds such a line from width copies of c.
std::string centred(const std::string& text) { return std::string(tag::C_CE) + text; }
std::string rule(int width, char c = '-') { return centred(std::string(static_cast<size_t>(width), c)); }
std::string right(std::string_view text, int width) { return plat::PadLeft(text, width); }

// "COM DESCONTO+    " + the quantity text + " X " + the unit price + the total: a club row.
std::string clubDiscountRow(const std::string& r, int width) {
    // The unit price (characters 22 to 30) is re-read and formatted "0.00" in nine columns,
    // between the quantity (characters 10 to 18) and the total (characters 31 to 40).
    const std::string unit = plat::PadRight(plat::Format(plat::ValAmount(plat::Trim(plat::Mid(r, 22, 9))), "0.00"), 9);
    return right("COM DESCONTO+    " + plat::Mid(r, 10, 9) + " X " + unit + std::string(6, ' ') + plat::Mid(r, 31, 10),
                 width);
}

// The tests run in order. A "C DESC." row takes the club form only on a customer-account sale and
// otherwise falls through to the later tests. An "=======" row loses the C tag and fills the
// width. A row with three leading spaces is right-aligned to 34 and then to the width.
std::string bodyLine(const std::string& r, int width, bool customerAccount) {
    const std::string prefix = tag::C;
    if (customerAccount && contains(r, "C DESC.")) return prefix + clubDiscountRow(r, width);
    if (contains(r, "QTESP")) return prefix + right(plat::Trim(plat::Left(r, 40)), width);
    if (contains(r, "CLIENTE+")) return prefix + right(plat::Mid(r, 4), width);
    if (contains(r, "=======")) return std::string(static_cast<size_t>(width), '=');
    if (r.rfind("   ", 0) == 0) return prefix + right(right(plat::Trim(r), 34), width);
    return prefix + plat::Left(r, width);
}

std::string percentOf(Amount tax, Amount total) {
    if (total == Amount{}) return "0.0";
    const Amount percent = plat::ValAmount(plat::Format(tax * Amount::fromCents(10000) / total, "0.00"));
    return plat::Format(percent, "0.0");
}

// Takes the last character of the ask-to-print setting, so "SN" gives "N", which makes No the
// default button; an empty setting gives "".
std::string printQuestionDefault(const till::Context& ctx) {
    const std::string ask = ctx.SETUP1.text(S1::ASK_TO_PRINT);
    return ask.empty() ? "" : ask.substr(ask.size() - 1);
}

}  // namespace

// The CNPJ row and the body start both follow the header detected in the rows, not the current
// customer data.
int cnpjRowOf(const std::vector<std::string>& rows) { return till::receipt::headerCnpjRow(customerHeader(rows)); }
int bodyStartOf(const std::vector<std::string>& rows) { return till::receipt::headerRows(customerHeader(rows)); }
std::string listRow(const std::vector<std::string>& rows, int n) { return row(rows, n); }

// The mode is read from its second character on. "D" gives 55 and "EL" or "PE" give 60. Otherwise
// 55 applies only when the text from the third character is exactly "W", so "SXW" gives 55 and
// "SXWZ" gives 60.
int danfeWidth(std::string_view printerMode) {
    const std::string second = plat::Mid(printerMode, 2), third = plat::Mid(printerMode, 3);
    if (second == "D") return 55;
    if (second == "EL" || second == "PE") return 60;
    return third == "W" ? 55 : 60;
}

// Unlike danfeWidth, "EL" falls to 60 here and no third-character test is made.
int voucherWidth(std::string_view printerMode) {
    const std::string second = plat::Mid(printerMode, 2);
    return second == "D" || second == "PE" ? 55 : 60;
}

std::string taxPercentText(Amount tax, Amount total) {
    return "(Lei Federal 12.741/2012) R$ " + plat::Trim(plat::Format(tax, "0.00")) + " (" + percentOf(tax, total) +
           "%) IBPT";
}

std::string approximateTaxLine(const std::string& valuePrefix, Amount tax, Amount total) {
    return valuePrefix + "Val.Aprox.Tributos " + plat::Format(tax, "0.00") + "(" + percentOf(tax, total) +
           "%)Fonte:IBPT";
}

// The order of pushes is the printed order. The body runs from bodyStart through rows.size() − 6,
// so the last five list rows are never printed. With 20 rows and bodyStart 6, rows 6 to 14 print.
// A short list prints no body.
std::vector<std::string> danfeLines(const DanfeNote& note, const DanfeContext& c) {
    const int w = c.width;
    const int cnpjRow = cnpjRowOf(c.rows);
    const int bodyStart = bodyStartOf(c.rows);
    std::vector<std::string> lines;
    // Row 1 of the list, upper-cased and without accents, opens the header.
    lines.push_back(centred(plat::StripAccents(plat::UCase(plat::Trim(row(c.rows, 1))))));
    lines.push_back(centred(plat::UCase(plat::Trim(row(c.rows, cnpjRow)) + " IE-" + c.stateRegistration)));
    lines.push_back(centred(plat::StripAccents(plat::Trim(c.street) + "-" + plat::Trim(c.district) + "-" +
                                               plat::Trim(c.city) + "-" + plat::Trim(c.state))));
    lines.push_back(rule(w));
    lines.push_back(centred("DOCUMENTO AUXILIAR DA NOTA FISCAL CONSUMIDOR ELETRONICA"));
    lines.push_back(centred("Nao permite aproveitamento de credito de ICMS"));
    // The ZERA-tagged till line prints only when tillLine is set; printDanfe leaves it at its
    // default false.
    if (c.tillLine) lines.push_back(std::string(tag::ZERA) + "              C A I X A  : " + c.tillNumber);
    if (note.customerAccount) lines.push_back(rule(w));
    lines.push_back(centred("N.ITEM COD.EAN   DESCRICAO           QT. x UN.     TOTAL"));
    lines.push_back(rule(w));
    const int bodyEnd = static_cast<int>(c.rows.size()) - 6;
    for (int n = bodyStart; n <= bodyEnd; ++n) lines.push_back(bodyLine(row(c.rows, n), w, note.customerAccount));
    lines.push_back(std::string(tag::CE) + "Informacoes dos Tributos Totais Incidentes");
    lines.push_back(std::string(tag::CE) + taxPercentText(note.taxTotal, note.saleTotal));
    if (note.contingency) lines.push_back(centred("EMITIDA EM CONTINGENCIA"));
    lines.push_back(centred("N:" + plat::Format(note.number, "0000000") + " Serie: " + note.series +
                            " Emissao:" + c.now));
    if (!c.screenNote.empty()) lines.push_back(centred(c.screenNote));
    lines.push_back(centred("VIA CONSUMIDOR"));
    // A contingency note changes the consultation wording and drops the QR caption, but the QR
    // line still prints.
    lines.push_back(note.contingency ? centred("Consulte pela chave de acesso após 24 hs. em: ")
                                     : centred("Consulte pela chave de acesso em: "));
    lines.push_back(std::string(tag::CE) + " " + kConsultationAddress);
    lines.push_back(std::string(tag::CE) + "CHAVE DE ACESSO");
    lines.push_back(centred(keyInGroups(c.accessKey)));
    lines.push_back(rule(w));
    if (!note.consumerDocument.empty()) {
        lines.push_back(centred("DADOS DO CONSUMIDOR"));
        lines.push_back(rule(w));
        lines.push_back(centred("CNPJ/CPF: " + note.consumerDocument));
        // The customer name row prints for any customer-account sale, even with an empty name.
        if (note.customerAccount || !note.customerName.empty()) lines.push_back(centred("CLIENTE: " + note.customerName));
        if (!note.address.empty()) lines.push_back(centred("ENDERECO: " + note.address));
        lines.push_back(rule(w));
    } else {
        lines.push_back(centred("CONSUMIDOR NAO IDENTIFICADO"));
    }
    if (!note.contingency) lines.push_back(centred("Consulta via leitor de QR Code"));
    lines.push_back(tag::qrLine(c.qrText));
    // Five blank lines end the document.
    for (int i = 0; i < 5; ++i) lines.push_back("  ");
    return lines;
}

namespace {

constexpr const char* kRemovedMark = "EXCL";  // characters 43 to 46 of a removed item's line

// The number of the item an item line shows ("0001 789191058813-8 ..."); 0 for any other row.
int64_t itemNumberOf(const std::string& r) {
    // Requires at least 46 characters, so that columns 43 to 46 exist, and four digits in front. A
    // space at 5 and a '-' at 18 then match "0001 789191058813-8"; anything else gives 0.
    const std::string number = plat::Left(r, 4);
    if (plat::Len(r) < 46 || plat::DigitsOnly(number) != number || plat::Len(number) != 4) return 0;
    return plat::Mid(r, 5, 1) == " " && plat::Mid(r, 18, 1) == "-" ? plat::ValInt(number) : 0;
}

}  // namespace

// Only the line of an item flagged as removed is rewritten, keeping characters up to 42 and from
// 47 on. A line already carrying "EXCL" is left alone, so reading the list twice changes nothing
// more.
std::vector<std::string> saleRows(const till::ABERTO& sale) {
    std::vector<std::string> rows = sale.openSale.lines();
    for (auto& r : rows) {
        const till::SaleItem* item = sale.openSale.item(itemNumberOf(r));
        if (item && item->removed && plat::Mid(r, 43, 4) != kRemovedMark)
            r = plat::Left(r, 42) + kRemovedMark + plat::Mid(r, 47);
    }
    return rows;
}

Amount approximateTaxOf(const till::ABERTO& sale) { return sale.openSale.approximateTaxes(); }

// For example, number 1234 gives C:\Q7NFCE\CUPOM\001234.TXT.
std::string archiveCopyOf(int64_t number) {
    return std::string(kReceiptArchiveFolder) + plat::Format(number, "000000") + ".TXT";
}

// The name uses the two-digit month and then the four-digit year of the day given.
std::string monthlyLog(const plat::DateTime& day) {
    return "c:\\varelo\\dados\\log_" + plat::Format(day, "MM") + "_" + plat::Format(day, "yyyy") + ".txt";
}

// The order is the monthly log, the agent file check with its messages on the status line, the Bak
// reprint copy of the X staging file, the archive copy, the pause, and then the question. An ask
// setting of "N" or "" prints without asking; a No answer leaves the document unprinted.
void fileAndHandOver(till::Context& ctx, till::ABERTO& sale, int64_t number) {
    const ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    (void)plat::files::appendLines(monthlyLog(ctx.clock.now()), saleRows(sale));  // the monthly listing is advice only; a failure is in the problems log
    checar_arquivo_autocom(ctx, notice);
    copyToReprintCopy(ctx, Staging::X, ReprintCopy::Bak);
    (void)plat::files::makeFolders(kReceiptArchiveFolder);  // the copy below reports a missing folder
    (void)plat::files::copy(stagingFile(ctx, Staging::X), archiveCopyOf(number));  // the archive copy serves reprints only; a failure is in the problems log
    exchangeWait(ctx, kArchivePauseMs);
    const std::string ask = ctx.SETUP1.text(S1::ASK_TO_PRINT);
    if (ask == "N" || ask.empty()) {
        handOverReprintCopy(ctx, ReprintCopy::Bak);
        return;
    }
    if (ctx.SETUP2.is(S2::CUSTOMER_PROMPTS)) till::playVoicePrompt(ctx, kPrintQuestionPrompt);
    const auto defaultButton = printQuestionDefault(ctx) == "N" ? ui::DefaultButton::Second : ui::DefaultButton::First;
    if (ctx.ui.msgBox(kPrintQuestion, kPrintQuestionTitle, ui::Buttons::YesNo, ui::Icon::Question, defaultButton) ==
        ui::Answer::Yes)
        handOverReprintCopy(ctx, ReprintCopy::Bak);
}

namespace {

// AGUARDE stays on the status line while the agent file is checked and the context is filled from
// SETUP0, SETUP1 and SETUP2 and the note's XML.
DanfePrinted printDanfe(till::Context& ctx, till::ABERTO& sale, DanfeNote note) {
    sale.CUPOM_STATUS = till::cupom::LIVRE;
    const ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    sale.setLetreiro(till::status_text::AGUARDE);
    checar_arquivo_autocom(ctx, notice);
    DanfeContext c;
    c.rows = saleRows(sale);
    c.width = danfeWidth(ctx.SETUP2.text(S2::PRINTER_MODE_ANY_CASE));
    c.stateRegistration = ctx.SETUP0.text(till::S0::STATE_REGISTRATION);
    c.street = ctx.SETUP0.text(till::S0::STREET_AND_NUMBER);
    c.district = ctx.SETUP0.text(till::S0::DISTRICT);
    c.city = ctx.SETUP0.text(till::S0::CITY);
    c.state = ctx.SETUP0.text(till::S0::STATE);
    c.tillNumber = plat::Format(ctx.SETUP2.integer(S2::TILL_NUMBER), "000");
    c.now = plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss");
    // Label5's text becomes the screen note only when the switch is on; otherwise it stays "".
    if (ctx.SETUP1.is(S1::DANFE_SCREEN_NOTE)) c.screenNote = sale.label("Label5").text();
    const DanfeXml xml = readDanfeXml(note.xmlPath);
    c.accessKey = xml.accessKey;
    c.qrText = xml.qrText;
    composePrintFile(ctx, Staging::X, danfeLines(note, c));
    fileAndHandOver(ctx, sale, note.number);
    // The card vouchers run only after the DANFE has been handed over.
    till::SaleScreenCalls::run(sale.calls.printCardVouchers);
    sale.CUPOM_STATUS = till::cupom::LIVRE;
    // Returns the archive path and the tax line for the receipt texts.
    return {archiveCopyOf(note.number),
            approximateTaxLine(ctx.SETUP1.text(S1::VALUE_PREFIX), note.taxTotal, note.saleTotal)};
}

}  // namespace

DanfePrinted na_marra_2(till::Context& ctx, till::ABERTO& sale, DanfeNote note) {
    note.customerAccount = false;
    return printDanfe(ctx, sale, std::move(note));
}

DanfePrinted na_marra_3(till::Context& ctx, till::ABERTO& sale, DanfeNote note) {
    note.customerAccount = true;
    return printDanfe(ctx, sale, std::move(note));
}

}  // namespace fiscal
