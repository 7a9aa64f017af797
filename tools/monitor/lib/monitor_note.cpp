/*
 * Models a note from an INI-style request. noteFromRequest() reads its fields, accessKey() builds
 * the 44-digit key with a check digit, and authorityRefusal() checks the request for the first
 * rejection that applies. noteXml() and protocolXml() render the note and its protocol, and
 * keyOfXml() reads the key back out of such XML.
 */
#include "monitor/lib/monitor_note.h"

#include "fiscal/customer_document.h"
#include "platform/ini.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tools {

namespace {

// Strips non-digits, then keeps the rightmost `width` digits or left-pads with zeros: ("7", 2)
// gives "07" and ("12345", 2) gives "45".
std::string digitsPadded(std::string_view s, long width) {
    const std::string d = plat::DigitsOnly(s);
    const long len = plat::Len(d);
    return len >= width ? plat::Right(d, width) : std::string(std::size_t(width - len), '0') + d;
}

std::string element(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
}

std::string isoWithZone(const plat::DateTime& t) { return plat::Format(t, "yyyy-MM-dd") + "T" + plat::Format(t, "hh:mm:ss") + "-03:00"; }

}  // namespace

char keyCheckDigit(std::string_view digits43) { return fiscal::modulus11(digits43, 9); }

bool accessKeyValid(std::string_view key) {
    return key.size() == 44 && plat::DigitsOnly(key) == key && keyCheckDigit(key.substr(0, 43)) == key[43];
}

// With no Produto001, the request is not checked. Checks run in order, and the first failure wins:
// each item's NCM, then its CFOP, then the item sum, the payment sum, the numeric code and the
// recipient's document. An unreadable amount counts as minus one cent.
std::optional<Refusal> authorityRefusal(const std::vector<std::string>& request) {
    const auto read = [&](const std::string& section, const char* key) { return plat::iniRead(request, section, key); };
    const auto amount = [&](const std::string& section, const char* key) {
        return plat::Amount::parse(read(section, key)).value_or(plat::Amount::fromCents(-1));
    };
    // Sections are numbered with three digits: Produto001, Pag002.
    const auto numbered = [](const char* prefix, int n) { return prefix + plat::Format(int64_t(n), "000"); };
    if (read(numbered("Produto", 1), "Codigo").empty()) return std::nullopt;
    plat::Amount items, paid;
    for (int n = 1; !read(numbered("Produto", n), "Codigo").empty(); ++n) {
        const std::string section = numbered("Produto", n);
        items += amount(section, "ValorTotal");
        const std::string ncm = read(section, "NCM"), cfop = read(section, "cfop");
        if (ncm.size() != 8 || plat::DigitsOnly(ncm) != ncm || ncm == "00000000")
            return Refusal{"778", "Rejeicao: Informado NCM inexistente"};
        if (cfop.size() != 4 || plat::DigitsOnly(cfop) != cfop) return Refusal{"326", "Rejeicao: CFOP inexistente"};
    }
    if (items != amount("Total", "ValorProduto"))
        return Refusal{"564", "Rejeicao: Total do Produto / Servico difere do somatorio dos itens"};
    for (int n = 1; !read(numbered("Pag", n), "TPag").empty(); ++n) paid += amount(numbered("Pag", n), "Vpag");
    if (paid != amount("Total", "ValorNota"))
        return Refusal{"904", "Rejeicao: Valor total do pagamento difere do valor da nota"};
    if (plat::ValInt(read("Identificacao", "Codigo")) == plat::ValInt(read("Identificacao", "Numero")))
        return Refusal{"897", "Rejeicao: Codigo numerico em formato invalido"};
    const std::string document = read("Destinatario", "CNPJ");
    // An 11-character document is checked as a CPF and a 14-character one as a CNPJ. Any other
    // non-empty length gets the CPF refusal 237, and an empty one passes.
    if (document.size() == 11 ? !fiscal::cpfValid(document) : document.size() == 14 ? !fiscal::cnpjValid(document)
                                                                                     : !document.empty())
        return document.size() == 14 ? Refusal{"208", "Rejeicao: CNPJ do destinatario invalido"}
                                     : Refusal{"237", "Rejeicao: CPF do destinatario invalido"};
    return std::nullopt;
}

std::string accessKey(const Note& n) {
    // Digits in order: UF 2, year and month 4, CNPJ 14, model 2, series 3 from offset 22, number 9
    // from offset 25, emission type 1 and numeric code 8. That makes 43, plus the check digit for
    // 44.
    const std::string body = digitsPadded(n.uf, 2) + plat::Format(n.issued, "yyMM") + digitsPadded(n.cnpj, 14) +
                             digitsPadded(n.model, 2) + plat::Format(int64_t(n.series), "000") +
                             plat::Format(int64_t(n.number), "000000000") + std::to_string(n.emissionType % 10) +
                             digitsPadded(n.numericCode, 8);
    return body + keyCheckDigit(body);
}

