#pragma once
// reimpressao: the reprint of the End key and of the screen's "Reimprimir a última nota".
//
//  - SETUP2[43] "S" (the monitor prints the DANFE): the monitor's last print command is sent
//    again ("IMPRIMINDO..." meanwhile);
//  - the selected row of the item list is the header's "COO:" row (SETUP2[14] 0): that receipt
//    from the archive "C:\Q7NFCE\CUPOM\" + its number + ".TXT", or "Não encontrei o cupom!";
//  - otherwise the last DANFE or voucher, from the staging file it was composed in (the drawer
//    never writes there, so a drawer opening in between does not lose it).
#include <string>

#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal {

inline constexpr const char* kReceiptNotFound = "Não encontrei o cupom!";
inline constexpr const char* kPrinting = "IMPRIMINDO...";

// The receipt number of a selected "COO:" row: its digits, "" for any other row.
std::string receiptOfRow(const std::string& row);

void reimpressao(till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal
