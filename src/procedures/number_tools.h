#pragma once
// The number maintenance tools: the panel Frame2 of the sale screen (shown by a double-click on
// Image7) with the range voiding, the query, the key list, the XML resend and the table
// rebuild, and the number-adjusting pass INUTILIZAR_NOTAS_NAO_ENVIADAS that the Z reading runs.
// Each tool talks to ACBrMonitorPLUS one command at a time (fiscal/monitor_exchange.h).
//
// Values every tool shares live here; each tool has its own file (number_tools_*.cpp).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/context.h"
#include "fiscal/nfce_files.h"

namespace till {
class ABERTO;
}

namespace fiscal::numbers {

inline constexpr const char* kJustification = "DEFEITO O MICRO";
// NFC-e numbers are voided as model 65, by the range voiding too.
inline constexpr const char* kModel = "65";
inline constexpr const char* kVoidingFolder = "C:\\VARELO\\INUTILIZACAO";
inline constexpr const char* kVoidedList = "C:\\varelo\\INUTILIZACAO\\INUTILIZACAO.TXT";
using ::fiscal::kContingencyFolder;  // nfce_files.h
using ::fiscal::kSentFolder;
inline constexpr const char* kCompletionPrompt = "PODE_CONTINUAR.WAV";

// The check digit of an access key: "" for a text that is not all digits; else the modulus-11
// digit (weights 9 down to 2 from the rightmost digit, again from 9; remainders 0 and 10 give "0").
std::string DIGITO_DA_CHAVE(std::string_view text);

// The store's CNPJ (SETUP0[3]) with everything but its digits removed.
std::string cnpjDigits(const till::Context& ctx);

// The access key the query and key-list tools build: "33" + AAMM + CNPJ digits + "65" + series
// (3 digits) + number (9 digits) + "1" + "00000012", then its check digit.
std::string toolAccessKey(std::string_view aamm, std::string_view cnpj, int64_t series, int64_t number);

// A series as the tools take it from the series box: 1 to 3 digits; "" for anything else.
std::string seriesFromBox(std::string_view typed);

// A number in an access key (characters 21-22 model, 23-25 series, 26-34 number) when the name
// starts with 44 digits.
struct KeyNumber {
    std::string model;
    int64_t series = 0, number = 0;
};
bool keyNumberOf(std::string_view name, KeyNumber& out);

// Binds the panel Frame2, its tools and the hook INUTILIZAR_NOTAS_NAO_ENVIADAS.
void attachNumberTools(till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal::numbers
