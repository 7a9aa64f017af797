/*
 * Lays out the lines of X and Z readings, the direct-print reading and the blank customer form as
 * text with the printer's tags. readingLines takes its widths, prefixes, rules and labels from
 * styleOf. It picks one of two headers, then writes the same sequence of figures and rules for
 * every layout, with tenders either as a full list or as positive modality rows.
 * directReadingLines uses a fixed 48-column layout. All of them only return lines, and printing
 * them is left to the caller.
 */
#include "journal/reading_layouts.h"

#include <array>

#include "platform/text.h"

namespace till::journal {

using plat::Amount;
using plat::PadLeft;
using plat::PadRight;
using plat::Repeat;

namespace {

// Right-aligned in 10 characters; a longer figure is printed whole, never cut.
std::string figure(const std::string& text) { return plat::Len(text) >= 10 ? text : PadLeft(text, 10); }
// Amounts print as "0.00" and counts as four zero-padded digits (7 becomes "0007"), each
// right-aligned in 10 columns.
std::string money(Amount v) { return figure(plat::Format(v, "0.00")); }
std::string count(int64_t n) { return figure(plat::Format(n, "0000")); }
std::string stars(int n) { return Repeat(n, "*"); }
std::string dashes(int n) { return Repeat(n, "-"); }

// What tells the 58 mm layouts and the modality layouts from the classic one.
struct Style {
    bool narrow;      // 58 mm
    bool modalities;  // tenders are the grid's rows
    // Put before every label and value line: five spaces in most layouts, one in Pos58.
    std::string valuePrefix;
    // Column width the label is padded to before its figure.
    int labelWidth;
    int rowWidth;     // width of a modality row's label
    std::string rule;
    // Pos58 has its own mixed-case label set. Modalities58 uses the upper-case wide labels.
    std::array<const char*, 5> labels;  // gross, cancelled, net, withdrawals, supplies
};

// The two 58 mm layouts share the 40-dash rule and the 16-column labels. Modalities58 alone widens
// its modality rows to 18 and keeps the five-space prefix.
Style styleOf(ReadingLayout layout) {
    constexpr std::array<const char*, 5> kWide = {"VENDA BRUTA", "Cancelados", "VENDA LIQUIDA", "Sangria",
                                                  "Suprimento"};
    constexpr std::array<const char*, 5> kPos58 = {"Venda Bruta", "Cancelados", "Venda Liquida", "Sangria",
                                                   "Suprimento"};
    const std::string wideRule = "<c>     " + dashes(53);
    const std::string narrowRule = "<c></ce>" + dashes(40);
    switch (layout) {
    case ReadingLayout::Classic: return {false, false, "</zera>     ", 28, 28, wideRule, kWide};
    case ReadingLayout::Modalities: return {false, true, "</zera>     ", 28, 28, wideRule, kWide};
    case ReadingLayout::Pos58: return {true, false, "</zera> ", 16, 16, narrowRule, kPos58};
    case ReadingLayout::Modalities58: return {true, true, "</zera>     ", 16, 18, narrowRule, kWide};
    }
    // Reached only for a value outside the four layouts: it falls back to the classic style.
    return {false, false, "</zera>     ", 28, 28, wideRule, kWide};
}

// With the address, the store lines are printed. Without it (Modalities58), a "</zera>" line
// follows the first stars and the address block is left out.
void classicHeader(std::vector<std::string>& out, const ReadingHeader& h, bool withAddress) {
    out.push_back("   " + stars(40));
    if (!withAddress) out.push_back("</zera>");
    out.push_back("</ce>" + h.nameLine);
    out.push_back(stars(40));
    if (withAddress) {
        out.push_back("</CE>" + h.street);
        out.push_back("</ce>" + h.district);
        out.push_back("</ce>" + h.headerLine);
        out.push_back("</ce>" + h.cnpj);
    }
    out.push_back("</ce>" + h.dateLine);
    out.push_back("</ce>" + dashes(40));
    out.push_back("</ce>SEM EFEITO FISCAL");
    out.push_back("</ce>" + dashes(40));
}

void pos58Header(std::vector<std::string>& out, const ReadingHeader& h) {
    out.push_back("</zera>");
    out.push_back("</ce>" + h.nameLine);
    // The 58 mm header shows the current time (now) where the classic header shows dateLine.
    out.push_back("<c></ce>" + h.now);
    out.push_back("<c></ce>" + dashes(40));
    out.push_back("<c></ce>SEM EFEITO FISCAL");
    out.push_back("<c></ce>" + dashes(40));
}

}  // namespace

std::vector<std::string> readingLines(ReadingLayout layout, const ReadingHeader& h, const ReadingFigures& f) {
    const Style s = styleOf(layout);
    std::vector<std::string> out;
    // Only Pos58 gets the short header. Modalities58, though narrow, gets the classic header
    // without the address.
    if (layout == ReadingLayout::Pos58) pos58Header(out, h);
    else classicHeader(out, h, !s.narrow);

    const char letter = h.z ? 'Z' : 'X';
    auto value = [&](const std::string& label, int width, const std::string& figure) {
        out.push_back(s.valuePrefix + PadRight(label, width) + figure);
    };
    auto rule = [&] { out.push_back(s.rule); };
    if (s.narrow) {
        out.push_back(std::string("</ce>L E I T U R A    ") + letter);
        out.push_back("</ce>C A I X A  : " + h.till);
        rule();
        out.push_back("</zera>");
        out.push_back("</ce> Supervisor " + h.supervisor);
        out.push_back("</ce> Operador   " + h.operatorName);
        out.push_back("</ce> Clientes " + count(f.customers));
    } else {
        out.push_back(std::string("</zera>               L E I T U R A    ") + letter);
        out.push_back("</zera>                 C A I X A  : " + h.till);
        out.push_back("</ce>" + dashes(40));
        out.push_back("</zera>     Supervisor " + h.supervisor);
        out.push_back("</zera>     Operador   " + h.operatorName);
        // In the wide layouts the customer count goes through value, so it lines up with the money
        // figures below it.
        value("Clientes", 28, count(f.customers));
    }
    rule();
    // Gross is what was tendered plus what was cancelled, and net takes the cancelled part off
    // again. Tendered 100.00 with cancelled 5.00 prints gross 105.00, cancelled 5.00 and net
    // 100.00.
    const Amount gross = f.tendered() + f.cancelled;
    value(s.labels[0], s.labelWidth, money(gross));
    value(s.labels[1], s.labelWidth, money(f.cancelled));
    rule();
    value(s.labels[2], s.labelWidth, money(gross - f.cancelled));
    rule();
    value(s.labels[3], s.labelWidth, money(f.withdrawals));
    value(s.labels[4], s.labelWidth, money(f.supplies));
    rule();
    out.push_back(s.narrow ? "</ce>MEIOS DE PAGAMENTO" : "</zera>                  MEIOS DE PAGAMENTO");
    rule();
    // The classic layouts list every tender, even at 0.00. The modality layouts list only tenders
    // above zero, with the name trimmed and padded to rowWidth.
    for (const auto& [name, v] : f.tenders) {
        if (!s.modalities) value(name, s.labelWidth, money(v));
        else if (v > Amount()) value(plat::Trim(name), s.rowWidth, money(v));
    }
    // Only the non-modality layouts get this extra rule after the tender list.
    if (!s.modalities) out.push_back(s.narrow ? s.rule : "<c>" + dashes(40));
    rule();
    out.push_back(s.narrow ? "<c></ce>SEM EFEITO FISCAL" : "</zera>                  SEM EFEITO FISCAL");
    // Blank "<c>" lines to feed the paper past the tear-off after the last printed line.
    for (int i = 0; i < h.feedLines; ++i) out.push_back("<c>");
    return out;
}

std::string directStoreLine(const std::string& text) {
    const long n = plat::Len(text);
    // Centres a line of 21 to 40 characters on 40 columns: 30 characters get 20 - 15 = 5 leading
    // spaces. Shorter and longer lines are left as they are.
    if (n >= 21 && n <= 40) return plat::Space(20 - n / 2) + text;
    return text;
}

std::vector<std::string> directReadingLines(const DirectReadingHeader& h, const ReadingFigures& f) {
    std::vector<std::string> out;
    const std::string line = dashes(48);
    out.push_back(stars(48));
    // Empty store lines are skipped, so the header has no gaps.
    for (const auto& s : h.storeLines)
        if (!s.empty()) out.push_back(s);
    out.push_back(h.now);
    out.push_back(line);
    out.push_back(std::string("             L E I T U R A    ") + (h.z ? 'Z' : 'X'));
    out.push_back(line);
    out.push_back(plat::Space(10) + "Formas de Pagamento");
    out.push_back(line);
    auto value = [&](const char* label, const std::string& figure) {
        out.push_back(plat::Space(10) + PadRight(label, 28) + figure);
    };
    for (const auto& [name, v] : f.tenders) value(name.c_str(), money(v));
    out.push_back(line);
    value("Cancelados", money(f.cancelled));
    out.push_back(line);
    // Unlike readingLines, this total is just the tendered amount, without the cancellations
    // added.
    value("Total Geral", money(f.tendered()));
    out.push_back(line);
    value("Sangria", money(f.withdrawals));
    value("Suprimento", money(f.supplies));
    value("Clientes", count(f.customers));
    out.push_back(line);
    out.push_back(plat::Space(10) + "SEM EFEITO FISCAL");
    // Plain empty lines stand in for the feed here.
    for (int i = 0; i < h.lineFeeds; ++i) out.push_back("");
    return out;
}

std::vector<std::string> customerFormLines(const CustomerForm& c) {
    const int w = c.width;
    // The spacer printed after each form row: w - 15 spaces.
    const std::string gap = plat::Space(w - 15);
    std::vector<std::string> out = {
        "</zera><n>",
        "</ce>" + c.legalName,
        "<c></ce>" + Repeat(w, "="),
        "</zera><n></ce>CAIXA:" + c.till + " Operador(a): " + c.operatorName + " " + c.today,
        "<c></ce>" + dashes(w),
        "</zera><n></ce>CADASTRO CLIENTE +",
        "<c></ce>" + dashes(w),
        plat::Space(40),
    };
    auto under = [](int n) { return Repeat(n, "_"); };
    const std::string fields[] = {
        "</zera><n>NOME:" + under(41),
        under(47),
        "CPF/CNPJ:" + under(38),
        "ENDERECO, N.:" + under(34),
        under(47),
        "BAIRRO:" + under(40),
        "CEP:" + under(18) + "FONE:" + under(20),
        "EMAIL:" + under(41),
        under(47),
        "DATA NASCIMENTO:" + under(31),
        "QUER PROMOCOES POR EMAIL/WHATSAPP S/N:" + under(9),
    };
    // Each labelled or blank row is followed by the spacer line, which leaves room to write
    // between the underscore rows.
    for (const auto& field : fields) {
        out.push_back(field);
        out.push_back(gap);
    }
    out.push_back("PREENCHA E ENTREGUE A UM DOS CAIXAS, OBRIGADO.");
    out.push_back("<c></ce>" + dashes(w));
    out.push_back(plat::Space(100));
    return out;
}

}  // namespace till::journal
