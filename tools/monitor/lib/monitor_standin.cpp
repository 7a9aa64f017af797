/*
 * Plays the monitor over its exchange folder. poll takes the text of the command file, deletes the
 * file, records the command, and queues it with a due tick. Queued commands are answered one at a
 * time, in the order taken. answer sends each command, by its upper-case name, to a handler that
 * builds the answer's lines and writes any note XML under LOGS. The handlers share the protocol
 * counter, the series and numbers already authorised, the duplicate-mode counter and the
 * authority's memory. So what an emission gets depends on the emissions and cancellations answered
 * before it.
 */
#include "monitor/lib/monitor_standin.h"

#include <initializer_list>
#include <utility>

#include "fiscal/exchange_files.h"
#include "monitor/lib/monitor_emission.h"
#include "monitor/lib/monitor_note.h"
#include "monitor/lib/monitor_resend.h"
#include "peers/lib/setup_folders.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tools {

namespace {

using Lines = std::vector<std::string>;
using Keys = std::initializer_list<std::pair<const char*, std::string>>;

constexpr const char* kVerAplic = "SVRS202601011200";
constexpr const char* kAuthorised = "Autorizado o uso da NF-e";
constexpr const char* kRefused = "Rejeicao: Valor total do pagamento difere do valor da nota";
constexpr const char* kCancelled = "Evento registrado e vinculado a NF-e";
constexpr const char* kCancelRefused = "Rejeicao: Prazo de Cancelamento superior ao previsto na Legislacao";
constexpr const char* kServiceUp = "Servico em Operacao";
constexpr const char* kNumberVoided = "Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ";

// Writes "[section]", then one "key=value" line per pair, in the order given.
void add(Lines& out, const std::string& section, Keys keys) {
    out.push_back("[" + section + "]");
    for (const auto& [k, v] : keys) out.push_back(std::string(k) + "=" + v);
}

// The authority could not be reached: the error on the second line, no sections.
Lines networkError() {
    return {"ERRO: Falha na comunicacao com o WebService da SEFAZ",
            "Erro Interno: 10060 - Tempo limite de conexao esgotado"};
}

// Command name (before "(", trimmed, upper case) and its quoted arguments.
std::pair<std::string, Lines> parse(const std::string& command) {
    const auto open = command.find('(');
    std::string name = plat::UCase(plat::Trim(command.substr(0, open)));
    Lines args;
    if (open != std::string::npos) {
        std::size_t at = command.find('"', open);
        while (at != std::string::npos) {
            const auto end = command.find('"', at + 1);
            if (end == std::string::npos) break;
            args.push_back(command.substr(at + 1, end - at - 1));
            at = command.find('"', end + 1);
        }
    }
    return {name, args};
}

// A missing argument reads as "", which the handlers answer as a file not found.
std::string arg(const Lines& args, std::size_t i) { return i < args.size() ? args[i] : ""; }

// The text of the first <name> element of an XML text.
std::string elementText(const std::string& xml, const std::string& name) {
    const long at = plat::InStr(xml, "<" + name + ">");
    if (at == 0) return "";
    const long from = at + plat::Len(name) + 2;
    const long end = plat::InStr(xml, "</" + name + ">", from);
    return end == 0 ? "" : plat::Mid(xml, from, end - from);
}

std::string fileNotFound(const std::string& path) { return "ERRO: Arquivo nao encontrado: " + path; }

}  // namespace

// Tries every enum value from 0 up to Loop against its name, after trimming and lower-casing, so "
// Reject " finds Reject. Values declared after Loop would never be found.
std::optional<MonitorMode> monitorModeByName(std::string_view name) {
    const std::string n = plat::LCase(plat::Trim(name));
    for (int m = 0; m <= static_cast<int>(MonitorMode::Loop); ++m)
        if (n == monitorModeName(static_cast<MonitorMode>(m))) return static_cast<MonitorMode>(m);
    return std::nullopt;
}

