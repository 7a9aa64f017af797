#pragma once
// The card vouchers on paper: the copies approved since the last print (viacliente.txt and
// vialoja.txt in the print folder, each voucher followed by a line "###") become a print file
// for the printing agent, kept as acbr_comando_TefCliente.txt / acbr_comando_TefLoja.txt for
// local reprints. Called by the card screen, the reversal typed on the sale screen, the receipt
// cancellation and the DANFE.
#include <string>
#include <vector>

#include "core/context.h"

namespace till {

class ABERTO;

// The print lines of a voucher file's lines: voucher lines in pairs, centred, two blanks
// between ("</ce>" + first + "  " + second); a line left without a partner before a "###" is
// printed alone; a "###" between vouchers feeds and cuts; the last "###" is dropped; three
// blank lines end the document. Double quotes are removed.
std::vector<std::string> voucherPrintLines(const std::vector<std::string>& voucherLines);

// Prints the customer (store) copies waiting in the print folder; nothing when there are none.
void Na_marra_Tef_Cliente(Context& ctx, ABERTO& sale);
void Na_marra_Tef_Loja(Context& ctx, ABERTO& sale);

// Hands a kept copy (acbr_comando_TefCliente.txt or _TefLoja.txt) to the printer again, after a
// 0.5 s pause, and waits for the agent to take it. `customer` chooses the copy.
void ReimprimirTefPdv(Context& ctx, ABERTO& sale, bool customer);

}  // namespace till
