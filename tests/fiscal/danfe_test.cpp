// The DANFE's lines: widths, the header the sale was opened with, the body rules, the tax line,
// contingency, the consumer block and the customer-account variant.
#include "procedures/danfe.h"

#include <algorithm>

#include "payment/receipt_text.h"
#include "platform/text.h"
#include "sale/item_lines.h"
#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

using plat::Amount;

// A 44-digit access key; the XML tests treat its last digit as a check digit.
const std::string kKey = "22210623636541000297650010005839601005839610";

// Builds the rows a sale holds on screen: the header from screenHeaderLines, then the body, then
// five closing rows the DANFE must skip. customerDocument adds or leaves out the customer row in
// the header, which shifts every row below it.
std::vector<std::string> rowsOf(const std::string& customerDocument, std::vector<std::string> body) {
    till::receipt::ScreenHeader h;
    h.legalName = "Mercado São José";
    h.streetAndNumber = "RUA A, 1";
    h.district = "CENTRO";
    h.cep = "01000-000";
    h.city = "SÃO PAULO";
    h.state = "SP";
    h.saleStart = "04/03/2026 10:00:00";
    h.customerDocument = customerDocument;
    h.cnpj = "45.789.312/0001-64";
    h.stateRegistration = "147.258.361.017";
    h.coupon = 12;
    auto rows = till::receipt::screenHeaderLines(h);
    rows.insert(rows.end(), body.begin(), body.end());
    for (int i = 0; i < 5; ++i) rows.push_back("END " + std::to_string(i));  // the closing rows, not printed
    return rows;
}

// Item and quantity lines come from the same helpers the sale uses, so the expected DANFE rows
// follow any change to those helpers.
const std::string kItem = till::itemLine(1, "7891910588138", "ARROZ BRANCO TIPO 1 ", "07", *Amount::parse("1.20"));
const std::string kQuantity =
    till::quantityLineWithPackage(*Amount::parse("1"), *Amount::parse("27.90"), *Amount::parse("27.90"), *Amount::parse("1"));
// The 41-character rule closes the body; the DANFE prints it at the full 60 characters.
const std::vector<std::string> kBody = {kItem, kQuantity, "   SUBTOTAL                 27.90", std::string(41, '=')};

// Everything the DANFE needs besides the rows. width defaults to 60, and the QR text is built from
// the same key so that the checks can find both.
fiscal::DanfeContext contextFor(std::vector<std::string> rows, int width = 60) {
    fiscal::DanfeContext c;
    c.rows = std::move(rows);
    c.width = width;
    c.stateRegistration = "147.258.361.017";
    c.street = "RUA A, 1";
    c.district = "CENTRO";
    c.city = "SÃO PAULO";
    c.state = "SP";
    c.tillNumber = "001";
    c.now = "04/03/2026 10:00:05";
    c.accessKey = kKey;
    c.qrText = "https://qr?p=" + kKey;
    return c;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each mode maps to a DANFE width and a voucher width. "SPE" and "SXW" show the two can differ,
// and a plain or empty mode gives 60 for both.
TEST(DanfeLines, Widths) {
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"SD", {55, 55}}, {"SEL", {60, 60}}, {"SPE", {60, 55}}, {"SXW", {55, 60}}, {"S", {60, 60}}, {"", {60, 60}},
    };
    for (const auto& [mode, widths] : cases) {
        EXPECT_EQ(fiscal::danfeWidth(mode), widths.first) << mode;
        EXPECT_EQ(fiscal::voucherWidth(mode), widths.second) << mode;
    }
}

TEST(DanfeLines, TaxTexts) {
    // 1.20 / 27.90 = 0.043, shown as 4.3% with one decimal.
    EXPECT_EQ(fiscal::taxPercentText(*Amount::parse("1.20"), *Amount::parse("27.90")),
              "(Lei Federal 12.741/2012) R$ 1.20 (4.3%) IBPT");
    // A zero sale total gives 0.0% rather than a division by zero.
    EXPECT_EQ(fiscal::taxPercentText(*Amount::parse("1.20"), Amount{}), "(Lei Federal 12.741/2012) R$ 1.20 (0.0%) IBPT");
    // The prefix is put in front as given, with no space after it.
    EXPECT_EQ(fiscal::approximateTaxLine("R$", *Amount::parse("1.20"), *Amount::parse("27.90")),
              "R$Val.Aprox.Tributos 1.20(4.3%)Fonte:IBPT");
}

