#pragma once
// The ACBr PosPrinter tags the till writes into print files. The printing agent translates them
// (the monitor settings carry TraduzirTags = 1) and treats the case variants alike.
#include <string>
#include <string_view>

namespace fiscal::tag {

inline constexpr const char* ZERA = "</zera>";            // every format back to the default
inline constexpr const char* ZERA_UPPER = "</ZERA>";
inline constexpr const char* CE = "</ce>";                // centre the line
inline constexpr const char* CE_MIXED = "</cE>";
inline constexpr const char* CE_UPPER = "</CE>";
inline constexpr const char* CE_OPEN = "<ce>";            // the X/Z and cash-movement reports' form
inline constexpr const char* CE_OPEN_MIXED = "<cE>";
inline constexpr const char* C = "<c>";                   // condensed font
inline constexpr const char* N = "<n>";                   // bold on
inline constexpr const char* CORTE_TOTAL = "</corte_total>";  // full paper cut
inline constexpr const char* CORTE_TOTAL_UPPER = "</CORTE_TOTAL>";
inline constexpr const char* PULAR_LINHAS = "</pular_linhas>";  // feed the configured blank lines
inline constexpr const char* GAVETA = "</gaveta>";        // open the cash drawer (a file of its own)
inline constexpr const char* QRCODE_OPEN = "<qrcode>";    // the enclosed text as a QR code
inline constexpr const char* QRCODE_CLOSE = "</qrcode>";

// Combined prefixes in use.
inline constexpr const char* C_CE = "<c></ce>";           // condensed and centred: the usual DANFE line
inline constexpr const char* ZERA_N = "</zera><n>";
inline constexpr const char* ZERA_N_CE = "</zera><n></ce>";
inline constexpr const char* ZERA_N_C_CE = "</zera><n><c></ce>";
inline constexpr const char* ZERA_UPPER_CE = "</ZERA></ce>";
inline constexpr const char* CE_CORTE_TOTAL = "</ce></corte_total> ";  // centre, then cut

// The line of a QR code: "</ce><qrcode>" + text + "</qrcode>".
inline std::string qrLine(std::string_view text) {
    return std::string(CE) + QRCODE_OPEN + std::string(text) + QRCODE_CLOSE;
}

}  // namespace fiscal::tag
