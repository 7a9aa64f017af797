#pragma once
// Files the sale screen names when it loads and activates. The recovery copy TEMP.TXT has its
// own header (sale/recovery_copy.h), the operator-of-the-day log too (sale/operator_day_log.h).
#include <optional>
#include <string>

#include "platform/amount.h"
#include "platform/datetime.h"
#include "core/context.h"

namespace till {

// The salesperson of the open sale: first line the code, second line the name.
inline constexpr const char* kSalespersonFile = "C:\\VARELO\\DADOS\\VENDEDOR.TXT";
// The copy of the last sale that a receipt cancellation works on.
inline constexpr const char* kLastToCancelFile = "c:\\varelo\\dados\\ultimo_para_cancelar.txt";
// The printer of a till without one: printing goes into this file.
inline constexpr const char* kNoPrinterFile = "C:\\TRV\\SEM_IMPRESSORA.TXT";
// The database of cash movements, created from its empty model when missing.
inline constexpr const char* kCashMovementsDb = "C:\\VARELO\\DADOS\\MOVCX.MDB";
inline constexpr const char* kCashMovementsModel = "C:\\VARELO\\DADOS\\RINICIO.MDB";

// The cash of the day: C:\VARELO\DADOS\DINHEIRO_ddMMyy.TXT.
std::string cashOfTheDayFile(const plat::DateTime& day);
// Creates the cash of the day holding "0.00" when it does not exist.
void ensureCashOfTheDay(const plat::DateTime& day);
// The cash of the day (missing reads 0); nullopt for a damaged value (beyond the limit of a
// day's amount), noted in the problems log.
std::optional<plat::Amount> cashOfTheDay(const plat::DateTime& day);
// Adds `amount` to the cash of the day (missing reads 0). False, the file left as it stands,
// when it could not be written, holds a damaged value or the sum would pass that limit.
bool addToCashOfTheDay(const plat::DateTime& today, plat::Amount amount);

// The NFC-e counter file of this till: "c:\varelo\DADOS\CNPJ_" + the store's CNPJ digits + "_CX"
// + till number "000" + "_" + account name + ".txt"; and the older name "c:\varelo\DADOS\CX" +
// till "000" + "_" + account name + ".txt", renamed to the new one when only it exists.
std::string nfceCounterFile(const Context& ctx, const std::string& accountName);
std::string oldNfceCounterFile(const Context& ctx, const std::string& accountName);

}  // namespace till
