/*
 * Gives the answers of the resend modes, each described by one row of kModes. find searches that
 * table one row at a time. Any mode without a row gets nullptr from resendModeName and nullopt
 * from resendAnswer, so callers go on with their ordinary answer. statusAnswer answers only for
 * ServiceDown, from the same row's reason and cStat.
 */
#include "monitor/lib/monitor_resend.h"

namespace tools {

namespace {

using Lines = std::vector<std::string>;

struct ResendMode {
    MonitorMode mode;
    const char* name;
    const char* reason;  // the XMotivo of a note sent; nullptr: no reason
    const char* cStat;
};
constexpr ResendMode kModes[] = {
    {MonitorMode::ResendCfop, "cfop", "NFC-e com CFOP invalido", "999"},
    {MonitorMode::ResendBcIcms, "bcicms", "Total da BC ICMS difere do somatorio dos itens", "999"},
    {MonitorMode::ResendCertificate, "certificate", "Certificado Assinatura Data Validade vencido em 01/01/2026",
     "999"},
    {MonitorMode::ResendPending, "pending", "Lote em processamento", "105"},
    {MonitorMode::ServiceDown, "down", "Servico Paralisado Momentaneamente (curto prazo)", "108"},
    {MonitorMode::SendFails, "flaky", nullptr, ""},
};

const ResendMode* find(MonitorMode mode) {
    for (const auto& m : kModes)
        if (m.mode == mode) return &m;
    return nullptr;
}

}  // namespace

const char* resendModeName(MonitorMode mode) {
    const ResendMode* m = find(mode);
    return m ? m->name : nullptr;
}

// With no reason (the flaky row), the answer is the 10054 network error. Otherwise it is "ERRO: "
// plus the reason, then [Envio], [RETORNO] and [Items001], each holding the row's CStat, the
// reason, an empty NProt and chDFe with the key.
std::optional<Lines> resendAnswer(MonitorMode mode, const std::string& key) {
    const ResendMode* m = find(mode);
    if (!m) return std::nullopt;
    if (!m->reason)
        return Lines{"ERRO: Falha na comunicacao com o WebService da SEFAZ",
                     "Erro Interno: 10054 - Conexao encerrada pelo servidor"};
    Lines out{std::string("ERRO: ") + m->reason};
    for (const char* section : {"Envio", "RETORNO", "Items001"})
        for (const std::string& line : {std::string("[") + section + "]", std::string("CStat=") + m->cStat,
                                        std::string("XMotivo=") + m->reason, std::string("NProt="), "chDFe=" + key})
            out.push_back(line);
    return out;
}

std::optional<Lines> statusAnswer(MonitorMode mode, const std::string& received) {
    if (mode != MonitorMode::ServiceDown) return std::nullopt;
    // ServiceDown has a row in kModes, so find gives a row here and the dereference has one to
    // read.
    const ResendMode& m = *find(mode);
    return Lines{std::string("OK: ") + m.reason, "[Status]", "Versao=4.00", std::string("CStat=") + m.cStat,
                 std::string("XMotivo=") + m.reason, "DhRecbto=" + received};
}

}  // namespace tools
