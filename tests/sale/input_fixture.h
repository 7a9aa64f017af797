#pragma once
// The sale screen's input box driven key by key on the virtual clock (4 March 2026, 10:00): a
// fresh till root without a server link, the default key map, a supervisor CARLOS (password
// 9876) for the supervisor form, and a frontend that runs queued steps (the keys typed into a
// modal form), answers message boxes from a queue (else with the default) and notes them.
#include "support/notice_rows.h"
#include "support/open_sale_state.h"
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "core/context.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "support/scramble.h"
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace input_test {

inline const std::string kData = "C:\\VARELO\\DADOS\\";
inline constexpr const char* kServer = R"(\\SERVIDOR\TRIVANO\)";
inline constexpr const char* kNotices = R"(\\SERVIDOR\TRIVANO\DADOS\AVISOS.mdb)";

using StepFrontend = support::TestFrontend;

class InputTest : public ::testing::Test, protected support::InProcessTill<StepFrontend> {
protected:
    InputTest() {
        EXPECT_TRUE(plat::files::makeFolders(kData));
        EXPECT_TRUE(plat::files::makeFolders(R"(\\SERVIDOR\TRIVANO\DADOS)"));
        EXPECT_TRUE(plat::files::writeLines(kData + "SETUP3.CFG",
                                {"20261213080000", "1", "O", "MARIA", support::scramble("1234"), "1000001", "10", "S", "CARLOS",
                                 support::scramble("9876"), "9000010"}));
        EXPECT_TRUE(plat::files::writeLines(till::kKeyMapFile, till::defaultKeyMapLines()));
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
        ctx.SETUP1.set(till::S1::VALUE_PREFIX, "R$");
        ctx.SETUP1.set(till::S1::WARNING_SOUND, "AVISO");
        ctx.SETUP1.set(till::S1::ATTENTION_SOUND, "ATENCAO");
        ctx.SETUP1.set(till::S1::ERROR_SOUND, "ERRO");
        ctx.SETUP1.set(till::S1::DRAWER_SOUND, "GAVETA");
        ctx.SETUP2.set(till::S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(till::S2::SOUNDS, "S");
        ctx.SETUP2.set(till::S2::CONFIGURED_SOUNDS, "S");
        ctx.SETUP2.set(till::S2::VOICE_PROMPTS, "S");
        ctx.tillNumber = "1";
        ctx.operatorCode = "7";
        ctx.operatorName = "MARIA";
        ctx.serverFolder = kServer;
    }

    till::ABERTO& screen() { return ctx.form<till::ABERTO>(); }
    // Shows the sale screen (free, focus in the box) and forgets what its opening played.
    till::ABERTO& open() {
        auto& s = screen();
        s.show();
        s.textBox("Text1", 0).setFocus();
        ui.runPending();
        sound.played.clear();
        return s;
    }
    // The sale screen with a sale open: total 45.90 on the total line.
    till::ABERTO& openWithSale() {
        auto& s = open();
        s.ENTRADA_TRAVADA = false;
        s.errorCount = 0;
        s.textBox("Text1", 0).setText("");
        s.CUPOM_STATUS = till::cupom::ABERTO;
        test_support::putSale(s.openSale, plat::Amount::fromCents(4590), 3, {"001 ARROZ"});
        s.showTotal();
        return s;
    }
    // The server answers (notices are posted) from now on.
    void linked() { ctx.CONECTADO = "SIM"; }

    // Keys into the focused control of the active form, run at once.
    void press(const std::string& name) {
        ui.postKey(*ui::keyByName(name));
        ui.runPending();
    }
    void press(const ui::KeyStroke& k) {
        ui.postKey(k);
        ui.runPending();
    }
    void type(const std::string& text) {
        for (char32_t c : ui::codePoints(text)) ui.postKey(ui::keyForChar(c));
        ui.runPending();
    }
    void enter(const std::string& text) {
        type(text);
        press("ENTER");
    }
    // Steps run by the next modal form: a password typed and Enter (the supervisor, FUNC), or Esc.
    void supervisorAnswers(const std::string& password) {
        frontend.steps.push_back([this, password] {
            for (char32_t c : ui::codePoints(password)) ui.postKey(ui::keyForChar(c));
            ui.postKey(*ui::keyByName("ENTER"));
        });
    }
    void supervisorRefuses() { supervisorAnswers("1111"); }
    void later(std::function<void()> step) { frontend.steps.push_back(std::move(step)); }

    // Procedures of other parts replaced by notes of their calls; item registration notes the
    // entry it was handed ("PROCURAR_2 7891...") and takes it out of the box.
    std::function<void()> note(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    void noteSearches() {
        auto& s = screen();
        for (const char* name : {"PROCURAR_2", "PROCURAR_3"}) {
            auto& hook = std::string(name) == "PROCURAR_2" ? s.itemSearch.PROCURAR_2 : s.itemSearch.PROCURAR_3;
            hook = [this, name, &s] {
                calls.push_back(std::string(name) + " " + s.textBox("Text1", 0).text());
                s.textBox("Text1", 0).setText("");
            };
        }
    }
    std::vector<std::string> calls;

    std::string status() { return screen().label("Label1", 0).text(); }
    std::string boxText() { return screen().textBox("Text1", 0).text(); }
    // The sounds played, without the data folder.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& p : sound.played) out.push_back(p.rfind(kData, 0) == 0 ? p.substr(kData.size()) : p);
        return out;
    }
    bool played(const std::string& file) const {
        for (const auto& p : played())
            if (p == file) return true;
        return false;
    }
    // Rows of the notices table: CODIGO VALOR.
    std::vector<std::string> notices() const { return support::noticeRows(kNotices); }
};

}  // namespace input_test
