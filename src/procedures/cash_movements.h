#pragma once
// Cash withdrawal (sangria) and supply (suprimento) from the sale screen, the service label and
// the cash limit (STATUS_DO_SERVICO), and the movement's voucher.
//
// A movement, once its supervisor (SETUP1[21] "S") has been asked by the input interpreter:
// the drawer opens for a withdrawal, the amount form takes the amount (0 or Cancelar: nothing
// is written), then the journal record "SA:"/"SU:", the day's running total `Sangria` or
// `Suprimento` and the cash of the day (SETUP1[89] "S") are written, in that order, before the
// voucher is handed to the printing agent: no voucher is printed for money the till has not
// recorded. Then the service label and the cash limit, the sync counter 30 and the journal
// transfer to the server.
#include <string>
#include <vector>

#include "platform/amount.h"
#include "platform/datetime.h"
#include "core/context.h"

namespace till {

class ABERTO;

// The service mode file: "0" hidden, "1" the cash of the day, "2" automatic cancellation on.
inline constexpr const char* kServiceModeFile = "C:\\VARELO\\DADOS\\SERVICO.TXT";

namespace cash_text {
inline constexpr const char* PRECISA_FAZER_A_SANGRIA = "PRECISA FAZER A SANGRIA.";
inline constexpr const char* DISPONIVEL = "DISPONIVEL NO CAIXA EM DINHEIRO:";
inline constexpr const char* CANCELAMENTO_AUTOMATICO = "CANCELAMENTO AUTOMÁTICO DE CUPOM LIGADO, 'CAD:DESLIGA'";
}  // namespace cash_text

// Binds sangria, supri and STATUS_DO_SERVICO of the sale screen (and adds its service label
// SERVICE).
void attachCashMovements(Context& ctx, ABERTO& sale);

enum class CashMovementKind { Withdrawal, Supply };

// The movement from the sale screen (refused while a sale is open).
void cashMovement(Context& ctx, ABERTO& sale, CashMovementKind kind);

// What the voucher names.
struct CashVoucher {
    CashMovementKind kind;
    plat::Amount amount;
    std::string operatorName;
    std::string supervisorName;  // "" when no supervisor was asked for this movement
    plat::DateTime when;
};
// The voucher's lines: the 58 mm form (SangriaSuprimento_pos58) or, for SETUP2[26] ending in
// "W", SangriaSupriSweda; `feedLines` blank lines at the end.
std::vector<std::string> SangriaSuprimento_pos58(const CashVoucher& v, int feedLines);
std::vector<std::string> SangriaSupriSweda(const CashVoucher& v, int feedLines);

// The service label and the cash limit. `limitNoticePosted` remembers that notice 65/22 was
// posted for the cash at or above the limit; it is posted again only after the cash fell below.
void STATUS_DO_SERVICO(Context& ctx, ABERTO& sale, bool& limitNoticePosted);

}  // namespace till
