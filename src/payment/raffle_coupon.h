#pragma once
// The raffle coupon: when the store runs a raffle (SETUP0[109] "S"), each sale of an NFC-e till
// ends with a coupon for the customer to drop in the raffle box. The raffle itself is described
// by the store in C:\VARELO\dados\sorteio.txt:
//
//   line 1   first day of the raffle (dd/mm/yyyy)
//   line 2   last day
//   line 3   who takes part: "1" only a sale with an identified customer (the coupon carries the
//            name and CPF/CNPJ), "0" anyone (the coupon is a blank form to fill in by hand),
//            anything else anyone, with the customer's block as identified (blank when not)
//   line 4   the least sale total that earns a coupon (empty: any)
//   line 5.. the text of the coupon, up to the end of the file or the first blank line
//
// A date line that cannot be read as a date leaves that end of the raffle open (no first day,
// or no last day): a typing slip in the file must neither stop the raffle for good nor crash.
#include <optional>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "platform/datetime.h"
#include "core/context.h"

namespace till {

class ABERTO;

inline constexpr const char* kRaffleFile = "\\dados\\sorteio.txt";
inline constexpr const char* kRaffleWait = "A G U A R D E.";

struct Raffle {
    std::optional<plat::DateTime> firstDay, lastDay;  // none: that end is open
    std::string rule;                                 // line 3, trimmed
    plat::Amount minimum;                             // line 4
    std::vector<std::string> text;                    // the coupon's own lines, as written
};

// The raffle file read; nullopt when it is missing or unreadable (no coupon).
std::optional<Raffle> readRaffle(const std::string& path = kRaffleFile);

// What the coupon needs of the sale just closed.
struct RaffleSale {
    plat::DateTime now;
    plat::Amount total;
    std::string storeName;         // the legal name, upper case without accents
    std::string customerName;      // the identified customer ("" when none)
    std::string customerDocument;  // the CPF or CNPJ typed for the sale
    int width = 60;                // of the rules, in characters
};

// The lines of the coupon for this sale, tags included; empty when the sale earns none (out of
// the raffle's days, no identified customer where one is needed, below the least total).
std::vector<std::string> raffleCouponLines(const Raffle& raffle, const RaffleSale& sale);

// Seconds the printer is given before the coupon: 2, or for a long receipt (half its on-screen
// lines less 10 above 100) the first digit of that number plus 1.
double rafflePause(int itemListLines);
// Width of the coupon's rules: 55 on the narrow DANFE printer (SETUP2[26] "?D"), else 60.
int raffleWidth(const Context& ctx);

// After a sale (ESVAZIAR_VARIAVEIS, SETUP0[109] "S"), in NFC-e mode: waits for a free print
// folder ("A G U A R D E." on the status line), gives the printer the pause, and hands the coupon
// to the printing agent through acbr_comando_xz.txt. When the sale earns no coupon nothing is
// handed over and no staging file is left behind.
void CupomSorteio(Context& ctx, ABERTO& sale);

}  // namespace till
