#pragma once
// The sale screen on the virtual clock (4 March 2026, 10:00) over a fresh till root without a
// server: the setup tables are set in memory, message boxes are noted and input boxes answered
// from a queue (else with their default).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include "ui/ui.h"

namespace aberto_test {

inline const std::string kData = "C:\\VARELO\\DADOS\\";
// The running totals of the fixture's day.
inline const std::string kTodaysTotals = kData + "INI_LPT_04_03_26.INI";

// The shared test frontend, noting each input box with its default: "title: prompt [default]".
class NotingFrontend final : public support::TestFrontend {
public:
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& def) override {
        std::string r = TestFrontend::inputBox(prompt, title, def);
        inputs.back() += " [" + def + "]";
        return r;
    }
};

class AbertoTest : public ::testing::Test, protected support::InProcessTill<NotingFrontend> {
protected:
    AbertoTest() {
        EXPECT_TRUE(plat::files::makeFolders(kData));
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
        ctx.SETUP1.set(till::S1::VALUE_PREFIX, "R$");
        ctx.SETUP2.set(till::S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(till::S2::SOUNDS, "S");
        ctx.SETUP2.set(till::S2::VOICE_PROMPTS, "S");
        ctx.tillNumber = "1";
        ctx.operatorCode = "7";
        ctx.operatorName = "MARIA";
    }

    // Start-of-day modes: A with NFC-e through the monitor, B with non-fiscal receipts on a printer.
    void modeA() {
        ctx.SETUP2.set(till::S2::PRINTER_MODE, "S");
        ctx.SETUP2.set(till::S2::MONITOR_FOLDER, "C:\\ACBrMonitorPLUS");
    }
    void modeB() {
        ctx.SETUP2.set(till::S2::PRINTER_MODE, "N");
        ctx.SETUP2.set(till::S2::PRINTER_PATH, "C:\\VARELO\\IMPRESSORA.TXT");
    }
    // Today's running totals with these lines.
    void todaysTotals(const std::vector<std::string>& lines) { ASSERT_TRUE(plat::files::writeLines(kTodaysTotals, lines)); }
    // Today's date as the day on file: the till started selling today already.
    void startedToday() { todaysTotals({"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[REDUZIU]", "REDUZIU_Z=0"}); }

    till::ABERTO& screen() { return ctx.form<till::ABERTO>(); }
    // Shows the sale screen: load, activation, Activate, then the input box's first focus.
    till::ABERTO& open() {
        auto& s = screen();
        s.show();
        return s;
    }
    std::string status() { return screen().label("Label1", 0).text(); }
    bool played(const std::string& file) const {
        for (const auto& p : sound.played)
            if (p == kData + file) return true;
        return false;
    }
};

}  // namespace aberto_test
