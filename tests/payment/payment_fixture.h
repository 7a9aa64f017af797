#pragma once
// The sale screen with a sale open, ready to be paid: the virtual clock (4 March 2026, 10:00), a
// fresh till root without a server, sounds on, a supervisor in SETUP3.CFG (CARLOS, 9876), and
// the closing, drawer and card hooks noted. Keys go to the focused control one at a time;
// message boxes are answered from the frontend's queue (else with their default), and a modal
// form (the supervisor) takes the steps queued for it.
#include "support/open_sale_state.h"
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "payment/balance.h"
#include "payment/pagamentos.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "sale/aberto.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "support/scramble.h"
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace payment_test {

inline const std::string kData = "C:\\VARELO\\DADOS\\";

using support::scramble;

class PaymentTest : public ::testing::Test, protected support::InProcessTill<support::TestFrontend> {
protected:
    PaymentTest() {
        EXPECT_TRUE(plat::files::makeFolders(kData));
        EXPECT_TRUE(plat::files::writeLines(kData + "SETUP3.CFG",
                                {"20260304080000", "10", "S", "CARLOS", scramble("9876"), "9000010"}));
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
        ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "N");
        ctx.SETUP1.set(till::S1::VALUE_PREFIX, "R$");
        ctx.SETUP1.set(till::S1::ERROR_SOUND, "ERRO");
        ctx.SETUP1.set(till::S1::ATTENTION_SOUND, "ATENCAO");
        ctx.SETUP2.set(till::S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(till::S2::SOUNDS, "S");
        ctx.SETUP2.set(till::S2::CONFIGURED_SOUNDS, "S");
        ctx.SETUP2.set(till::S2::VOICE_PROMPTS, "S");
        ctx.tillNumber = "1";
        ctx.operatorCode = "7";
        ctx.operatorName = "MARIA";
    }

    // The sale screen shown, with the closing, the drawer and the card payment noted.
    till::ABERTO& open() {
        auto& s = ctx.form<till::ABERTO>();
        s.show();
        s.calls.VAIPAGAR = [this](const till::PaymentHandOver& h) { closed("VAIPAGAR", h); };
        s.calls.VAIPAGAR_NOVO = [this](const till::PaymentHandOver& h) { closed("VAIPAGAR_NOVO", h); };
        s.calls.ABREGAVETALOGO = [this] { ++drawerOpenings; };
        return s;
    }
    // A sale of `total` open on the screen, then PAGAMENTOS.
    // `removed` of the items are taken off the sale.
    till::ABERTO& pay(const char* total, int64_t items = 1, int64_t removed = 0) {
        auto& s = open();
        s.CUPOM_STATUS = till::cupom::ABERTO;
        test_support::putSale(s.openSale, *plat::Amount::parse(total), items);
        for (int64_t n = 1; n <= removed; ++n) s.openSale.markRemoved(n);
        s.showTotal();
        sound.played.clear();
        till::PAGAMENTOS(ctx, s);
        return s;
    }
    till::ABERTO& sale() { return ctx.form<till::ABERTO>(); }

    // Keys to the focused control, each run at once.
    void type(const std::string& text) {
        for (char32_t c : ui::codePoints(text)) ui.postKey(ui::keyForChar(c));
        ui.runPending();
    }
    void key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) ui.postKey(*ui::keyByName(name));
        ui.runPending();
    }
    // The supervisor form, when it comes, gets this password and Enter.
    void supervisorTypes(const std::string& password) {
        frontend.steps.push_back([this, password] {
            for (char32_t c : ui::codePoints(password)) ui.postKey(ui::keyForChar(c));
            ui.postKey(*ui::keyByName("ENTER"));
        });
    }

    ui::Grid& grid() {
        return sale().grid(till::paymentGridInUse(ctx) == till::PaymentGrid::Fixed ? "GRID_PAGAMENTO"
                                                                                 : "GRID_PAG_MODALIDADES");
    }
    // A row of the grid in use as "NAME = AMOUNT".
    std::string row(int r) { return grid().cell(r, 1) + " = " + grid().cell(r, 2); }
    std::string balance() { return row(grid().maxRows()); }
    std::string status() { return sale().label("Label1", 0).text(); }
    bool played(const std::string& file) const {
        for (const auto& p : sound.played)
            if (p == kData + file) return true;
        return false;
    }

    // The tenders handed over as "CODE typed/taken" for those with an amount.
    static std::vector<std::string> tenders(const till::PaymentHandOver& h) {
        std::vector<std::string> out;
        for (const auto& t : h.tenders)
            if (t.typed > plat::Amount{}) out.push_back(t.code + " " + t.typed.toString() + "/" + t.taken.toString());
        return out;
    }


    // The closings called: which one, and what it was handed.
    std::vector<std::string> closings;
    std::optional<till::PaymentHandOver> handedOver;
    int drawerOpenings = 0;

private:
    void closed(const char* which, const till::PaymentHandOver& h) {
        closings.push_back(which);
        handedOver = h;
    }
};

}  // namespace payment_test