// Resend names come first, then the modes of this switch; every other mode takes its name from
// emissionModeName.
const char* monitorModeName(MonitorMode mode) {
    if (const char* name = resendModeName(mode)) return name;
    switch (mode) {
    case MonitorMode::Authorise: return "authorise";
    case MonitorMode::Reject: return "reject";
    case MonitorMode::Offline: return "offline";
    case MonitorMode::Duplicate: return "duplicate";
    case MonitorMode::Silent: return "silent";
    case MonitorMode::Throttle: return "throttle";
    case MonitorMode::ThrottleAlways: return "throttle-always";
    case MonitorMode::Loop: return "loop";
    default: return emissionModeName(mode);
    }
    return "authorise";
}

MonitorStandIn::MonitorStandIn(plat::Clock& clock, MonitorMode mode, std::string folder, int64_t delayMs)
    : clock_(clock), mode_(mode), fixedFolder_(std::move(folder)), delayMs_(delayMs) {}

// A fixed folder always wins. A found folder is kept once it is non-empty; while none is
// configured, the search runs again on each call.
std::string MonitorStandIn::folder() {
    if (!fixedFolder_.empty()) return fixedFolder_;
    if (foundFolder_.empty()) foundFolder_ = configuredMonitorFolder();
    return foundFolder_;
}

// Silent returns before touching the folder, so the command file stays. Each pass either writes
// the due answer at the head of the queue or takes a new command. A poll can therefore answer and
// take several commands, but it stops at the first answer not yet due.
void MonitorStandIn::poll() {
    if (mode_ == MonitorMode::Silent) return;
    const std::string dir = folder();
    if (dir.empty()) return;
    for (;;) {
        if (!pending_.empty()) {
            // One command at a time: the next waits until this one is answered.
            if (clock_.ticksMs() < pending_.front().dueTicks) return;
            const Lines lines = answer(pending_.front().command);
            pending_.pop_front();
            (void)plat::files::writeLinesAtomic(plat::joinPath(dir, fiscal::kAnswerFileName), lines);  // the till times out waiting, as with the real monitor
            ++answered_;
            continue;
        }
        const std::string commandFile = plat::joinPath(dir, fiscal::kCommandFileName);
        // No readable command file means nothing waits; the queue was already empty here.
        const auto lines = plat::files::readLines(commandFile);
        if (!lines) return;
        // Taken before it is answered: the till's next command is never mistaken for this one.
        (void)plat::files::remove(commandFile);  // the answer below tells the till what was taken
        // The command is the first non-blank line, trimmed. A blank file gives "", which is
        // answered as an unknown command.
        std::string command;
        for (const auto& l : *lines)
            if (!plat::Trim(l).empty()) {
                command = plat::Trim(l);
                break;
            }
        commands_.push_back(command);
        // The delay is asked for even when the command is never answered, and the command is still
        // counted in commands_.
        const int64_t delay = takenDelay(command);
        if (delay < 0) continue;  // taken and never answered
        // Due tick = now + the fixed delay + the mode's delay; for example, 1000 + 200 + 0 gives
        // an answer written at tick 1200 or later.
        pending_.push_back({command, clock_.ticksMs() + delayMs_ + delay});
    }
}

