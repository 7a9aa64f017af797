#pragma once
// The printer settings: an INI of the till's printing options and of the header of its
// non-fiscal receipts, kept in C:\VARELO\DADOS\IMPRESSORA.INI so that what the till writes there
// (number, series and time of the last non-fiscal receipt, the last cancelled receipt, the Z
// mark) survives a restart. The store may put its header lines and options in it. While the
// file is absent every key reads "" (no feed lines, no "not fiscal" line, no closing message,
// no header lines, an empty receipt number); the first write creates it.
//
// Read and write through the named settings below, never with a section or key typed again.
#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

#include "platform/ini.h"

namespace till {

inline constexpr const char* kPrinterSettingsFile = "C:\\VARELO\\DADOS\\IMPRESSORA.INI";

struct PrinterSetting {
    const char* section;
    const char* key;
};

namespace printer {
// Feed lines at the end of a voucher or report (SETUP2[46] above 0 takes its place).
inline constexpr PrinterSetting FEED_LINES{"PULAR_QUANTAS_LINHAS_NO_FINAL", "QUANTAS_LINHAS"};
// "S": non-fiscal receipts carry "** N A O   E   C U P O M   F I S C A L **".
inline constexpr PrinterSetting NOT_FISCAL_LINE{"COLOCA_NAO_E_CUPOM_FISCAL", "S_OU_N"};
// Closing message of a non-fiscal receipt.
inline constexpr PrinterSetting FINAL_MESSAGE{"MENSAGEM_FINAL", "MENSAGEM_FINAL"};
// Store header lines of non-fiscal receipts and of the direct-print X.
inline constexpr PrinterSetting STORE_NAME{"NOME_CLIENTE", "NOME"};
inline constexpr PrinterSetting ADDRESS{"ENDERECO", "ENDERECO"};
inline constexpr PrinterSetting DISTRICT{"BAIRRO", "BAIRRO"};
inline constexpr PrinterSetting PHONE{"TELEFONE", "TELEFONE"};
// "S" prints CNPJ; "S" prints STATE_REGISTRATION.
inline constexpr PrinterSetting PRINT_CNPJ{"CNPJ_CLIENTE", "IMPRIME_O_CNPJ"};
inline constexpr PrinterSetting CNPJ{"CNPJ_CLIENTE", "CNPJ"};
inline constexpr PrinterSetting PRINT_STATE_REGISTRATION{"INSCRICAO_ESTADUAL_CLIENTE", "IMPRIME_A_INSCRICAO"};
inline constexpr PrinterSetting STATE_REGISTRATION{"INSCRICAO_ESTADUAL_CLIENTE", "INSCRICAO_ESTADUAL"};
// Number, series and time of the last non-fiscal receipt (written by the receipt opening).
inline constexpr PrinterSetting RECEIPT_NUMBER{"COO", "CUPOM"};
inline constexpr PrinterSetting SERIES{"SERIE", "SERIE"};
inline constexpr PrinterSetting LAST_WRITE{"ULTIMA_GRAVACAO", "DATA"};
// Number of the last cancelled receipt.
inline constexpr PrinterSetting LAST_CANCELLED{"COO", "ULTIMO_CUPOM_CANCELADO"};
// "1" written by the Z reading.
inline constexpr PrinterSetting REDUCED{"REDUZIU", "REDUZIU_Z"};
// Read by the sale screen's activation and the receipt headers; nothing depends on them.
inline constexpr PrinterSetting COMPRESSED_FONT{"USAR_FONTE_COMPRIMIDA", "S_OU_N"};
inline constexpr PrinterSetting TOTAL_Z{"TOTAL_Z", "TOTAL_Z"};
}  // namespace printer

// The value of a setting, "" while the file, its section or its key is missing.
inline std::string readPrinterSetting(const PrinterSetting& s) {
    return plat::LER_INI(s.section, s.key, kPrinterSettingsFile);
}
// Writes a setting, creating the file, section and key as needed; false when it could not be
// written (the till goes on).
inline bool writePrinterSetting(const PrinterSetting& s, std::string_view value) {
    return plat::GRAVAR_INI(s.section, s.key, value, kPrinterSettingsFile);
}
// Several settings in one rewrite of the file.
inline bool writePrinterSettings(std::initializer_list<std::pair<PrinterSetting, std::string>> values) {
    plat::IniEdit ini(kPrinterSettingsFile);
    for (const auto& [setting, value] : values) ini.set(setting.section, setting.key, value);
    return ini.save();
}

}  // namespace till
