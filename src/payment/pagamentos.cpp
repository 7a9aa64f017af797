// Opening the payment (PAGAMENTOS) and the grids' event wiring.
#include "payment/pagamentos.h"

#include "payment/payment_grid.h"
#include "sale/supervisor_check.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

PaymentGrid paymentGridInUse(const Context& ctx) {
    return ctx.SETUP0.startsWith(S0::PAYMENT_MODALITIES, "N") ? PaymentGrid::Fixed : PaymentGrid::Modalities;
}

void PAGAMENTOS(Context& ctx, ABERTO& sale) {
    if (!bagQuestion(ctx, sale)) return;
    if (ctx.SETUP1.is(S1::PAYMENT_GRID_NEEDS_SUPERVISOR) &&
        !supervisorAuthorises(ctx, sale, payment_text::OUTROS_PAGAMENTOS, notices::OTHER_TENDERS)) {
        auto& box = sale.textBox("Text1", 0);
        box.setText("");
        sale.NOME_DA_ACAO.clear();
        sale.showStatus("");
        sale.tipo_de_pagamento.clear();
        sale.PAGAMENTO_EM.clear();
        sale.LETREIRO.clear();
        sale.CUPOM_STATUS = cupom::ABERTO;
        box.setFocus();
        return;
    }
    if (paymentGridInUse(ctx) == PaymentGrid::Fixed) {
        FixedPaymentGrid(ctx, sale).open();
    } else if (!ModalityPaymentGrid(ctx, sale).open()) {
        // SETUP0[113] asks for the modalities but none were loaded: say so, the sale goes on.
        sale.showStatus(payment_text::SEM_MODALIDADES);
        playConfiguredSound(ctx, S1::ERROR_SOUND);
    }
}

namespace {

// Runs a grid event unless another one is being handled (keys reaching the grid from inside a
// dialog the first one shows are dropped, default action included).
template <class Grid, class Event>
void once(Context& ctx, ABERTO& sale, int* keyCode, Event event) {
    auto& busy = sale.payment.busy;
    if (busy) {
        if (keyCode) *keyCode = 0;
        return;
    }
    busy = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy};
    Grid grid(ctx, sale);
    event(grid);
}

template <class Grid>
void attach(Context& ctx, ABERTO& sale, ui::Grid& g) {
    g.editable = false;  // the handlers type the amounts
    g.onKeyPress = [&ctx, &sale](int& keyAscii) {
        once<Grid>(ctx, sale, &keyAscii, [&](Grid& grid) { grid.KeyPress(keyAscii); });
    };
    g.onKeyDown = [&ctx, &sale](int& keyCode, int shift) {
        once<Grid>(ctx, sale, &keyCode, [&](Grid& grid) { grid.KeyDown(keyCode, shift); });
    };
    g.onKeyUp = [&ctx, &sale](int& keyCode, int shift) {
        once<Grid>(ctx, sale, &keyCode, [&](Grid& grid) { grid.KeyUp(keyCode, shift); });
    };
    g.onLeaveCell = [&ctx, &sale](int col, int row, int newCol, int newRow, bool& cancel) {
        bool ran = false;
        once<Grid>(ctx, sale, nullptr, [&](Grid& grid) {
            ran = true;
            grid.LeaveCell(col, row, newCol, newRow, cancel);
        });
        if (!ran) cancel = true;
    };
}

}  // namespace

void attachPaymentGrids(Context& ctx, ABERTO& sale) {
    auto& fixed = sale.grid("GRID_PAGAMENTO");
    attach<FixedPaymentGrid>(ctx, sale, fixed);
    fixed.onGotFocus = [&ctx, &sale] { FixedPaymentGrid(ctx, sale).GotFocus(); };
    attach<ModalityPaymentGrid>(ctx, sale, sale.grid("GRID_PAG_MODALIDADES"));
}

}  // namespace till
