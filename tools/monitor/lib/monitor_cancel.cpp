// The authority's side of a note's cancellation: it cancels only a note it authorised, once.
// What it authorised is its own record of this run, or the note's XML under LOGS\ holding a
// protocol; a cancellation leaves the event's XML beside it, so a cancelled note stays
// cancelled after a restart of the monitor.
#include "monitor/lib/monitor_standin.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tools {

namespace {

constexpr const char* kNeverAuthorised = "Rejeicao: NF-e nao consta na base de dados da SEFAZ";
constexpr const char* kAlreadyCancelled = "Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ";

std::vector<std::string> refusal(const std::string& key, const char* cStat, const char* reason) {
    return {"OK: Lote de evento processado", "[CANCELAMENTO]", "Versao=4.00", std::string("CStat=") + cStat,
            std::string("XMotivo=") + reason, "ChNFe=" + key, "NProt=", "TpEvento=110111"};
}

// The note's XML holds a protocol (an authorised note).
bool hasProtocol(const std::string& xml) {
    const auto at = xml.find("<nProt>");
    if (at == std::string::npos) return false;
    const auto end = xml.find("</nProt>", at);
    return end != std::string::npos && end > at + 7;
}

bool wellFormed(const std::string& key) { return plat::Len(key) == 44 && plat::DigitsOnly(key) == key; }

}  // namespace

std::optional<std::vector<std::string>> MonitorStandIn::cancelRefusal(const std::string& key) {
    const std::string event = plat::joinPath(folder(), "LOGS\\" + key + "11011101-procEventoNFe.xml");
    if (wellFormed(key) && (cancelled_.count(key) || plat::files::exists(event)))
        return refusal(key, "218", kAlreadyCancelled);
    bool authorised = false;
    if (wellFormed(key)) {
        const int series = static_cast<int>(plat::ValInt(key.substr(22, 3)));
        const long long number = plat::ValInt(key.substr(25, 9));
        const auto xml = plat::files::readText(xmlPathOf(key));
        authorised = authorised_.count({series, number}) || (xml && hasProtocol(*xml));
    }
    if (!authorised) return refusal(key, "217", kNeverAuthorised);
    return std::nullopt;
}

void MonitorStandIn::noteCancelled(const std::string& key) {
    cancelled_.insert(key);
    const std::string event = plat::joinPath(folder(), "LOGS\\" + key + "11011101-procEventoNFe.xml");
    (void)plat::files::writeText(event, "<procEventoNFe><chNFe>" + key + "</chNFe><tpEvento>110111</tpEvento></procEventoNFe>");  // the stand-in keeps no promise of its files
}

}  // namespace tools
