#pragma once
// The NFC-e documents of the monitor stand-in: the note described by the till's request INI
// (arquivo_nfe.ini), its 44-digit access key, and the XML the stand-in writes for it, with the
// parts the till reads back (the Id with the key right before "><ide>", the QR code in a CDATA
// section of the qrCode element, the protocol when authorised).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/datetime.h"

namespace tools {

// The authority's refusal of a request: its status code and reason (ASCII, as the authority
// words it).
struct Refusal {
    std::string cStat, reason;
};

struct Note {
    std::string uf = "33";
    std::string cnpj;        // 14 digits
    std::string model = "65";
    int series = 1;
    long long number = 0;
    int emissionType = 1;    // tpEmis: 1 normal, 9 offline contingency
    std::string numericCode; // cNF, 8 digits
    int environment = 2;     // tpAmb: 1 production, 2 homologation
    std::string total;       // vNF
    std::vector<std::pair<std::string, std::string>> payments;  // tPag and vPag of each [PagNNN]
    plat::DateTime issued;
    std::string key;         // 44 digits
    std::optional<Refusal> refusal;  // what the authority finds wrong in the request
};

struct Protocol {
    std::string number;      // nProt
    plat::DateTime received;
};

// Modulus-11 check digit of the first 43 digits of an access key.
char keyCheckDigit(std::string_view digits43);
// 44 digits whose last is the check digit of the others.
bool accessKeyValid(std::string_view key);
// The checks the authority makes on a note before it signs it, on the request's lines: the items
// add up to ValorProduto, the payments to ValorNota, each NCM has 8 digits and is not
// "00000000", each CFOP has 4 digits, the numeric code differs from the number, and the
// consumer's CPF or CNPJ has its check digits. A request without items (a bare test request)
// is not checked.
std::optional<Refusal> authorityRefusal(const std::vector<std::string>& request);
// Builds the key of a note from its other fields.
std::string accessKey(const Note& n);
// The note of a request INI (a Windows path); nullopt when it cannot be read or has no number.
std::optional<Note> noteFromRequest(std::string_view requestPath, const plat::DateTime& now, int environment);
// The protocol element of an authorised note.
std::string protocolXml(const std::string& key, int environment, const Protocol& protocol);
// The note's XML, on one line.
std::string noteXml(const Note& n, const std::optional<Protocol>& protocol);
// The access key in an XML text (the 44 characters after Id="NFe); "" when there is none.
std::string keyOfXml(std::string_view xml);

}  // namespace tools
