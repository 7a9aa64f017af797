#pragma once
// Stand-in for ACBrMonitorPLUS: watches the command file ENTNFE.TXT of the monitor folder, takes
// each command (deleting the file), and writes its answer into SAINFE.TXT, whole under a
// temporary name renamed into place. Answers are what the till reads back:
//   first line "OK: ..." or "ERRO: ...", then INI sections;
//   NFE.CriarEnviarNFe: "OK: " + the XML path, [Envio] / [RETORNO] / [Items001] XMotivo and
//     NProt, [NFE<n>] NProt and Arquivo; the XML (access key + "-nfe.xml") under LOGS\ of the
//     monitor folder;
//   NFE.CriarNFe: the contingency XML written the same way, its path on the first line;
//   NFe.EnviarNFe: [Envio] and [RETORNO] XMotivo; NFe.StatusServico: "OK: Servico em Operacao"
//     and [Status]; NFe.ConsultarNFe: [CONSULTA]; NFE.CANCELARNFE: [CANCELAMENTO];
//     NFE.InutilizarNFe: [INUTILIZACAO]; NFe.LerNFe: the note as sections; the others "OK:".
// A note sent to the authority is first checked as the authority would (authorityRefusal in
// monitor_note.h: refused with "OK: Lote processado" and the reason) and refused as a duplicate
// ("ERRO: Rejeicao: Duplicidade de NF-e [chNFe:<key>]") when its series and number were
// authorised before; then the mode decides.
// Modes:
//   authorise  every note is authorised, every request accepted
//   reject     the authority refuses notes (first line "OK:", XMotivo "Rejeicao: ..."), the
//              cancellation and the voiding of numbers
//   offline    the authority cannot be reached: "ERRO: ..." with "Erro Interno: 10060" on the
//              second line (contingency notes are still created, the monitor needs no network)
//   duplicate  every other emission is refused as a duplicate number (the first, the third, ...,
//              "ERRO: Rejeicao: Duplicidade de NF-e [chNFe:<key>]"), the others authorised; the
//              voiding of numbers answers "already voided"
//   silent     no answer at all; the command file stays where the till wrote it
//   throttle   the authority refuses voidings and queries ("ERRO: Consumo Indevido", no XMotivo)
//              for an hour of clock time from the first one, then answers as in authorise
//   throttle-always  the same refusal for ever
//   loop       a query is answered "Codigo Numerico ... difere" naming the queried key as the real one
// The voiding and query answers and the authority's memory of numbers: monitor_voiding.cpp.
// Paths in commands are used only when they lie inside the till root.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/exchange_peers.h"
#include "monitor/lib/monitor_note.h"
#include "monitor/lib/monitor_voiding.h"
#include "platform/clock.h"

namespace tools {

enum class MonitorMode { Authorise, Reject, Offline, Duplicate, Silent,
    Throttle, ThrottleAlways, Loop };
// "authorise", "reject", "offline", "duplicate", "silent" (any case).
std::optional<MonitorMode> monitorModeByName(std::string_view name);
const char* monitorModeName(MonitorMode mode);

class MonitorStandIn final : public fiscal::ExchangePeer {
public:
    // `folder` (a Windows path) "" finds the monitor folder as the installed monitor is found
    // (setup_folders.h) until the till's SETUP2.CFG names one. `delayMs`: how long after
    // taking a command its answer is written (0: at once).
    MonitorStandIn(plat::Clock& clock, MonitorMode mode = MonitorMode::Authorise, std::string folder = "",
                   int64_t delayMs = 0);

    void setMode(MonitorMode mode) { mode_ = mode; }
    MonitorMode mode() const { return mode_; }
    void setDelayMs(int64_t ms) { delayMs_ = ms; }

    // Takes a waiting command and writes the answers that are due.
    void poll() override;
    // The monitor folder in use ("" when none is known yet).
    std::string folder();
    // Every command taken, in order.
    const std::vector<std::string>& commands() const { return commands_; }
    int answered() const { return answered_; }

    // The answer to one command (its lines), with the files it writes (XML) written.
    std::vector<std::string> answer(const std::string& command);

private:
    // The authority's answer to a note it received (the mode decides): the first line of the
    // answer, the reason, its status code, and the protocol when authorised.
    struct Verdict {
        std::string firstLine, reason, cStat, protocol;
    };
    Verdict judge(const std::string& key);
    // The verdict on a note sent for the first time: the authority's checks of its request, a
    // number already authorised (a duplicate), then the mode.
    Verdict judgeNote(const Note& note);
    struct Pending {
        std::string command;
        int64_t dueTicks;
    };
    std::vector<std::string> emission(const std::vector<std::string>& args, bool transmit);
    std::vector<std::string> resend(const std::vector<std::string>& args);
    std::vector<std::string> status();
    std::vector<std::string> query(const std::vector<std::string>& args);
    std::vector<std::string> cancel(const std::vector<std::string>& args);
    std::vector<std::string> voiding(const std::vector<std::string>& args);
    std::vector<std::string> read(const std::vector<std::string>& args);
    std::optional<std::vector<std::string>> consumoIndevido();  // throttle modes: the refusal, if due
    std::string xmlPathOf(const std::string& key);
    std::string nextProtocol();
    int environment();
    bool duplicateTurn();

    plat::Clock& clock_;
    MonitorMode mode_;
    std::string fixedFolder_;
    std::string foundFolder_;
    int64_t delayMs_;
    std::deque<Pending> pending_;
    std::vector<std::string> commands_;
    int answered_ = 0;
    int64_t protocols_ = 0;
    int emissions_ = 0;  // duplicate mode: refuses the odd ones
    std::set<std::pair<int, long long>> authorised_;  // series and number of every note authorised
    AuthorityMemory authority_;  // notes authorised and numbers voided (monitor_voiding.cpp)
};

}  // namespace tools
