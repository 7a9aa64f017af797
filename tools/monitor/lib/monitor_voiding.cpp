// The stand-in as the authority for numbers: voiding (NFE.InutilizarNFe) and the query of a note
// (NFe.ConsultarNFe), answered from what it authorised and voided before.
#include "monitor/lib/monitor_voiding.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "monitor/lib/monitor_standin.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tools {

namespace {

using Lines = std::vector<std::string>;

// These are the XMotivo texts of the answers; where each is used it is paired with its CStat.
constexpr const char* kVoided = "Inutilizacao de numero homologado";
constexpr const char* kVoidRefused = "Rejeicao: Serie utilizada nao permitida no Web Service";
constexpr const char* kVoidedBefore = "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao";
constexpr const char* kNumberUsed = "Rejeicao: Um numero da faixa ja foi utilizado";
constexpr const char* kWrongModel = "Rejeicao: Modelo do documento difere do Modelo do Web Service";
constexpr const char* kNotFound = "Rejeicao: NF-e nao consta na base de dados da SEFAZ";
constexpr const char* kAuthorised = "Autorizado o uso da NF-e";
constexpr const char* kOtherCode =
    "Rejeicao: Codigo Numerico informado na Chave de Acesso difere do Codigo Numerico da NF-e [";
// One hour in milliseconds: how long Throttle mode keeps refusing after its first refused request,
// counted on the monitor's clock.
constexpr long long kRefusalMs = 3600LL * 1000;  // the throttle mode's hour

// Appends a "[name]" header and then one "key=value" line per pair, in the order given.
void section(Lines& out, const std::string& name, std::initializer_list<std::pair<const char*, std::string>> keys) {
    out.push_back("[" + name + "]");
    for (const auto& [k, v] : keys) out.push_back(std::string(k) + "=" + v);
}

// The authority could not be reached.
Lines unreachable() {
    // Two lines with no section, unlike every other answer here.
    return {"ERRO: Falha na comunicacao com o WebService da SEFAZ", "Erro Interno: 10060 - Tempo limite de conexao esgotado"};
}

// A missing argument reads as "", so a short request reaches the checks below without indexing
// past the end.
std::string arg(const Lines& args, std::size_t i) { return i < args.size() ? args[i] : ""; }

// A number argument: digits only, at most nine of them.
std::optional<long long> numberArg(const std::string& text) {
    // Gives nullopt for "", for more than nine characters, or for any character DigitsOnly drops,
    // so stoll cannot fail. "001" gives 1, and "0000000001" gives nullopt.
    if (text.empty() || text.size() > 9 || plat::DigitsOnly(text) != text) return std::nullopt;
    return std::stoll(text);
}

// The protocol in an XML the stand-in wrote (its copy under LOGS), "" when none.
std::string protocolInXml(const std::string& xml) {
    // Takes the text between the first <nProt> and the next </nProt>; 7 is the length of
    // "<nProt>". With no opening tag `end` is npos as well, so the result is "".
    const auto at = xml.find("<nProt>");
    const auto end = at == std::string::npos ? at : xml.find("</nProt>", at);
    return end == std::string::npos ? "" : xml.substr(at + 7, end - at - 7);
}

}  // namespace

std::optional<SeriesNumber> AuthorityMemory::numberOfKey(std::string_view key) {
    // The parts sit at the 0-based offsets 20, 22 and 25. A key with "65" at 20, "001" at 22 and
    // "000000123" at 25 names model "65", series 1, number 123.
    if (key.size() != 44 || plat::DigitsOnly(key) != key) return std::nullopt;
    return SeriesNumber{std::string(key.substr(20, 2)), std::stoi(std::string(key.substr(22, 3))),
                        std::stoll(std::string(key.substr(25, 9)))};
}

void AuthorityMemory::authorise(const std::string& key, const std::string& protocol, const std::string& received) {
    // A key that does not parse is dropped without notice. A later authorisation of the same
    // number replaces the stored key, protocol and time.
    if (const auto n = numberOfKey(key)) authorised_[*n] = {key, protocol, received};
}

const AuthorityMemory::Authorised* AuthorityMemory::authorised(const SeriesNumber& n) const {
    const auto it = authorised_.find(n);
    // The pointer points into the map, so it stays valid only while that entry is not replaced.
    return it == authorised_.end() ? nullptr : &it->second;
}

// The first call starts the period, and the period never restarts. With forMs 3600000, calls in
// that hour return true and every later call returns false.
bool AuthorityMemory::refusing(long long nowMs, long long forMs) {
    if (!refusingSince_) refusingSince_ = nowMs;
    return forMs < 0 || nowMs - *refusingSince_ < forMs;
}

// ThrottleAlways passes -1, so its refusal never ends. The refusal carries an INUTILIZACAO section
// even when it answers a query.
std::optional<std::vector<std::string>> MonitorStandIn::consumoIndevido() {
    if (mode_ != MonitorMode::Throttle && mode_ != MonitorMode::ThrottleAlways) return std::nullopt;
    if (!authority_.refusing(clock_.ticksMs(), mode_ == MonitorMode::ThrottleAlways ? -1 : kRefusalMs))
        return std::nullopt;
    return Lines{"ERRO: Consumo Indevido", "[INUTILIZACAO]", "CStat=656", "XMotivo="};
}

