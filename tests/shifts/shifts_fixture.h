#pragma once
// A till context on the virtual clock over a fresh till root, with the operator list of a small
// store, and a frontend that takes the test's keystrokes step by step and notes message boxes.
#include "support/scramble.h"
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace shifts_test {

using StepFrontend = support::TestFrontend;

using support::scramble;

inline constexpr const char* kServer = R"(\\SERVIDOR\TRIVANO\)";
inline constexpr const char* kNotices = R"(\\SERVIDOR\TRIVANO\DADOS\AVISOS.mdb)";

class ShiftsTest : public ::testing::Test, protected support::InProcessTill<StepFrontend> {
protected:
    ShiftsTest() {
        EXPECT_TRUE(plat::files::makeFolders(R"(C:\VARELO\DADOS)"));
        EXPECT_TRUE(plat::files::makeFolders(R"(\\SERVIDOR\TRIVANO\DADOS)"));
        // Operators MARIA (1234, card 1000001) and JOÃO (0123); supervisor CARLOS (9876, card 9000010).
        EXPECT_TRUE(plat::files::writeLines(R"(C:\VARELO\DADOS\SETUP3.CFG)",
                                {"20261213080000", "1", "O", "MARIA", scramble("1234"), "1000001", "2", "O", "JOÃO",
                                 scramble("0123"), "1000002", "10", "S", "CARLOS", scramble("9876"), "9000010"}));
        ctx.serverFolder = kServer;
        ctx.CONECTADO = "SIM";
        ctx.SETUP1.set(till::S1::IDENTIFICATION_MODE, "0");
        ctx.SETUP2.set(till::S2::TILL_NUMBER, "3");
        ctx.SETUP2.set(till::S2::SOUNDS, "S");
        ctx.SETUP2.set(till::S2::CONFIGURED_SOUNDS, "S");
        ctx.SETUP2.set(till::S2::VOICE_PROMPTS, "S");
        ctx.SETUP1.set(till::S1::ERROR_SOUND, "ERRO");
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");  // the sale screen refuses to open without one
    }

    // Input for the next pumps: text typed, one key by name (ENTER, F5, ...).
    void typeLater(std::string text) {
        frontend.steps.push_back([this, text] {
            for (char32_t c : ui::codePoints(text)) ui.postKey(ui::keyForChar(c));
        });
    }
    void keyLater(std::string name) {
        frontend.steps.push_back([this, name] { ui.postKey(*ui::keyByName(name)); });
    }
    void enterLater(const std::string& text) {
        typeLater(text);
        keyLater("ENTER");
    }
    void later(std::function<void()> step) { frontend.steps.push_back(std::move(step)); }

    // Rows of the notices table: CODIGO, VALOR, HORA, QUANTIDADE, TIPO DO PAGAMENTO ("-" for NULL).
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        auto db = plat::Database::open(kNotices);
        if (!db) return {"<no database>"};
        auto rows = db->query(
            "SELECT CODIGO, VALOR, HORA, QUANTIDADE, \"TIPO DO PAGAMENTO\" FROM TABESTATLOG ORDER BY chaveprimaria");
        if (!rows) return {"<no table>"};
        for (const auto& r : *rows) {
            std::string line;
            for (const auto& cell : r) line += (line.empty() ? "" : " ") + cell.value_or("-");
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace shifts_test
