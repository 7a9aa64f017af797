// The text rendering of a print file for people.
#include "print_render/lib/print_render.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

// Plain text is centred on `columns` (20) and condensed text on `condensedColumns` (30), with the
// left padding rounded down: "**LOJA**" has 8 chars and gets 6 spaces, and "fim" gets 8 spaces.
TEST(PrintRender, TagsAreAppliedAndNotPrinted) {
    tools::RenderOptions o;
    o.columns = 20;
    o.condensedColumns = 30;
    o.feedLines = 2;
    const std::vector<std::string> file = {
        "</zera><n></ce>LOJA",                    // bold, centred on 20
        "<c></ce>CNPJ 1",                         // condensed: centred on 30
        "</ZERA>plain <b>text",                   // unknown tags stay
        "  ",                                     // a blank line stays
        "</CE><QRCODE>http://q?p=1</qrCode>",     // a marked block, centred
        "</pular_linhas>",
        "</ce></corte_total> ",
        "<cE>fim",
    };
    // The cut line is padded to 20 chars with the odd dash on the right (6 + " CORTE " + 7), and
    // `feedLines` of 2 gives the two empty lines.
    const std::vector<std::string> expected = {
        "      **LOJA**",
        "            CNPJ 1",
        "plain <b>text",
        "",
        "     [QR CODE]",
        "    http://q?p=1",
        "     [/QR CODE]",
        "",
        "",
        "------ CORTE -------",
        "        fim",
    };
    // Tags match in any case (</ZERA>, <cE>, </qrCode>), and both the opening <cE> and the closing
    // </ce> centre their line.
    EXPECT_EQ(tools::renderPrintFile(file, o), expected);
}

TEST(PrintRender, DrawerAndTextAroundBlocks) {
    EXPECT_EQ(tools::renderPrintFile({"</gaveta>"}), std::vector<std::string>{"[GAVETA ABERTA]"});
    tools::RenderOptions o;
    o.columns = 10;
    // At 10 columns the cut line is "- CORTE --", and the text before and after the tag becomes
    // separate lines.
    EXPECT_EQ(tools::renderPrintFile({"antes</corte_total>depois"}, o),
              (std::vector<std::string>{"antes", "- CORTE --", "depois"}));
    // A QR code left open ends with its line; a text wider than the line is not cut.
    EXPECT_EQ(tools::renderPrintFile({"<qrcode>abc", "</ce>uma linha bem mais larga"}, o),
              (std::vector<std::string>{"[QR CODE]", "abc", "[/QR CODE]", "uma linha bem mais larga"}));
}

}  // namespace

namespace {

TEST(PrintRender, TheAgentReadsEachQrCodeAsAPhoneWould) {
    const std::string key = "22210623636541000297650010005839601005839610";
    std::string broken = key;
    broken.back() = '1';
    const std::string address = "https://www.nfce.fazenda.sp.gov.br/qrcode?p=";
    const std::pair<std::string, bool> cases[] = {
        {address + key + "|2|1|1|ABC", true},
        {address + key, true},
        {"<![CDATA[" + address + key + "|2|1|1|ABC]]>", false},
        {address + key + "|2|1|1|ABC]]", false},
        {address + broken + "|2|1|1|ABC", false},
        {address + key.substr(0, 43), false},
        {"www.nfce.fazenda.sp.gov.br/qrcode?p=" + key, false},
        {"", false},
    };
    // With `checkQr` set, the renderer tests each QR text and marks a failing one "[QR CODE
    // INVÁLIDO]".
    tools::RenderOptions checking;
    checking.checkQr = true;
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(tools::qrTextValid(text), valid) << text;
        const auto rendered = tools::renderPrintFile({"<qrcode>" + text + "</qrcode>"}, checking);
        // Stops this case before `front()` is called on an empty result.
        ASSERT_FALSE(rendered.empty());
        // The marker line is centred, so it is trimmed before the comparison.
        EXPECT_EQ(plat::Trim(rendered.front()), valid ? "[QR CODE]" : "[QR CODE INVÁLIDO]") << text;
    }
}

}  // namespace
