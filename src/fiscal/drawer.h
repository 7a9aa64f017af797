#pragma once
// The cash drawer. With the printing agent (NFC-e and non-fiscal receipts through the agent,
// SETUP2[26] beginning "S" or "N") the drawer opens with a print file holding only "</gaveta>";
// with a printer written straight to its port (other modes) the printer's own drawer bytes are
// sent to the printer output.
#include <string>
#include <string_view>

#include "fiscal/print_files.h"
#include "core/context.h"

namespace fiscal {

// "</gaveta>" as a print file of its own, when SETUP2[26] begins with "S" or "N" (either case);
// other modes, or no print folder kept (the exchange with the agent not started), do nothing;
// so does an opening while the agent has not yet taken the previous drawer file. The drawer file is written straight as the print file (whole, under a
// temporary name), never through the staging file "acbr_comando_X.txt", so the last DANFE or
// voucher composed there stays for the reprint.
void ABRE_GAVETA_LPT1(till::Context& ctx, const ScreenNotice& notice = {});
// ABRE_GAVETA_LPT1 when SETUP2[27] is "S" and SETUP2[26] begins with "S" or "N".
void ABREGAVETALOGO(till::Context& ctx, const ScreenNotice& notice = {});
// The drawer bytes of the printer mode (by the end of SETUP2[26]): "D" ESC p; "EP" ESC p 0 '0'
// 0 255 CR LF; "DI" ESC "&0" FF '0' CR LF; "EL" ESC 'v' '9' CR LF; anything else nothing.
std::string drawerBytes(std::string_view printerMode);
// When SETUP2[27] begins with "S": the drawer bytes of the mode added to the printer output.
void ABRE_GAVETA_NAO_FISCAL(till::Context& ctx, const std::string& printerPath);

}  // namespace fiscal