// Names are compared after upper-casing in parse, so "NFe.StatusServico" and "NFE.STATUSSERVICO"
// are the same command.
std::vector<std::string> MonitorStandIn::answer(const std::string& command) {
    const auto [name, args] = parse(command);
    if (name == "ACBR.LERINI" || name == "NFE.SETFORMAEMISSAO") return {"OK:"};
    if (name == "NFE.STATUSSERVICO") return status();
    if (name == "NFE.CRIARENVIARNFE") return emission(args, true);
    if (name == "NFE.CRIARNFE") return emission(args, false);
    if (name == "NFE.ENVIARNFE") return resend(args);
    if (name == "NFE.CONSULTARNFE") return query(args);
    if (name == "NFE.CANCELARNFE") return cancel(args);
    if (name == "NFE.INUTILIZARNFE") return voiding(args);
    if (name == "NFE.LERNFE") return read(args);
    // Printing checks only that the named file exists.
    if (name == "NFE.IMPRIMIRDANFE") {
        const std::string xml = fiscal::pathFromAnswer(arg(args, 0));
        if (xml.empty() || !plat::files::isFile(xml)) return {fileNotFound(arg(args, 0))};
        return {"OK: DANFE impresso"};
    }
    return {"ERRO: Comando nao reconhecido: " + name};
}

// A setting of "1" maps to tpAmb 2; anything else, a missing setting included, maps to tpAmb 1.
int MonitorStandIn::environment() {
    const std::string ambiente =
        plat::LER_INI("WebService", "Ambiente", plat::joinPath(folder(), fiscal::kMonitorSettingsName));
    return ambiente == "1" ? 2 : 1;  // the monitor's 1 is homologation, tpAmb 2
}

// "133", the year's last two digits, then the counter in ten digits. The third protocol ends in
// 0000000003, and cancellations draw from the same counter.
std::string MonitorStandIn::nextProtocol() {
    ++protocols_;
    return "133" + plat::Format(clock_.now(), "yy") + plat::Format(protocols_, "0000000000");
}

std::string MonitorStandIn::xmlPathOf(const std::string& key) {
    return plat::joinPath(folder(), "LOGS\\" + key + "-nfe.xml");
}

// The counter moves only in duplicate mode, because && stops first otherwise. Counts 0, 2, 4, ...
// are refused and 1, 3, ... go on.
bool MonitorStandIn::duplicateTurn() { return mode_ == MonitorMode::Duplicate && emissions_++ % 2 == 0; }

// The duplicate turn is checked before the mode; an empty protocol in the Verdict means the note
// was not authorised.
MonitorStandIn::Verdict MonitorStandIn::judge(const std::string& key) {
    if (duplicateTurn()) {
        const std::string reason = "Rejeicao: Duplicidade de NF-e [chNFe:" + key + "]";
        return {"ERRO: " + reason, reason, "204", ""};
    }
    if (mode_ == MonitorMode::Reject) return {"OK: Lote processado", kRefused, "610", ""};
    return {"OK:", kAuthorised, "100", nextProtocol()};
}

