#pragma once
// The recovery copy of the open sale, C:\VARELO\DADOS\TEMP.TXT: every line of the item list
// List1, then a line "FIM", then three number lines: the item count QTD_ITENS, the sale total
// TOTAL_DA_VENDA and the sale tax accumulator. Item registration rewrites it after every item;
// the sale screen reads it back after a restart to continue the sale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The lines of a copy: the item lines, "FIM", then the item count, the total and the tax
// accumulator as plain numbers ("2", "45.88", "3.24").
std::vector<std::string> recoveryCopyLines(const std::vector<std::string>& itemLines, int64_t QTD_ITENS,
                                           plat::Amount TOTAL_DA_VENDA, plat::Amount saleTaxAccumulator);
// Rewrites the copy whole, under a temporary name renamed into place: a crash at any instant
// leaves the previous copy or the new one, never a torn one. False when it could not be written.
bool writeRecoveryCopy(const std::vector<std::string>& itemLines, int64_t QTD_ITENS, plat::Amount TOTAL_DA_VENDA,
                       plat::Amount saleTaxAccumulator);

// Rewrites the copy after each item of a long sale without encoding the whole item list again:
// it keeps the Windows-1252 bytes of the lines it wrote last and encodes only the lines that
// changed since (any line may change: a removed or discounted item is marked in place). The
// file is replaced whole each time, as writeRecoveryCopy does.
class RecoveryCopyWriter {
public:
    bool write(const std::vector<std::string>& itemLines, int64_t QTD_ITENS, plat::Amount TOTAL_DA_VENDA,
               plat::Amount saleTaxAccumulator);

private:
    std::vector<std::string> lines_;  // the item lines written last
    std::vector<size_t> ends_;        // where each one's bytes end in bytes_
    std::string bytes_;               // their encoded bytes, each line ended by CR LF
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
// The same under another stem: stem + yyyymmdd_hhmmss + ".TXT" beside the copy.
std::string moveCopyAside(const std::string& copy, const plat::DateTime& now, std::string_view stem);

}  // namespace till
