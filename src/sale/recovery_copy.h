#pragma once
// The recovery copy of the open sale, C:\VARELO\DADOS\TEMP.TXT: every line of the item list
// List1, then a line "FIM", then three number lines: the item count QTD_ITENS, the sale total
// TOTAL_DA_VENDA and the sale tax accumulator. Item registration rewrites it after every item;
// the sale screen reads it back after a restart to continue the sale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "platform/datetime.h"

namespace till {

inline constexpr const char* kRecoveryCopy = "C:\\VARELO\\DADOS\\TEMP.TXT";
// The line that ends the item lines.
inline constexpr const char* kRecoveryCopyEnd = "FIM";

struct RecoveryCopy {
    std::vector<std::string> itemLines;  // the lines of List1, in order
    int64_t QTD_ITENS = 0;
    plat::Amount TOTAL_DA_VENDA;
    plat::Amount saleTaxAccumulator;
};

// The copy read from its lines. nullopt when it is damaged: no line starting with "FIM", fewer
// than three lines after it, or one of those three that is not a number.
std::optional<RecoveryCopy> parseRecoveryCopy(const std::vector<std::string>& lines);

// The name a damaged copy is moved to, beside it: TEMP_DANIFICADO_yyyymmdd_hhmmss.TXT in the
// same folder (a counter is added when that name is taken).
std::string damagedCopyName(const std::string& copy, const plat::DateTime& now);
// Moves a damaged copy aside under that name, so that the next start is clean and nothing is
// lost. Returns the new name, "" when it could not be moved.
std::string moveDamagedCopyAside(const std::string& copy, const plat::DateTime& now);

}  // namespace till