// The order decides the reason: the request's own faults come first, then a series and number
// already authorised, then a voided number, then the mode. Only an authorisation is remembered, in
// both authorised_ and authority_.
MonitorStandIn::Verdict MonitorStandIn::judgeNote(const Note& note) {
    if (note.refusal) return {"OK: Lote processado", note.refusal->reason, note.refusal->cStat, ""};
    if (authorised_.count({note.series, note.number})) {
        const std::string reason = "Rejeicao: Duplicidade de NF-e [chNFe:" + note.key + "]";
        return {"ERRO: " + reason, reason, "204", ""};
    }
    if (const auto n = AuthorityMemory::numberOfKey(note.key); n && authority_.voided(*n))
        return {"ERRO: " + std::string(kNumberVoided), kNumberVoided, "206", ""};
    Verdict v = judge(note.key);
    if (!v.protocol.empty()) authorised_.insert({note.series, note.number});
    if (!v.protocol.empty()) authority_.authorise(note.key, v.protocol, plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss"));
    return v;
}

// `transmit` false is NFE.CriarNFe: the note is written without a protocol and never judged, so
// offline and the emission outcomes do not apply to it.
std::vector<std::string> MonitorStandIn::emission(const std::vector<std::string>& args, bool transmit) {
    const std::string request = fiscal::pathFromAnswer(arg(args, 0));
    const auto note = request.empty() ? std::nullopt : noteFromRequest(request, clock_.now(), environment());
    if (!note) return {fileNotFound(arg(args, 0))};
    const std::string xml = xmlPathOf(note->key);
    (void)plat::files::makeFolders(plat::folderOf(xml));  // the write below fails and is answered
    const std::string n = std::to_string(note->number);
    const std::string tpAmb = std::to_string(note->environment);

    if (!transmit) {  // a contingency note: signed and kept, nothing sent
        (void)plat::files::writeTextAtomic(xml, noteXml(*note, std::nullopt));  // the stand-in keeps no promise of its files
        Lines out{"OK: " + xml};
        add(out, "NFE_ARQ" + n, {{"Arquivo", xml}});
        return out;
    }
    // Offline is checked only after the contingency branch, so contingency notes are still created
    // with the network down.
    if (mode_ == MonitorMode::Offline) return networkError();
    // An emission outcome, when the mode has one, replaces the whole ordinary answer.
    if (auto outcome = emissionOutcome(*note, xml)) return *outcome;

    const std::string received = plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss");
    const Verdict v = judgeNote(*note);
    // The XML under LOGS is rewritten with the protocol only for an authorised note; a refused one
    // leaves whatever file was there.
    if (!v.protocol.empty()) (void)plat::files::writeTextAtomic(xml, noteXml(*note, Protocol{v.protocol, clock_.now()}));  // as above
    // An authorised note's first line is "OK: " and its XML path; a refusal uses the verdict's own
    // first line.
    Lines out{v.protocol.empty() ? v.firstLine : "OK: " + xml};
    add(out, "Envio", {{"Versao", "4.00"}, {"TpAmb", tpAmb}, {"VerAplic", kVerAplic}, {"CStat", v.cStat},
                       {"XMotivo", v.reason}, {"CUF", note->uf}, {"DhRecbto", received}, {"NProt", v.protocol}});
    add(out, "RETORNO", {{"CStat", v.cStat}, {"XMotivo", v.reason}, {"NProt", v.protocol}});
    // [NFE<n>] and [Items001] carry the same pairs; Arquivo is empty unless the note was
    // authorised.
    const Keys noteKeys = {{"Versao", "4.00"},     {"TpAmb", tpAmb},     {"CStat", v.cStat},
                           {"XMotivo", v.reason},  {"chDFe", note->key}, {"NProt", v.protocol},
                           {"DhRecbto", received}, {"Arquivo", v.protocol.empty() ? "" : xml}};
    add(out, "NFE" + n, noteKeys);
    add(out, "Items001", noteKeys);
    // The finished lines go through alterAnswer with the current mode before they are returned.
    return alterAnswer(mode_, std::move(out));
}

// A resend is judged by the mode alone through judge, with no request checks. An authorisation
// here adds nothing to authorised_ or authority_, unlike judgeNote.
std::vector<std::string> MonitorStandIn::resend(const std::vector<std::string>& args) {
    const std::string path = fiscal::pathFromAnswer(arg(args, 0));
    const auto text = path.empty() ? std::nullopt : plat::files::readText(path);
    const std::string key = text ? keyOfXml(*text) : "";
    if (key.empty()) return {fileNotFound(arg(args, 0))};
    if (mode_ == MonitorMode::Offline) return networkError();
    if (auto outcome = resendAnswer(mode_, key)) return *outcome;

    const Verdict v = judge(key);
    Lines out{v.firstLine};
    if (!v.protocol.empty()) {
        // The authorised copy in the monitor's own folder, with the protocol.
        std::string xml = *text;
        const std::string prot = protocolXml(key, environment(), Protocol{v.protocol, clock_.now()});
        // The protocol goes before the last "</nfeProc>" when there is one; otherwise it is
        // appended to the end of the text.
        const auto end = xml.rfind("</nfeProc>");
        xml = end == std::string::npos ? xml + prot : xml.insert(end, prot);
        (void)plat::files::makeFolders(plat::folderOf(xmlPathOf(key)));  // the write below fails if it is missing
        (void)plat::files::writeTextAtomic(xmlPathOf(key), xml);  // the stand-in keeps no promise of its files
        // An authorised resend replaces the first line with "OK: " and the path of the monitor's
        // copy.
        out[0] = "OK: " + xmlPathOf(key);
    }
    const Keys keys = {{"CStat", v.cStat}, {"XMotivo", v.reason}, {"NProt", v.protocol}, {"chDFe", key}};
    add(out, "Envio", keys);
    add(out, "RETORNO", keys);
    add(out, "Items001", keys);
    return out;
}

// Offline answers the network error and the down mode answers its paralysed service; every other
// mode answers cStat 107 with the current tpAmb and time.
std::vector<std::string> MonitorStandIn::status() {
    if (mode_ == MonitorMode::Offline) return networkError();
    if (auto down = statusAnswer(mode_, plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss"))) return *down;
    Lines out{std::string("OK: ") + kServiceUp};
    add(out, "Status", {{"Versao", "4.00"}, {"TpAmb", std::to_string(environment())}, {"VerAplic", kVerAplic},
                        {"CStat", "107"}, {"XMotivo", kServiceUp}, {"CUF", "33"},
                        {"DhRecbto", plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss")}, {"TMed", "1"}});
    return out;
}

// Offline and the refusals of cancelRefusal come before reject mode. Only an accepted cancellation
// is recorded, gets cStat 135 and uses a protocol number; a refusal gets 220 and an empty NProt.
std::vector<std::string> MonitorStandIn::cancel(const std::vector<std::string>& args) {
    if (mode_ == MonitorMode::Offline) return networkError();
    if (auto refusal = cancelRefusal(arg(args, 0))) return *refusal;
    const bool refused = mode_ == MonitorMode::Reject;
    if (!refused) noteCancelled(arg(args, 0));
    const std::string reason = refused ? kCancelRefused : kCancelled;
    Lines out{refused ? "OK: Lote de evento processado" : std::string("OK: ") + kCancelled};
    add(out, "CANCELAMENTO", {{"Versao", "4.00"}, {"TpAmb", std::to_string(environment())}, {"VerAplic", kVerAplic},
                              {"CStat", refused ? "220" : "135"}, {"XMotivo", reason}, {"ChNFe", arg(args, 0)},
                              {"DhRecbto", plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss")},
                              {"NProt", refused ? "" : nextProtocol()}, {"TpEvento", "110111"}});
    return out;
}

// Each value is the first element of that name anywhere in the XML; an element not found gives an
// empty value.
std::vector<std::string> MonitorStandIn::read(const std::vector<std::string>& args) {
    const std::string path = fiscal::pathFromAnswer(arg(args, 0));
    const auto xml = path.empty() ? std::nullopt : plat::files::readText(path);
    const std::string key = xml ? keyOfXml(*xml) : "";
    if (key.empty()) return {fileNotFound(arg(args, 0))};
    Lines out{"OK: NF-e lida: " + key};
    add(out, "infNFe", {{"ID", "NFe" + key}, {"Versao", "4.00"}});
    add(out, "Identificacao", {{"cNF", elementText(*xml, "cNF")}, {"natOp", elementText(*xml, "natOp")},
                               {"Modelo", elementText(*xml, "mod")}, {"Serie", elementText(*xml, "serie")},
                               {"nNF", elementText(*xml, "nNF")}, {"dhEmi", elementText(*xml, "dhEmi")},
                               {"tpEmis", elementText(*xml, "tpEmis")}, {"tpAmb", elementText(*xml, "tpAmb")}});
    add(out, "Emitente", {{"CNPJCPF", elementText(*xml, "CNPJ")}});
    add(out, "Total", {{"vNF", elementText(*xml, "vNF")}});
    return out;
}

}  // namespace tools
