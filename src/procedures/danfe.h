#pragma once
// The DANFE NFC-e printed by the till (na_marra_2, and na_marra_3 for a customer-account sale):
// the on-screen receipt of the sale (the open sale's lines, which List1 shows) between a fiscal
// header and a fiscal footer with the approximate taxes, number and series, the access key and the QR code read
// from the note's XML (danfe_xml.h), and the consumer.
//
// The CNPJ row and the start of the body are those of the header the sale was opened with
// (receipt::headerCnpjRow/headerRows, told by the customer row in the list), whatever the
// customer identification holds when the DANFE prints.
//
// Printing composes the staging file "acbr_comando_X.txt", appends the list to the monthly log
// c:\varelo\dados\log_mm_yyyy.txt, copies the document to the reprint copy and to the archive
// "C:\Q7NFCE\CUPOM\" + number "000000" + ".TXT", and hands it over (after the question
// "Imprimir cupom?" when SETUP1[97] asks for it). Every hand-over first waits until the agent
// took the previous print file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/amount.h"
#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal {

inline constexpr const char* kReceiptArchiveFolder = "C:\\Q7NFCE\\CUPOM\\";
inline constexpr const char* kPrintQuestion = "Imprimir cupom?";
inline constexpr const char* kPrintQuestionTitle = "PDVN4";
inline constexpr const char* kPrintQuestionPrompt = "DESEJA_IMPRIMIR_O_CUPOM.WAV";
// The consultation address of the tax authority of the note's state (cUF 33), printed under the key.
inline constexpr const char* kConsultationAddress = "www.fazenda.rj.gov.br/nfce/consulta";

// Printer widths of SETUP2[26]: the DANFE's and the non-fiscal voucher's.
int danfeWidth(std::string_view printerMode);
int voucherWidth(std::string_view printerMode);

// The note the DANFE prints.
struct DanfeNote {
    int64_t number = 0;
    std::string series;
    bool contingency = false;
    std::string xmlPath;             // the authorised XML, or its copy in CONTINGENCIA
    std::string consumerDocument;    // CPF or CNPJ, "" when not identified
    std::string customerName;        // the customer account's name
    std::string address;             // the customer's address row, "" for none
    plat::Amount taxTotal, saleTotal;
    bool customerAccount = false;    // na_marra_3
};

// Everything the lines depend on besides the note.
struct DanfeContext {
    std::vector<std::string> rows;   // the item list, row 0 first
    int width = 60;
    std::string stateRegistration, street, district, city, state;  // SETUP0[4..8]
    bool tillLine = false;           // line 7: the store's additional data has its third element
    std::string tillNumber;          // three digits
    std::string now;                 // "dd/mm/yyyy hh:mm:ss"
    std::string screenNote;          // Label5, when SETUP1[44] is "S"; "" otherwise
    std::string accessKey, qrText;
};

// "(Lei Federal 12.741/2012) R$ 1.23 (4.5%) IBPT": the percentage of the sale total, "0.0" for a
// total of 0.
std::string taxPercentText(plat::Amount tax, plat::Amount total);
// SETUP1[11] + "Val.Aprox.Tributos " + tax + "(" + percentage + "%)Fonte:IBPT", for the receipt texts.
std::string approximateTaxLine(const std::string& valuePrefix, plat::Amount tax, plat::Amount total);

std::vector<std::string> danfeLines(const DanfeNote& note, const DanfeContext& c);

// The rows of the header the sale was opened with: its CNPJ row and the first body row (one row
// later when it has the customer row); a row of the list, "" past its end.
int cnpjRowOf(const std::vector<std::string>& rows);
int bodyStartOf(const std::vector<std::string>& rows);
std::string listRow(const std::vector<std::string>& rows, int n);

// The receipt lines of the open sale (what the item list shows), as the DANFE reads them: the
// line of an item taken off the sale carries the removal mark "EXCL" (characters 43 to 46).
std::vector<std::string> saleRows(const till::ABERTO& sale);
// The approximate taxes of the open sale's items not removed: the figure the receipt and the
// NFC-e request carry.
plat::Amount approximateTaxOf(const till::ABERTO& sale);

// What a printed DANFE leaves for the receipt texts.
struct DanfePrinted {
    std::string archiveCopy;     // the archive file written
    std::string approximateTax;  // the "Val.Aprox.Tributos" line
};
DanfePrinted na_marra_2(till::Context& ctx, till::ABERTO& sale, DanfeNote note);
DanfePrinted na_marra_3(till::Context& ctx, till::ABERTO& sale, DanfeNote note);

// The archive copy of a receipt number: "C:\Q7NFCE\CUPOM\" + "000000" + ".TXT".
std::string archiveCopyOf(int64_t number);
// The monthly log of printed item lists.
std::string monthlyLog(const plat::DateTime& day);
// After the document is composed in its staging file: the monthly log, the reprint copy and the
// archive copy, the pause and the print question (shared with the non-fiscal vouchers).
void fileAndHandOver(till::Context& ctx, till::ABERTO& sale, int64_t number);

}  // namespace fiscal
