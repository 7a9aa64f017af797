// The texts of a receipt's end and of a non-fiscal receipt's header.
#include "payment/receipt_text.h"

#include "platform/text.h"

namespace till::receipt {

using plat::Amount;
using plat::Format;
using plat::PadLeft;
using plat::PadRight;

namespace {
std::string money(Amount a) { return Format(a, "0.00"); }
}  // namespace

// The amount is padded to 40 minus the label's length, so with a 25-character label such as the
// TOTAL one it fills 15 columns and ends at column 40. A label of 40 characters or more still gets
// a width of 1.
std::string screenLine(const std::string& label, Amount amount) {
    const long width = 40 - plat::Len(label);
    return label + PadLeft(money(amount), width > 0 ? width : 1);
}

// Indices 0 to 3 are named; 4 and any other value fall to cash.
std::string fixedTenderLabel(int tender, const std::string& otherName) {
    switch (tender) {
        case 0: return "                  CARTAO:";
        case 1: return "                  CHEQUE:";
        case 2: return "                  TICKET:";
        case 3: {
            const std::string name = plat::Trim(otherName);
            // Any other trimmed name, an empty one included, gives the "VALE DEVOLUCAO" label.
            return name == "05" || name == "OUTROS" ? "                  OUTROS:" : "          VALE DEVOLUCAO:";
        }
        default: return "                DINHEIRO:";
    }
}

// The order is: rule, total, the tenders in the order given, then the received total, change,
// discount and club lines, each only when it applies, and a footer between single rules.
std::vector<std::string> screenClosingLines(const ScreenClosing& c) {
    std::vector<std::string> lines = {kDoubleRule, screenLine("                   TOTAL:", c.total)};
    for (const auto& t : c.tenders) lines.push_back(screenLine(t.label, t.amount));
    if (c.showReceived) lines.push_back(screenLine("          TOTAL RECEBIDO:", c.received));
    if (c.change > Amount{}) lines.push_back(screenLine("                   TROCO:", c.change));
    // The discount and club lines use a 30-column label and a 10-column amount, also ending at
    // column 40.
    if (c.discount > Amount{}) lines.push_back("         VOCE ECONOMIZOU:     " + PadLeft(money(c.discount), 10));
    if (c.clubSaving > Amount{}) {
        lines.push_back("   CLIENTE+ ECONOMIZARIA:     " + PadLeft(money(c.clubSaving), 10));
        lines.push_back("   *************************************");
        lines.push_back("   SEJA CLIENTE+ GRATIS E GANHE DESCONTO");
    }
    lines.push_back(kDoubleRule);
    lines.push_back("   ");
    lines.push_back("   " + c.closingMessage);
    lines.push_back(kSingleRule);
    // The till number is read as an integer and shown in two digits, so "7" prints as "07".
    lines.push_back("   " + Format(plat::ValInt(c.tillNumber), "00") + "  CX:" + c.now + "        FC:" + c.operatorCode);
    lines.push_back(kSingleRule);
    return lines;
}

// The subtotal is rebuilt as total plus discount. Total 90.00 with discount 10.00 prints SUBTOTAL
// 100.00, DESCONTO 10.00 and TOTAL 90.00, each 40 columns wide.
std::vector<std::string> totalsBlock(Amount total, Amount discount, bool notFiscalBanner) {
    std::vector<std::string> lines;
    if (notFiscalBanner) lines.push_back(kNotFiscal);
    lines.push_back(std::string(41, '='));
    lines.push_back("SUBTOTAL:                    " + PadLeft(money(total + discount), 11));
    if (discount > Amount{}) lines.push_back("DESCONTO:                    " + PadLeft(money(discount), 11));
    lines.push_back("TOTAL:                        " + PadLeft(money(total), 10));
    return lines;
}

// 24 plus 16 columns make the 40-column printed line.
std::string paymentLine(const std::string& name, Amount amount) {
    return PadRight(name, 24) + PadLeft(money(amount), 16);
}

std::string changeLine(Amount change) { return paymentLine("TROCO:    ", change); }

std::vector<std::string> nonFiscalEnd(const std::string& valuePrefix, Amount taxes, Amount total,
                                      const std::string& finalMessage, int feedLines) {
    Amount percent{};
    // A total of zero or less leaves the percentage at 0 instead of dividing by it. Taxes 3.50 on
    // a total of 25.00 give 14.00%.
    if (total > Amount{}) percent = Amount::fromDouble(taxes.toDouble() * 100.0 / total.toDouble());
    std::vector<std::string> lines = {valuePrefix + "Val.Aprox.Tributos " + money(taxes) + "(" + money(percent) + "%)Fonte:IBPT"};
    if (!plat::Trim(finalMessage).empty()) lines.push_back(finalMessage);
    // A zero or negative feedLines adds no blank lines.
    for (int i = 0; i < feedLines; ++i) lines.emplace_back();
    return lines;
}

std::string centred(const std::string& text, int width) {
    const std::string t = plat::Trim(text);
    // Integer halving: "ABC" in 40 columns gets 18 leading spaces. Nothing is added on the right,
    // and text of width or more comes back trimmed and unpadded.
    const long pad = (width - plat::Len(t)) / 2;
    return pad > 0 ? plat::Space(pad) + t : t;
}

std::vector<std::string> headerLines(const Header& h) {
    std::vector<std::string> lines;
    // Empty fields are skipped, so the rows of this header shift with what the store filled in.
    for (const auto* text : {&h.storeName, &h.address, &h.district, &h.phone, &h.cnpj, &h.stateRegistration})
        if (!plat::Trim(*text).empty()) lines.push_back(centred(*text));
    if (h.notFiscalBanner) lines.push_back(kNotFiscal);
    lines.push_back(centred("  COO:" + Format(h.coupon, "000000")));
    return lines;
}

namespace {
// A header row: centred, and never starting with a letter, so that no store name can pass for
// the "FIM" line that ends the item rows in TEMP.TXT.
std::string headerRow(const std::string& text) {
    // A blank field still yields a row, so the row positions that the DANFE relies on stay fixed.
    if (plat::Trim(text).empty()) return "   ";
    const std::string row = centred(text);
    // A centred row starts with a letter only when the text is 39 or 40 characters long, since its
    // pad is then 0. One space is then put in front.
    return row[0] == ' ' ? row : " " + row;
}
}  // namespace

std::vector<std::string> screenHeaderLines(const ScreenHeader& h) {
    std::string cityAndState = plat::Trim(h.city);
    // " - " is inserted only when both city and state are present; either one alone is shown bare.
    if (!plat::Trim(h.state).empty()) cityAndState += (cityAndState.empty() ? "" : " - ") + plat::Trim(h.state);
    // Row 4 holds the postcode from its 17th character, where the non-fiscal voucher takes it.
    std::vector<std::string> lines = {kDoubleRule,
                                      headerRow(h.legalName),
                                      headerRow(h.streetAndNumber),
                                      headerRow(h.district),
                                      plat::PadLeft("CEP: ", 16) + plat::Trim(h.cep),
                                      headerRow(cityAndState),
                                      headerRow(h.phone),
                                      headerRow(h.saleStart)};
    // The optional row comes before CNPJ, which moves CNPJ from row 8 to row 9 and the header's
    // end from 11 to 12 rows, as headerCnpjRow and headerRows expect.
    if (!plat::Trim(h.customerDocument).empty())
        lines.push_back(headerRow("CPF/CNPJ CONSUMIDOR: " + plat::Trim(h.customerDocument)));
    lines.push_back(headerRow("CNPJ: " + plat::Trim(h.cnpj)));
    lines.push_back(headerRow("IE: " + plat::Trim(h.stateRegistration)));
    lines.push_back(headerRow("  COO:" + Format(h.coupon, "000000")));
    return lines;
}

}  // namespace till::receipt