std::vector<std::string> MonitorStandIn::voiding(const std::vector<std::string>& args) {
    if (mode_ == MonitorMode::Offline) return unreachable();
    if (auto refused = consumoIndevido()) return *refused;
    // Arguments by position: 0 CNPJ, 2 year, 3 model, 4 series, 5 first number, 6 last number;
    // argument 1 is not read.
    const std::string model = arg(args, 3);
    const auto series = numberArg(arg(args, 4));
    const auto first = numberArg(arg(args, 5)), last = numberArg(arg(args, 6));

    std::string firstLine, reason, cStat, protocol;
    // With `error` the first line is "ERRO:"; otherwise the batch is reported processed, and the
    // refusal shows only in CStat and XMotivo.
    auto refuse = [&](const char* why, const char* code, bool error) {
        reason = why;
        cStat = code;
        firstLine = error ? "ERRO: " + reason : "OK: Lote processado";
    };
    // The checks run in order and the first match decides: Duplicate mode; then Reject mode or a
    // bad or reversed range; then a model other than "65"; then the numbers.
    if (mode_ == MonitorMode::Duplicate) {
        refuse(kVoidedBefore, "256", true);
    } else if (mode_ == MonitorMode::Reject || !series || !first || !last || *first > *last) {
        refuse(kVoidRefused, "211", false);
    } else if (model != "65") {
        refuse(kWrongModel, "236", false);
    } else {
        bool used = false, allVoided = true;
        // Any authorised number in the range refuses the whole range. The range counts as voided
        // before only when every number in it is voided.
        for (long long n = *first; n <= *last; ++n) {
            used = used || authority_.authorised({model, int(*series), n});
            allVoided = allVoided && authority_.voided({model, int(*series), n});
        }
        // A partly voided range with no authorised number is accepted whole: with 5 already
        // voided, 4 to 6 marks 4, 5 and 6.
        if (used) refuse(kNumberUsed, "241", false);
        else if (allVoided) refuse(kVoidedBefore, "256", true);
        else {
            for (long long n = *first; n <= *last; ++n) authority_.markVoided({model, int(*series), n});
            reason = kVoided;
            cStat = "102";
            // Only an accepted voiding takes a protocol; every refusal leaves NProt empty.
            protocol = nextProtocol();
            firstLine = "OK: " + reason;
        }
    }
    Lines out{firstLine};
    // Serie, NNFIni and NNFFin echo the arguments as sent, so leading zeros stay.
    section(out, "INUTILIZACAO",
            {{"Versao", "4.00"}, {"TpAmb", std::to_string(environment())}, {"CStat", cStat}, {"XMotivo", reason},
             {"CUF", "33"}, {"Ano", arg(args, 2)}, {"CNPJ", arg(args, 0)}, {"Modelo", model}, {"Serie", arg(args, 4)},
             {"NNFIni", arg(args, 5)}, {"NNFFin", arg(args, 6)},
             {"DhRecbto", plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss")}, {"NProt", protocol}});
    return out;
}

std::vector<std::string> MonitorStandIn::query(const std::vector<std::string>& args) {
    if (mode_ == MonitorMode::Offline) return unreachable();
    if (auto refused = consumoIndevido()) return *refused;
    // The first argument may be a path; only the first 44 characters of its file name serve as the
    // key.
    const std::string key = plat::Left(plat::fileNameOf(arg(args, 0)), 44);
    const auto number = AuthorityMemory::numberOfKey(key);

    // "Not found" also covers a malformed key, and a number with no record whose XML is missing or
    // has no protocol.
    std::string reason = kNotFound, cStat = "217", protocol, received;
    // In Loop mode any well-formed key gets the code mismatch, naming the key that was asked for.
    if (mode_ == MonitorMode::Loop && number) {
        reason = kOtherCode + key + "]";
        cStat = "216";
    } else if (const auto* note = number ? authority_.authorised(*number) : nullptr) {
        // The same model, series and number under a different key is answered with the mismatch,
        // naming the stored key.
        if (note->key == key) {
            reason = kAuthorised;
            cStat = "100";
            protocol = note->protocol;
            received = note->received;
        } else {
            reason = kOtherCode + note->key + "]";
            cStat = "216";
        }
    } else if (number) {
        // A note authorised before the stand-in kept its memory: its XML under LOGS.
        protocol = protocolInXml(plat::files::readText(xmlPathOf(key)).value_or(""));
        // On this path DhRecbto stays empty; only the protocol comes from the XML.
        if (!protocol.empty()) {
            reason = kAuthorised;
            cStat = "100";
        }
    }
    // The first line says "OK:" for every outcome, including "not found"; the Arquivo path is
    // filled only when a protocol exists.
    Lines out{"OK: " + reason};
    section(out, "CONSULTA", {{"Versao", "4.00"}, {"CStat", cStat}, {"XMotivo", reason}, {"ChNFe", key},
                              {"NProt", protocol}, {"DhRecbto", received},
                              {"Arquivo", protocol.empty() ? "" : xmlPathOf(key)}});
    return out;
}

}  // namespace tools
