#pragma once
// The sale an NFC-e describes, read from the recovery copy TEMP.TXT (the item list of the sale
// screen, "FIM", the item count, the sale total, the tax accumulator). This is the one place
// the note reads the sale from: a sale held as a typed value can replace it here.
//
// Item lines are read by their columns (sale/item_lines.h): item number 1-4, code 6-17 and its
// check digit 19, mark 43-46 ("EXCL" removed, skipped; "DESC" an item discount). The next line
// is the quantity line (quantity 1-12, unit price 16-24, item total 32-40); after it an item
// discount has its discount line (the value after the discount in its last 10 characters) and a
// club sale its club line (the club total in 29-40, ended by "TDESCONTO").
#include <optional>
#include <string>
#include <vector>

#include "platform/amount.h"

namespace fiscal {

struct NoteItem {
    std::string code;          // 13 characters: columns 6-17 trimmed, then column 19
    std::string code12;        // columns 6-17 trimmed
    bool discounted = false;   // marked "DESC"
    plat::Amount quantity, unitPrice, total;
};

struct SaleForNote {
    std::vector<NoteItem> items;  // in list order, removed items left out
    plat::Amount total;           // the sale total written after "FIM"
    // Why the sale cannot be described ("" when it can): no copy, no "FIM", an item whose
    // quantity line cannot be read. The message names the item's code.
    std::string fault;
};

inline constexpr const char* kNoSaleCopy = "NFC-e NÃO GERADA: VENDA NÃO ENCONTRADA (TEMP.TXT).";
inline constexpr const char* kSaleCopyCut = "NFC-e NÃO GERADA: VENDA INCOMPLETA (TEMP.TXT SEM FIM).";
inline constexpr const char* kNoItems = "NFC-e NÃO GERADA: VENDA SEM ITENS.";
// Followed by the item's code.
inline constexpr const char* kGarbledItem = "NFC-e NÃO GERADA: ITEM ILEGÍVEL, CÓDIGO ";

// Reads the lines of a copy (nullopt: no copy). The whole copy is read, however long.
SaleForNote readSaleForNote(const std::optional<std::vector<std::string>>& lines);
// The same from C:\VARELO\DADOS\TEMP.TXT.
SaleForNote readSaleForNote();

}  // namespace fiscal
