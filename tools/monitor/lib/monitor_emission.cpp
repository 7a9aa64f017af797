#include "monitor/lib/monitor_emission.h"

#include <algorithm>

#include "platform/text.h"

namespace tools {

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNoLink = "ERRO: Falha na comunicacao com o WebService da SEFAZ";
// The monitor's schema message, with its letters mis-encoded as it writes them.
constexpr const char* kSchemaError =
    "ERRO: Falha na valida\xef\xbf\xbd\xef\xbf\xbdo dos dados da nota: 1871 - Element "
    "'{http://www.portalfiscal.inf.br/nfe}ICMSSN102': This element is not expected. Expected is one of "
    "( {http://www.portalfiscal.inf.br/nfe}ICMS00, {http://www.portalfiscal.inf.br/nfe}ICMS10 ).";

// A rejection as six lines: an ERRO line, then a RETORNO section and an item section that repeat
// the reason under CStat 999.
Lines refusal(const std::string& reason) {
    return {"ERRO: " + reason, "[RETORNO]", "CStat=999", "XMotivo=" + reason, "[Items001]", "XMotivo=" + reason};
}

// Link failures are two lines: the fixed communication error, then the internal code and its text.
Lines linkError(const char* code, const char* text) { return {kNoLink, std::string("Erro Interno: ") + code + " - " + text}; }

}  // namespace

const char* emissionModeName(MonitorMode mode) {
    switch (mode) {
    case MonitorMode::Net10054: return "net10054";
    case MonitorMode::Net10091: return "net10091";
    case MonitorMode::Net11004: return "net11004";
    case MonitorMode::Net40001: return "net40001";
    case MonitorMode::Inactive: return "inactive";
    case MonitorMode::Voided: return "voided";
    case MonitorMode::Duplicates: return "duplicates";
    case MonitorMode::Ncm: return "ncm";
    case MonitorMode::Schema: return "schema";
    case MonitorMode::EmptyError: return "emptyerror";
    case MonitorMode::AuthError: return "autherror";
    case MonitorMode::Lost: return "lost";
    case MonitorMode::Late: return "late";
    case MonitorMode::NoAnswer: return "noanswer";
    case MonitorMode::Cut: return "cut";
    case MonitorMode::Garbled: return "garbled";
    default: return "authorise";
    }
}

// Each comma-separated piece goes through monitorModeByName, and one rejected piece rejects the
// whole list. For example, "lost,authorise" gives Lost then Authorise, if both names are accepted.
std::optional<std::vector<MonitorMode>> monitorSequenceByName(std::string_view names) {
    std::vector<MonitorMode> modes;
    for (size_t from = 0; from <= names.size();) {
        size_t comma = names.find(',', from);
        if (comma == std::string_view::npos) comma = names.size();
        const auto m = monitorModeByName(names.substr(from, comma - from));
        from = comma + 1;
        if (!m) return std::nullopt;
        modes.push_back(*m);
    }
    if (modes.empty()) return std::nullopt;
    return modes;
}

void MonitorStandIn::setSequence(std::vector<MonitorMode> modes) {
    sequence_.assign(modes.begin(), modes.end());
    if (!sequence_.empty()) mode_ = sequence_.front();
}

// Only commands whose first 18 trimmed characters match NFE.CRIARENVIARNFE case-insensitively
// advance the sequence. The last mode is never popped, so with Lost then Authorise the first
// emission is lost and every later one is authorised. Late gives a 25000 delay. NoAnswer still
// runs answer() so the note is recorded, then returns -1.
int64_t MonitorStandIn::takenDelay(const std::string& command) {
    if (plat::UCase(plat::Left(plat::Trim(command), 18)) != "NFE.CRIARENVIARNFE") return 0;
    if (!sequence_.empty()) {
        mode_ = sequence_.front();
        if (sequence_.size() > 1) sequence_.pop_front();
    }
    if (mode_ == MonitorMode::Late) return 25000;
    if (mode_ == MonitorMode::NoAnswer) {
        (void)answer(command);  // the note reaches the authority; its answer is lost
        return -1;
    }
    return 0;
}

// Every mode not listed gives nullopt here. Late and NoAnswer act in takenDelay(), and Lost,
// AuthError, Cut and Garbled act in alterAnswer().
std::optional<std::vector<std::string>> MonitorStandIn::emissionOutcome(const Note& note, const std::string& xml) {
    (void)xml;
    switch (mode_) {
    case MonitorMode::Net10054: return linkError("10054", "Conexao restabelecida pelo host remoto");
    case MonitorMode::Net10091: return linkError("10091", "Subsistema de rede indisponivel");
    case MonitorMode::Net11004: return linkError("11004", "Nome valido, nenhum registro de dados");
    case MonitorMode::Net40001: return linkError("40001", "Falha na conexao");
    case MonitorMode::Inactive: return linkError("12031", "Servico inativo ou inoperante");
    case MonitorMode::Voided: return refusal("Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ");
    case MonitorMode::Duplicates: return refusal("Rejeicao: Duplicidade de NF-e [chNFe:" + note.key + "]");
    case MonitorMode::Ncm: return refusal("Rejeicao: Informado NCM inexistente [nItem:1]");
    case MonitorMode::Schema: return Lines{kSchemaError};
    case MonitorMode::EmptyError: return Lines{"ERRO:"};
    default: return std::nullopt;
    }
}

std::vector<std::string> alterAnswer(MonitorMode mode, std::vector<std::string> answer) {
    switch (mode) {
    case MonitorMode::Lost: return linkError("10060", "Tempo limite de conexao esgotado");
    // AuthError rewrites the first line, so the answer must not be empty. Cut keeps at most the
    // first three lines.
    case MonitorMode::AuthError: answer[0] = "ERRO: Autorizado o uso da NF-e"; return answer;
    case MonitorMode::Cut: answer.resize(std::min<size_t>(answer.size(), 3)); return answer;
    case MonitorMode::Garbled: return {"\x01\x02\xff\xfe ####", "\x03\x04"};
    default: return answer;
    }
}

}  // namespace tools
