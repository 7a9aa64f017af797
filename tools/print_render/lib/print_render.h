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
};

std::vector<std::string> renderPrintFile(const std::vector<std::string>& lines, const RenderOptions& options = {});

}  // namespace tools