// Returns nullopt if the file cannot be read or Numero is not positive. An empty cUF or Modelo
// keeps the Note's default. The key is computed after `issued` is set because the key embeds its
// year and month.
std::optional<Note> noteFromRequest(std::string_view requestPath, const plat::DateTime& now, int environment) {
    const auto lines = plat::files::readLines(requestPath);
    if (!lines) return std::nullopt;
    const auto read = [&](const char* section, const char* key) { return plat::iniRead(*lines, section, key); };
    Note n;
    n.number = plat::ValInt(read("Identificacao", "Numero"));
    if (n.number <= 0) return std::nullopt;
    const std::string uf = read("Identificacao", "cUF");
    if (!uf.empty()) n.uf = uf;
    const std::string model = read("Identificacao", "Modelo");
    if (!model.empty()) n.model = model;
    n.series = int(plat::ValInt(read("Identificacao", "Serie")));
    // Any TPEmis other than "9" becomes 1.
    n.emissionType = read("Identificacao", "TPEmis") == "9" ? 9 : 1;
    n.numericCode = digitsPadded(read("Identificacao", "Codigo"), 8);
    n.cnpj = digitsPadded(read("Emitente", "CNPJ"), 14);
    n.total = read("Total", "ValorNota");
    for (int p = 1;; ++p) {
        const std::string section = "Pag" + plat::Format(int64_t(p), "000");
        const std::string kind = plat::iniRead(*lines, section, "TPag");
        if (kind.empty()) break;
        n.payments.emplace_back(kind, plat::iniRead(*lines, section, "Vpag"));
    }
    n.environment = environment;
    n.issued = now;
    n.key = accessKey(n);
    n.refusal = authorityRefusal(*lines);
    return n;
}

std::string noteXml(const Note& n, const std::optional<Protocol>& protocol) {
    // The QR text joins the key, the environment, and the key's last 8 then first 8 digits,
    // separated by bars.
    const std::string qr = "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?p=" + n.key + "|2|" +
                           std::to_string(n.environment) + "|1|" + plat::Right(n.key, 8) + plat::Left(n.key, 8);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe>";
    xml += "<infNFe versao=\"4.00\" Id=\"NFe" + n.key + "\"><ide>" + element("cUF", n.uf) +
           element("cNF", n.numericCode) + element("natOp", "VENDAS ESTADUAL") + element("mod", n.model) +
           element("serie", std::to_string(n.series)) + element("nNF", std::to_string(n.number)) +
           element("dhEmi", isoWithZone(n.issued)) + element("tpEmis", std::to_string(n.emissionType)) +
           element("tpAmb", std::to_string(n.environment)) + "</ide>";
    xml += "<emit>" + element("CNPJ", n.cnpj) + "</emit>";
    xml += "<total><ICMSTot>" + element("vNF", n.total) + "</ICMSTot></total><pag>";
    for (const auto& [kind, value] : n.payments) xml += "<detPag>" + element("tPag", kind) + element("vPag", value) + "</detPag>";
    xml += "</pag></infNFe>";
    xml += "<infNFeSupl><qrCode><![CDATA[" + qr + "]]></qrCode>" +
           element("urlChave", "www.fazenda.rj.gov.br/nfce/consulta") + "</infNFeSupl></NFe>";
    // The protocol goes inside nfeProc, after NFe.
    if (protocol) xml += protocolXml(n.key, n.environment, *protocol);
    return xml + "</nfeProc>";
}

std::string protocolXml(const std::string& key, int environment, const Protocol& protocol) {
    return "<protNFe versao=\"4.00\"><infProt>" + element("tpAmb", std::to_string(environment)) +
           element("chNFe", key) + element("dhRecbto", isoWithZone(protocol.received)) +
           element("nProt", protocol.number) + element("cStat", "100") +
           element("xMotivo", "Autorizado o uso da NF-e") + "</infProt></protNFe>";
}

// InStr returns 0 when the marker is absent, and positions count from 1. The key therefore starts
// 7 characters after the marker's position and must be 44 digits, or "" is returned.
std::string keyOfXml(std::string_view xml) {
    const long at = plat::InStr(xml, "Id=\"NFe");
    if (at == 0) return "";
    const std::string key = plat::Mid(xml, at + 7, 44);
    return plat::Len(key) == 44 && plat::DigitsOnly(key) == key ? key : "";
}

}  // namespace tools
