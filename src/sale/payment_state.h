#pragma once
// What the sale screen keeps while a sale is paid through a payment grid: the working values of
// the grids, the card-payment state shared with the card payment screen, and the hand-over to
// the closing (VAIPAGAR after the fixed grid, VAIPAGAR_NOVO after the modality grid).
#include <map>
#include <string>
#include <vector>

#include "platform/amount.h"

namespace till {

// The two payment grids of the sale screen.
enum class PaymentGrid {
    Fixed,       // GRID_PAGAMENTO: card, cheque, ticket, other, cash
    Modalities,  // GRID_PAG_MODALIDADES: the tenders of SETUP_M.CFG, then cash
};

// One tender of a confirmed payment.
struct PaymentTender {
    std::string name;    // as the grid shows it: "CARTÃO", "VALE DEV.", "CARTAO CREDITO", "DINHEIRO"
    std::string code;    // as the journal names it: CARTAO, CHEQUE, TICKET, OUTROS, DINHEIRO on the
                         // fixed grid; the upper-cased, trimmed row name on the modality grid
    plat::Amount typed;  // the amount in the grid
    plat::Amount taken;  // what the sale keeps of it: the cash less the change, the others as typed
};

// What a confirmed payment hands to the closing.
struct PaymentHandOver {
    PaymentGrid grid = PaymentGrid::Fixed;
    std::vector<PaymentTender> tenders;  // every tender row in grid order; cash is the last one
    plat::Amount total;                  // the sale total, as the total line shows it
    plat::Amount paid;                   // sum of the amounts typed
    plat::Amount change;                 // change to give (from the cash); 0 when none
    // The balance row as the operator confirmed it: "TROCO" / "FECHADO" (fixed grid),
    // "VALOR PAGO" (modality grid), and its amount (the change, 0, or the sum paid).
    std::string balanceLabel;
    plat::Amount balanceAmount;

    // The cash tender; nullptr when there are no tenders.
    const PaymentTender* cash() const { return tenders.empty() ? nullptr : &tenders.back(); }
    void clear() { *this = PaymentHandOver{}; }
};

struct PaymentState {
    // Sale total minus the amounts typed; negative when change is due.
    plat::Amount remaining;
    // The tenders as last confirmed: read by the closing and the receipt printing.
    PaymentHandOver handOver;

    // Card payments (the card payment screen writes these back).
    std::map<int, plat::Amount> sentToCard;  // modality row -> amount last approved for it
    int cardRow = 0;                         // modality row whose card payment is in progress
    bool autoFinish = false;      // a card payment covered the total: the grid confirms by itself
    bool tefUnavailable = false;  // the card service did not answer the last card payment
    // After a connection failure: the card rows left without TEF so far (0: TEF as set up). While
    // above 0 a card row still calls VAI_VER_TEF, which counts it (payment/card_payments.h).
    int tefUnavailableCounter = 0;
    std::string cardKind;         // entry chosen on the card-kind list: "CRÉDITO", "DÉBITO", ...
    // (The card-paid amount, the card-from-sale-screen flag and the discount-granted flag are
    // the sale screen's: ABERTO::cardPaidAmount, cardFromSaleScreen, discountGranted.)

    // The cell being typed into; the first key typed into another cell replaces its text.
    int editRow = 0, editCol = 0;
    // A grid event is being handled: a key that reaches the grid meanwhile (the release of the
    // Enter that closed the supervisor or card screen shown by the handler) is not taken.
    bool busy = false;
};

}  // namespace till
