#pragma once
// The texts of a receipt's end: the closing lines added to the on-screen receipt (List1), the
// totals block, the payment lines and the end printed on a non-fiscal receipt, and the header of a
// non-fiscal receipt. Only text here; the closings (payment/closing.h) write it.
#include <string>
#include <vector>

#include "platform/amount.h"
#include "sale/status_line.h"

namespace till::receipt {

inline constexpr const char* kDoubleRule = "   =====================================";
inline constexpr const char* kSingleRule = "   -------------------------------------";
inline constexpr const char* kNotFiscal = "** N A O   E   C U P O M   F I S C A L **";
inline constexpr const char* kCardWarning = status_text::AVISANDO_CARTAO;

// A label of the on-screen lines followed by its amount, "0.00" right-aligned to column 40.
std::string screenLine(const std::string& label, plat::Amount amount);

// One tender of the on-screen closing lines.
struct ScreenTender {
    std::string label;  // "                  CARTAO:", or a modality name
    plat::Amount amount;
};

// What the on-screen closing lines show.
struct ScreenClosing {
    plat::Amount total;
    std::vector<ScreenTender> tenders;   // those above 0, in the order printed
    bool showReceived = true;            // "TOTAL RECEBIDO:" (grid closings)
    plat::Amount received;
    plat::Amount change;                 // "TROCO:" when above 0
    plat::Amount discount;               // "VOCE ECONOMIZOU:" when above 0
    plat::Amount clubSaving;             // "CLIENTE+ ECONOMIZARIA:" lines when above 0 (cash closing)
    std::string closingMessage;          // SETUP1[3]
    std::string tillNumber, operatorCode;
    std::string now;                     // "dd/mm/yyyy hh:mm:ss"
};
std::vector<std::string> screenClosingLines(const ScreenClosing& c);

// The on-screen label of a fixed-grid tender (0 card, 1 cheque, 2 ticket, 3 other, 4 cash); the
// fourth is "VALE DEVOLUCAO:" unless the configured name (SETUP2[13], trimmed) is "05" or "OUTROS".
std::string fixedTenderLabel(int tender, const std::string& otherName);

// The totals block of a non-fiscal receipt (without tags).
std::vector<std::string> totalsBlock(plat::Amount total, plat::Amount discount, bool notFiscalBanner);

// A printed payment line: the tender name in 24 columns and the amount "0.00" in 16.
std::string paymentLine(const std::string& name, plat::Amount amount);
std::string changeLine(plat::Amount change);

// The printed end of a non-fiscal receipt: approximate taxes (after the currency text SETUP1[11]),
// final message, feed lines.
std::vector<std::string> nonFiscalEnd(const std::string& valuePrefix, plat::Amount taxes, plat::Amount total,
                                      const std::string& finalMessage, int feedLines);

// The header of a non-fiscal receipt, each line centred in 40 columns.
struct Header {
    std::string storeName, address, district, phone;
    std::string cnpj, stateRegistration;  // "" when not printed
    bool notFiscalBanner = false;
    int64_t coupon = 0;
};
std::vector<std::string> headerLines(const Header& h);
std::string centred(const std::string& text, int width = 40);

// The header of the on-screen receipt, the first rows of the item list List1 (and so of the
// recovery copy TEMP.TXT), each centred in 40 columns: 0 a rule, 1 the store's legal name,
// 2 street and number, 3 district, 4 city - state, 5 phone, 6 blank, 7 the sale start, then,
// with a customer document, "CPF/CNPJ CONSUMIDOR: ...", then "CNPJ: ...", "IE: ..." and
// "COO:" + the coupon number. The DANFE finds the store name and CNPJ rows by these places.
struct ScreenHeader {
    std::string legalName, streetAndNumber, district, city, state, cep, phone;
    std::string saleStart;         // "dd/mm/yyyy hh:mm:ss"
    std::string customerDocument;  // "" when the consumer is not identified
    std::string cnpj, stateRegistration;
    int64_t coupon = 0;
};
std::vector<std::string> screenHeaderLines(const ScreenHeader& h);
inline constexpr int kHeaderStoreNameRow = 1;
// The CNPJ row, and the first row after the header, without and with a customer document.
inline constexpr int headerCnpjRow(bool customerDocument) { return customerDocument ? 9 : 8; }
inline constexpr int headerRows(bool customerDocument) { return customerDocument ? 12 : 11; }

}  // namespace till::receipt
