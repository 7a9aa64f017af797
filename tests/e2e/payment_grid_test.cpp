// Paying through the payment grids on copies of the demo store: items typed and registered, the
// paying key Insert ("PAG.DIVERSOS") opens the grid, amounts are typed and Enter on the balance
// row hands the tenders to the closing (noted here, as the closing is not part of these runs).
#include <sstream>
#include <string>
#include <vector>

#include "sale/payment_state.h"
#include "sale/aberto.h"
#include "shifts/fechado.h"
#include "startup/baspdv.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

using namespace startup_e2e;
using namespace till;

namespace {

// Login of MARIA on the first start of the day, then the sale screen is free.
constexpr const char* kLogin =
    "key ENTER\ntype 1234\nkey ENTER\nanswer 04/03/2026\nanswer 10:00\nexpect Label1(0) = CAIXA LIVRE\n";
// ARROZ 27.90 and FEIJÃO 8.99: 36.89.
constexpr const char* kTwoItems = "type 7891910588138\nkey ENTER\ntype 7896415797306\nkey ENTER\nwait 1\n";
// ARROZ 27.90.
constexpr const char* kOneItem = "type 7891910588138\nkey ENTER\nwait 1\n";

// A hand-over as "CLOSING: code typed/taken, ...; change X; total Y; balance LABEL AMOUNT".
std::string describe(const char* closing, const PaymentHandOver& h) {
    // The closing's name opens the line, so a hand-over through the wrong closing fails the
    // comparison even when the amounts match.
    std::string s = std::string(closing) + ":";
    // Tenders with nothing typed are left out, so only the rows used appear. Typed and taken
    // differ when cash exceeds the sale: 50.00 typed for 27.90 gives "DINHEIRO 50.00/27.90,".
    for (const auto& t : h.tenders)
        if (t.typed > plat::Amount{}) s += " " + t.code + " " + t.typed.toString() + "/" + t.taken.toString() + ",";
    // Change, total and balance come after the tenders. For the 36.89 sale paid with 20.00 by
    // cheque, this gives "change 0.00; total 36.89; balance FECHADO 0.00".
    return s + " change " + h.change.toString() + "; total " + h.total.toString() + "; balance " + h.balanceLabel +
           " " + h.balanceAmount.toString();
}

// Sells on the demo store with the two closings replaced, so each test ends at the hand-over and
// checks what was handed rather than what the closing does.
class PaymentRun : public DemoStoreRun {
protected:
    // Runs the till with the closings of the sale screen noting what they are handed.
    TillRun pay(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        // A fixed clock, so the date and time the login script answers match the till's own.
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        TillRun r;
        r.status = app::runHeadless(options, in, out, err, [this](app::Services& s) {
            // The Context goes to s.keep, and Main and the forms use the reference it returns.
            auto& ctx = s.keep(std::make_unique<Context>(s.ui, s.sound, s.system));
            // The hooks are set before FECHADO is shown, so they are already in place when the
            // script's final Enter on the balance row calls a closing.
            Main(ctx, [this](Context& c) {
                auto& sale = c.form<ABERTO>();
                // The fixed grid hands over through VAIPAGAR, and the modality grid through
                // VAIPAGAR_NOVO.
                sale.calls.VAIPAGAR = [this](const PaymentHandOver& h) {
                    handedOver.push_back(describe("VAIPAGAR", h));
                };
                sale.calls.VAIPAGAR_NOVO = [this](const PaymentHandOver& h) {
                    handedOver.push_back(describe("VAIPAGAR_NOVO", h));
                };
                c.form<FECHADO>().show();
            });
        });
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // Holds one described line per hand-over, in order. It stays empty if Enter never reached a
    // closing.
    std::vector<std::string> handedOver;
};

// 36.89 total: 20 typed on the cheque row leaves 16.89, which the cash row takes, and the balance
// row then reads FECHADO 0.00.
TEST_F(PaymentRun, TheFixedGridTakesCashAndCheque) {
    const auto r = pay(std::string(kLogin) + kTwoItems +
                       "expect Label3(0) = TOTAL: R$ 36.89\n"
                       "key INS\n"
                       "expect GRID_PAGAMENTO = 36.89\n"
                       "type 0\n"
                       "key ENTER\n"
                       "expect Label1(0) = PAGAMENTO EM CHEQUE\n"
                       "type 20\n"
                       "key ENTER\nkey ENTER\nkey ENTER\n"
                       "expect Label1(0) = PAGAMENTO EM DINHEIRO\n"
                       "expect GRID_PAGAMENTO = 16.89\n"
                       "show\n"
                       "key ENTER\n"
                       "show\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Row 2 is the cheque row, and row 6 is the balance row read by the closing.
    EXPECT_TRUE(has(r.out, "GRID_PAGAMENTO[2,2]: 20.00\n")) << r.out;
    EXPECT_TRUE(has(r.out, "GRID_PAGAMENTO[6,1]: FECHADO\nGRID_PAGAMENTO[6,2]: 0.00\n")) << r.out;
    EXPECT_EQ(handedOver, std::vector<std::string>{"VAIPAGAR: CHEQUE 20.00/20.00, DINHEIRO 16.89/16.89, change "
                                                   "0.00; total 36.89; balance FECHADO 0.00"});
    // The grid is gone once the payment is taken.
    EXPECT_FALSE(has(r.out.substr(r.out.rfind("FORM ABERTO\n")), "GRID_PAGAMENTO")) << r.out;
}

// 50 typed against 27.90: 50 − 27.90 = 22.10 shows as TROCO on the balance row, while the cash row
// keeps the 50 as typed.
TEST_F(PaymentRun, CashPastTheTotalGivesChange) {
    const auto r = pay(std::string(kLogin) + kOneItem +
                       "key INS\n"
                       "type 0\n"
                       "key ENTER\nkey ENTER\nkey ENTER\nkey ENTER\n"
                       "expect GRID_PAGAMENTO = 27.90\n"
                       "type 50\n"
                       "show\n"
                       "key ENTER\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "GRID_PAGAMENTO[5,2]: 50\nGRID_PAGAMENTO[6,1]: TROCO\nGRID_PAGAMENTO[6,2]: 22.10\n"))
        << r.out;
    // Cash is handed over as 50.00 typed but 27.90 taken, with the 22.10 as change.
    EXPECT_EQ(handedOver, std::vector<std::string>{"VAIPAGAR: DINHEIRO 50.00/27.90, change 22.10; total 27.90; "
                                                   "balance TROCO 22.10"});
}

// A 30.00 cheque over a 27.90 sale is refused. Esc drops the grid, and Insert starts a new one
// with nothing carried over.
TEST_F(PaymentRun, AChequeCannotPayMoreThanTheSale) {
    const auto r = pay(std::string(kLogin) + kOneItem +
                       "key INS\n"
                       "type 0\n"
                       "key ENTER\n"
                       "type 30\n"  // a cheque of 30.00 for 27.90
                       "show\n"
                       // Esc and Insert again: the payment starts afresh.
                       "key ESC\n"
                       "expect Label3(0) = TOTAL: R$ 27.90\n"
                       "key INS\n"
                       "key ENTER\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // At the show, 30 has been typed but not entered: the cheque row still holds 0.00 while the
    // balance row already reports the excess.
    EXPECT_TRUE(has(r.out, "GRID_PAGAMENTO[1,2]: 0.00\nGRID_PAGAMENTO[2,1]: CHEQUE\nGRID_PAGAMENTO[2,2]: 0.00\n"))
        << r.out;
    // V.EXCEDE 2.10 is 30.00 − 27.90.
    EXPECT_TRUE(has(r.out, "GRID_PAGAMENTO[6,1]: V.EXCEDE\nGRID_PAGAMENTO[6,2]: 2.10\n")) << r.out;
    // The retried payment hands over the whole 27.90 on CARTAO, with no trace of the refused
    // cheque.
    EXPECT_EQ(handedOver, std::vector<std::string>{"VAIPAGAR: CARTAO 27.90/27.90, change 0.00; total 27.90; "
                                                   "balance FECHADO 0.00"});
}

TEST_F(PaymentRun, TheModalityGridOfTheDemoStore) {
    // The setting swaps the fixed grid for the modality grid, which the arrow keys walk row by
    // row.
    setCell(at(kServerData, "SETUP0.CFG"), S0::PAYMENT_MODALITIES, "S");
    // 10 by PIX leaves 17.90 on the cash row. Typing 20 there makes 30.00 paid, and 30.00 − 27.90
    // gives the 2.10 change shown on Label1(0) and Text1(0).
    const auto r = pay(std::string(kLogin) + kOneItem +
                       "key INS\n"
                       "expect Label1(0) = PAGAMENTO EM CARTAO CREDITO\n"
                       "key DOWN\nkey DOWN\n"
                       "expect Label1(0) = PAGAMENTO EM PIX\n"
                       "type 10\n"
                       "key DOWN\n"
                       "expect Label1(0) = PAGAMENTO EM VALE ALIMENTACAO\n"
                       "key DOWN\nkey DOWN\n"
                       "expect Label1(0) = PAGAMENTO EM DINHEIRO\n"
                       "expect GRID_PAG_MODALIDADES = 17.90\n"
                       "type 20\n"
                       "key DOWN\n"
                       "expect Label1(0) = TROCO R$ 2.10\n"
                       "expect Text1(0) = TROCO: 2.10\n"
                       "show\n"
                       "key ENTER\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "GRID_PAG_MODALIDADES[1,1]: CARTAO CREDITO\n")) << r.out;
    EXPECT_TRUE(has(r.out, "GRID_PAG_MODALIDADES[5,1]: CHEQUE\n")) << r.out;
    // Row 7 gives the total paid across all rows, not the balance still due.
    EXPECT_TRUE(has(r.out, "GRID_PAG_MODALIDADES[6,1]: DINHEIRO\nGRID_PAG_MODALIDADES[6,2]: 20.00\n"
                           "GRID_PAG_MODALIDADES[7,1]: VALOR PAGO\nGRID_PAG_MODALIDADES[7,2]: 30.00\n"))
        << r.out;
    EXPECT_EQ(handedOver, std::vector<std::string>{"VAIPAGAR_NOVO: PIX 10.00/10.00, DINHEIRO 20.00/17.90, change "
                                                   "2.10; total 27.90; balance VALOR PAGO 30.00"});
}

}  // namespace
