#pragma once
// The monitor stand-in's modes for the resend of contingency notes (NFe.EnviarNFe of a signed
// XML): the reasons the resend files apart, a reason it leaves alone, the authority's service
// down, and a network that fails every note sent while the service check still answers.
//   cfop         "NFC-e com CFOP invalido"
//   bcicms       "Total da BC ICMS difere do somatorio dos itens"
//   certificate  "Certificado Assinatura Data Validade ..."
//   pending      any other reason: "Lote em processamento"
//   down         NFe.StatusServico answers the service paralysed (cStat 108), and so does a note sent
//   flaky        the service is up, every note sent meets "Erro Interno: 10054"
// In every other mode these answers are not given (std::nullopt).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/lib/monitor_standin.h"

namespace tools {

const char* resendModeName(MonitorMode mode);  // nullptr for the other modes

// The answer to NFe.EnviarNFe of the note `key` in a resend mode.
std::optional<std::vector<std::string>> resendAnswer(MonitorMode mode, const std::string& key);
// The answer to NFe.StatusServico with the service down.
std::optional<std::vector<std::string>> statusAnswer(MonitorMode mode, const std::string& received);

}  // namespace tools