TEST(DanfeLines, AnAuthorisedSaleAtWidth60) {
    fiscal::DanfeNote note{.number = 583960, .series = "1", .taxTotal = *Amount::parse("1.20"),
                   .saleTotal = *Amount::parse("27.90")};
    const auto lines = fiscal::danfeLines(note, contextFor(rowsOf("", kBody)));
    // At width 60 every rule line is 60 dashes.
    const std::string rule = "<c></ce>" + std::string(60, '-');
    // "Mercado São José" prints in upper case without accents. The item row is cut to 60 columns,
    // and the quantity row is its first 40 characters trimmed and right-aligned in 60. The five
    // END rows are left out, five two-space lines end the DANFE, and the note number prints
    // zero-padded to seven digits.
    const std::vector<std::string> expected = {
        "<c></ce>MERCADO SAO JOSE",
        "<c></ce>CNPJ: 45.789.312/0001-64 IE-147.258.361.017",
        "<c></ce>RUA A, 1-CENTRO-SAO PAULO-SP",
        rule,
        "<c></ce>DOCUMENTO AUXILIAR DA NOTA FISCAL CONSUMIDOR ELETRONICA",
        "<c></ce>Nao permite aproveitamento de credito de ICMS",
        "<c></ce>N.ITEM COD.EAN   DESCRICAO           QT. x UN.     TOTAL",
        rule,
        "<c>" + plat::Left(kItem, 60),
        "<c>" + plat::PadLeft(plat::Trim(plat::Left(kQuantity, 40)), 60),
        "<c>" + plat::PadLeft("SUBTOTAL                 27.90", 60),
        std::string(60, '='),
        "</ce>Informacoes dos Tributos Totais Incidentes",
        "</ce>(Lei Federal 12.741/2012) R$ 1.20 (4.3%) IBPT",
        "<c></ce>N:0583960 Serie: 1 Emissao:04/03/2026 10:00:05",
        "<c></ce>VIA CONSUMIDOR",
        "<c></ce>Consulte pela chave de acesso em: ",
        std::string("</ce> ") + fiscal::kConsultationAddress,
        "</ce>CHAVE DE ACESSO",
        "<c></ce>2221 0623 6365 4100 0297 6500 1000 5839 6010 0583 9610",
        rule,
        "<c></ce>CONSUMIDOR NAO IDENTIFICADO",
        "<c></ce>Consulta via leitor de QR Code",
        "</ce><qrcode>https://qr?p=" + kKey + "</qrcode>",
        "  ", "  ", "  ", "  ", "  ",
    };
    // The whole list is compared, so any extra, missing or reordered line fails.
    EXPECT_EQ(lines, expected);
}

TEST(DanfeLines, Variants) {
    fiscal::DanfeNote base{.number = 7, .series = "1", .taxTotal = *Amount::parse("1.20"), .saleTotal = *Amount::parse("27.90")};
    // Contingency: the mark, the 24-hour text, no QR reader line.
    auto contingency = base;
    contingency.contingency = true;
    // At width 55 the rule shrinks to 55 dashes.
    auto lines = fiscal::danfeLines(contingency, contextFor(rowsOf("", kBody), 55));
    EXPECT_TRUE(has(lines, "<c></ce>EMITIDA EM CONTINGENCIA"));
    EXPECT_TRUE(has(lines, "<c></ce>Consulte pela chave de acesso após 24 hs. em: "));
    EXPECT_FALSE(has(lines, "<c></ce>Consulta via leitor de QR Code"));
    EXPECT_TRUE(has(lines, "<c></ce>" + std::string(55, '-')));

    // A sale opened with the customer's document: the CNPJ row and the first item one row on,
    // whether or not the identification is still set when the DANFE prints.
    for (const std::string document : {"", "123.456.789-09"}) {
        auto identified = base;
        identified.consumerDocument = document;
        // Both runs use a header with the customer row; the note's own consumerDocument decides
        // only whether the CNPJ/CPF line appears.
        lines = fiscal::danfeLines(identified, contextFor(rowsOf("123.456.789-09", kBody)));
        EXPECT_EQ(lines[1], "<c></ce>CNPJ: 45.789.312/0001-64 IE-147.258.361.017");
        // Index 8 shows the item row keeps its place even though the header holds one more row.
        EXPECT_EQ(lines[8], "<c>" + plat::Left(kItem, 60));
        EXPECT_EQ(has(lines, "<c></ce>CNPJ/CPF: 123.456.789-09"), !document.empty());
        EXPECT_FALSE(has(lines, "<c></ce>CLIENTE: "));
    }

    // The customer-account DANFE: a rule before the column header, the club rows, the CLIENTE line
    // always; on a header without the customer row its rows are found the same way.
    auto account = base;
    account.customerAccount = true;
    account.consumerDocument = "123.456.789-09";
    account.address = "RUA B, 2";
    auto body = kBody;
    // The club line goes after the quantity line, inside the body.
    body.insert(body.begin() + 2, till::clubLine("1", *Amount::parse("25.90"), *Amount::parse("25.90")));
    lines = fiscal::danfeLines(account, contextFor(rowsOf("", body)));
    EXPECT_EQ(lines[1], "<c></ce>CNPJ: 45.789.312/0001-64 IE-147.258.361.017");
    // Index 6 is the extra rule before the column header, which moves the item to index 9.
    EXPECT_EQ(lines[6], "<c></ce>" + std::string(60, '-'));
    EXPECT_EQ(lines[9], "<c>" + plat::Left(kItem, 60));
    // The club row is right-aligned to 60 columns, like the quantity row.
    EXPECT_TRUE(has(lines, "<c>" + plat::PadLeft("COM DESCONTO+            1 X 25.90    " + std::string(6, ' ') + "     25.90", 60)));
    EXPECT_TRUE(has(lines, "<c></ce>CLIENTE: "));
    EXPECT_TRUE(has(lines, "<c></ce>ENDERECO: RUA B, 2"));

    // No XML: the key and QR lines stay empty.
    auto c = contextFor(rowsOf("", kBody));
    // With no access key or QR text the lines still print empty: a bare "<c></ce>" for the key and
    // empty qrcode tags.
    c.accessKey.clear();
    c.qrText.clear();
    lines = fiscal::danfeLines(base, c);
    EXPECT_TRUE(has(lines, "<c></ce>"));
    EXPECT_TRUE(has(lines, "</ce><qrcode></qrcode>"));
}

}  // namespace
}  // namespace fiscal_test
