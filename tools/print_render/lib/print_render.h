#pragma once
// A print file (ACBr PosPrinter tags, see fiscal/pos_tags.h) rendered as plain text for people:
// what the receipt printer would put on paper. The tags of a line apply to that line, and any
// case of a tag is the same tag:
//   </ce> </cE> </CE> <ce> <cE>   the line is centred
//   <c>                           condensed font: centred on the wider condensed line
//   <n>                           bold: the text is shown between "**"
//   </zera>                       back to normal font, left-aligned, not bold
//   </corte_total>                a cut line "- - - CORTE - - -"
//   </pular_linhas>               feedLines blank lines
//   </gaveta>                     the line "[GAVETA ABERTA]"
//   <qrcode>TEXT</qrcode>         a marked block: "[QR CODE]", TEXT, "[/QR CODE]"
// Other text between angle brackets is printed as it stands.
#include <string>
#include <vector>

namespace tools {

struct RenderOptions {
    int columns = 48;            // Colunas of the monitor settings
    int condensedColumns = 64;   // with <c>
    int feedLines = 3;           // </pular_linhas>
    // Read each QR code as a phone would: a consultation address ("http://" or "https://") whose
    // "p=" parameter starts with a 44-digit access key of valid check digit. Anything else (CDATA
    // markers, "]]", a broken key) is marked "[QR CODE INVÁLIDO]". The printing agent checks.
    bool checkQr = false;
};

// The QR text is one a phone reads as an NFC-e consultation.
bool qrTextValid(const std::string& text);

std::vector<std::string> renderPrintFile(const std::vector<std::string>& lines, const RenderOptions& options = {});

}  // namespace tools
