#pragma once
// Card payments on a copy of the demo store with TEF on and the modality grid: the till runs
// with its in-process stand-ins (monitor, printing agent) and a card client stand-in the test
// keeps, so what the client was asked can be read after the run.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "card_client/lib/card_standin.h"
#include "peers/lib/in_process.h"
#include "registration_fixture.h"

namespace card_e2e {

using registration_e2e::kLogin;
using startup_e2e::at;
using startup_e2e::kServerData;
using startup_e2e::kTillData;
using startup_e2e::TillRun;

// A product of 100.00 added to the store.
inline const std::string kHundred = product_test::ean13("789000000077");
inline constexpr const char* kPrintFolder = "C:\\Q7NFCE\\";
// Sell the 100.00 product, open the modality grid and leave its card row with the whole amount:
// the card screen opens.
inline const std::string kToCardScreen =
    std::string(kLogin) + "type " + kHundred + "\nkey ENTER\nwait 1\nkey INS\ntype 100\nkey DOWN\n";

class CardRun : public registration_e2e::RegistrationRun {
protected:
    CardRun() {
        addProducts({product_test::product(kHundred, "CESTA BASICA COMPLETA", 10000)});
        setCell(at(kServerData, "SETUP0.CFG"), till::S0::PAYMENT_MODALITIES, "S");
        setCell(at(kTillData, "SETUP2.CFG"), till::S2::TEF, "S");
        setup1(till::S1::MAX_STORE_INSTALMENTS, "6");
    }

    // Runs the till with the test's card stand-in in `mode`.
    TillRun pay(const std::string& script, tools::CardMode mode = tools::CardMode::Approve) {
        card.setMode(mode);
        return runWith(script, [this](app::Services& s) -> plat::card::CardClient& {
            s.cardMode = [this](const std::string& m) {
                if (auto mode = tools::cardModeByName(m)) card.setMode(*mode);
            };
            return s.keep(std::make_unique<tools::InProcessCardClient>(s.clock, card));
        });
    }
    // Runs the till with its monitor and agent in-process and the card client `makeClient` gives.
    TillRun runWith(const std::string& script,
                    const std::function<plat::card::CardClient&(app::Services&)>& makeClient) {
        return run(script, [&](app::Services& s) {
            tools::attachStandIns(s);
            s.keep(std::make_unique<tools::ScopedCardClient>(makeClient(s)));
            app::startTill(s);
        });
    }

    static std::vector<std::string> lines(const std::string& path) {
        return plat::files::readLines(path).value_or(std::vector<std::string>{});
    }
    static std::vector<std::string> tefJournal() { return lines("C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF"); }
    static std::vector<std::string> saleControls() { return lines("C:\\VARELO\\dados\\zUltimaCartoesTef.txt"); }
    static std::string kept(const char* name) { return text(std::string(kPrintFolder) + name); }
    static std::string text(const std::string& path) { return plat::files::readText(path).value_or("<missing>"); }
    int count(const std::string& op) const {
        int n = 0;
        for (const auto& o : card.operations()) n += o == op;
        return n;
    }

    tools::CardStandIn card;
};

}  // namespace card_e2e
