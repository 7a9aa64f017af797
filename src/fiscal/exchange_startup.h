#pragma once
// Start-up of the exchange with ACBrMonitorPLUS and the printing agent, in NFC-e mode (first
// letter of SETUP2[26] "S"). The sale screen calls prepareExchange when it loads and
// configureMonitor when it loads and whenever it is activated; startExchange runs both.
#include <string>

#include "core/context.h"

namespace fiscal {

inline constexpr const char* kNoMonitorFolder = "PRECISA LOCALIZAR O ACBrMonitorPLUS NO CONFIGURADOR NA LINHA 38.";
inline constexpr const char* kOutdatedMonitor =
    "ATENÇÃO, O ACBrMonitorPLUS NÃO PODERÁ EMITIR NOTAS FISCAIS COM A VERSÃO 3.1 A PARTIR DESTA DATA. "
    "ATUALIZE SUA VERSÃO PARA A 4.0";
inline constexpr const char* kHomologationNotice = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
inline constexpr const char* kAccountHomologation = "CONTA_NFCe_HOMOLOGACAO";
inline constexpr const char* kAccountProduction = "CONTA_NFCe_PRODUCAO";
// The print command "ACBr.LERINI" follows these [PosPrinter] keys of the monitor settings.
inline constexpr const char* kPosPrinterSettings[][2] = {
    {"Colunas", "48"},      {"EspacosEntreLinhas", "0"}, {"LinhasBuffer", "10"},
    {"PaginaDeCodigo", "2"}, {"TraduzirTags", "1"},      {"IgnorarTags", "0"},
};

// NFC-e is issued through ACBrMonitorPLUS: SETUP2[26] begins with "S".
bool nfceMode(const till::Context& ctx);

// Load: creates C:\Q7 and C:\Q7nfce; keeps the monitor folder (SETUP2[38]), or ends the program
// after the message when it is blank; writes envia.ini with Pasta = "C:\Q7NFCE" when it is
// missing, and keeps its Pasta as the print folder. Does nothing outside NFC-e mode.
void prepareExchange(till::Context& ctx);
// Activation: writes the [PosPrinter] keys into the monitor settings and sends "ACBr.LERINI";
// ends the program after the message when the monitor's WebService version is "3.10" and today
// is after 30/09/2018; keeps the environment. Does nothing outside NFC-e mode.
void configureMonitor(till::Context& ctx);
void startExchange(till::Context& ctx);
// Writes envia.ini with Pasta = "C:\Q7NFCE" when it is missing, then keeps its Pasta as the
// print folder (part of prepareExchange; the setup reload calls it too).
void keepPrintFolder(till::Context& ctx);

// Key Versao of section WebService of the monitor settings (the sale screen's caption).
std::string monitorVersion(const till::Context& ctx);
// Reads key Ambiente of section WebService into ctx.nfceEnvironment.
void readEnvironment(till::Context& ctx);
bool homologation(const till::Context& ctx);  // the kept environment is "1"
// "CONTA_NFCe_HOMOLOGACAO" or "CONTA_NFCe_PRODUCAO": names the NFC-e counter file.
std::string accountName(const till::Context& ctx);
// The notice the request carries in place of the first item's description ("" in production).
std::string homologationNotice(const till::Context& ctx);

}  // namespace fiscal
