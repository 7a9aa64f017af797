// The query tool (Command3 "Iniciar consulta") and the key-list tool (Command5 "Gerar
// arq.Nfces"): numbers Text2(2) to Text2(3) of the series Text4, in the month AAMM of Text2(4).
//
// The query asks the authority about each number's key and writes one line per number in the
// day's status file; a reason naming another key for the number ("Codigo Numerico ... difere")
// is followed once per key in the run, only for a 44-digit key with a right check digit. An authorised
// line carries the protocol and its time. No answer ends the run, the numbers left named.
#include <set>

#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_panel.h"

namespace fiscal::numbers {

namespace {

constexpr const char* kNotFound = "Rejeicao: NF-e nao consta na base de dados da SEFAZ";
constexpr const char* kOtherCode =
    "Rejeicao: Codigo Numerico informado na Chave de Acesso difere do Codigo Numerico da NF-e [";
constexpr const char* kKeysFolder = "C:\\VARELO\\DADOS\\CHAVES";
constexpr const char* kKeysFile = "C:\\VARELO\\DADOS\\CHAVES\\CHAVES.TXT";
constexpr const char* kNoAnswer = "SEM RESPOSTA DO MONITOR";

bool keyValid(const std::string& key) {
    return key.size() == 44 && DIGITO_DA_CHAVE(key.substr(0, 43)) == key.substr(43);
}

// The checks both tools make; the series when they pass, "" otherwise.
std::string checked(NumberPanel& panel) {
    if (!checkedAamm(panel)) return "";
    const std::string series = checkedSeries(panel);
    return series.empty() || !checkedRange(panel, 2, 3) ? "" : series;
}

// The status line of one number: its key queried, then the key the authority holds it under
// (each key once in the run: `queried`). nullopt when the monitor gave no answer.
std::optional<std::string> queryNumber(till::Context& ctx, std::string name, const std::string& series3,
                                       const std::string& number9, std::set<std::string>& queried) {
    for (;;) {
        queried.insert(name);
        (void)fiscal::sendCommand(ctx, cmd::ConsultarNFe(name), true);  // unwritten: no answer below
        if (!fiscal::CHECAR_SAINFE_TXT(ctx)) return std::nullopt;
        const std::string reason = fiscal::answerValue(ctx, kSectionConsulta, kKeyXMotivo);
        if (reason == kNotFound) return name + " S:" + series3 + " N:" + number9 + " " + reason;
        if (reason == kAuthorised)
            return name + " NProt:" + fiscal::answerValue(ctx, kSectionConsulta, kKeyNProt) + " " +
                   fiscal::answerValue(ctx, kSectionConsulta, "DhRecbto");
        if (plat::Left(reason, 90) == kOtherCode) {
            const std::string real = plat::Mid(reason, 91, 44);
            if (keyValid(real) && !queried.count(real + "-nfe.xml")) {
                name = real + "-nfe.xml";
                continue;
            }
        }
        return name + " " + (reason.empty() ? fiscal::answerFirstLine(ctx) : reason);
    }
}

}  // namespace

void queryTool(NumberPanel& panel) {
    const std::string series = checked(panel);
    if (series.empty()) return;
    till::Context& ctx = panel.ctx;
    const std::string cnpj = cnpjDigits(ctx), aamm = panel.boxText(4);
    const int64_t first = panel.boxNumber(2), last = panel.boxNumber(3), s = plat::ValInt(series);
    const std::string series3 = plat::Format(s, "000");
    const std::string statusFile = "c:\\varelo\\dados\\status_nf_serie_" + series3 + "_" +
                                   plat::Format(ctx.clock.now(), "dd_mm_yy") + ".txt";
    std::set<std::string> queried;
    for (int64_t n = first; n <= last; ++n) {
        panel.progress(std::to_string(n));
        const std::string number9 = plat::Format(n, "000000000");
        const auto line = queryNumber(ctx, toolAccessKey(aamm, cnpj, s, n) + "-nfe.xml", series3, number9, queried);
        if (!line) {
            (void)plat::files::appendLine(statusFile, "N:" + number9 + " a " + plat::Format(last, "000000000") +
                                                          " NÃO CONSULTADOS: " + kNoAnswer);  // failure logged
            break;
        }
        if (!plat::Trim(*line).empty()) (void)plat::files::appendLine(statusFile, *line);  // failure logged
    }
    panel.completionPrompt();
}

void keyListTool(NumberPanel& panel) {
    const std::string series = checked(panel);
    if (series.empty()) return;
    const std::string cnpj = cnpjDigits(panel.ctx), aamm = panel.boxText(4);
    (void)plat::files::makeFolders(kKeysFolder);  // a failure is logged; the appends then fail too
    std::vector<std::string> lines;
    for (int64_t n = panel.boxNumber(2); n <= panel.boxNumber(3); ++n) {
        panel.progress(std::to_string(n));
        lines.push_back(toolAccessKey(aamm, cnpj, plat::ValInt(series), n) + ".xml");
    }
    (void)plat::files::appendLines(kKeysFile, lines);  // failure logged and shown
    panel.completionPrompt();
}

}  // namespace fiscal::numbers
