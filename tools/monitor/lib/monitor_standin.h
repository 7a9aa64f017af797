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
//     and [Status]; NFe.ConsultarNFe: [CONSULTA]; NFE.CANCELARNFE: [CANCELAMENTO] (refused, in
//     every mode, for a note never authorised or already cancelled);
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
//   cfop, bcicms, certificate, pending, down, flaky: the resend's outcomes (monitor_resend.h)
// Emission outcomes (monitor_emission.cpp; every other command is answered as in authorise):
//   net10054, net10091, net11004, net40001  the other network errors ("offline" is 10060)
//   inactive   "Erro Interno: 12031" (service inactive)
//   voided     "Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ"
//   duplicates every emission refused as a duplicate with its key
//   ncm        "Rejeicao: Informado NCM inexistente"
//   schema     the schema error naming an unexpected ICMSSN element, no reason
//   emptyerror "ERRO:" and nothing else
//   autherror  an error whose reason says "Autorizado o uso da NF-e" (the note is authorised)
//   lost       the note is authorised, the answer is a network error
//   late       the note is authorised, the answer comes after 25 s (past the till's wait)
//   noanswer   the note is authorised, no answer is written (other commands are answered)
//   cut        the note is authorised, the answer is cut after its first lines
//   garbled    the note is authorised, the answer is not text the monitor writes
// A sequence "offline,offline,authorise" gives one mode per emission sent, the last repeating
// (setSequence; the headless driver's "peer monitor" takes one).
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

enum class MonitorMode {
    Authorise, Reject, Offline, Duplicate, Silent,
    ResendCfop, ResendBcIcms, ResendCertificate, ResendPending, ServiceDown, SendFails,  // monitor_resend.h
    Net10054, Net10091, Net11004, Net40001, Inactive, Voided, Duplicates, Ncm, Schema, EmptyError, AuthError,
    Lost, Late, NoAnswer, Cut, Garbled,
    Throttle, ThrottleAlways, Loop,  // monitor_voiding.cpp
};
// "authorise", "reject", "offline", "duplicate", "silent" (any case).
std::optional<MonitorMode> monitorModeByName(std::string_view name);
const char* monitorModeName(MonitorMode mode);
// "offline,offline,authorise": the modes of a sequence; nullopt when one is unknown.
std::optional<std::vector<MonitorMode>> monitorSequenceByName(std::string_view names);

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
    // One mode per emission taken from now on, the last repeating.
    void setSequence(std::vector<MonitorMode> modes);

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
    // The authority's refusal of a cancellation (monitor_cancel.cpp): a note it never authorised
    // or one already cancelled; nothing for a note it may cancel.
    std::optional<std::vector<std::string>> cancelRefusal(const std::string& key);
    void noteCancelled(const std::string& key);
    std::vector<std::string> voiding(const std::vector<std::string>& args);
    std::vector<std::string> read(const std::vector<std::string>& args);
    std::optional<std::vector<std::string>> consumoIndevido();  // throttle modes: the refusal, if due
    std::string xmlPathOf(const std::string& key);
    std::string nextProtocol();
    int environment();
    bool duplicateTurn();
    // The emission outcomes of monitor_emission.cpp: the answer of the mode, or nullopt for the
    // authority's ordinary verdict. `xml` is where the note's XML goes.
    std::optional<std::vector<std::string>> emissionOutcome(const Note& note, const std::string& xml);
    // A command taken: the sequence moves on at each emission; its answer delay.
    int64_t takenDelay(const std::string& command);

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
    std::deque<MonitorMode> sequence_;
    std::set<std::string> cancelled_;  // access keys of the notes cancelled
    AuthorityMemory authority_;  // notes authorised and numbers voided (monitor_voiding.cpp)
};

}  // namespace tools
