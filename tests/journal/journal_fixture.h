#pragma once
// A till root on the virtual clock with a context whose till is number 1, for journal tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "core/context.h"
#include "support/till_harness.h"
#include "ui/ui.h"

class JournalTest : public ::testing::Test, protected support::InProcessTill<support::TestFrontend> {
protected:
    JournalTest() : InProcessTill(plat::DateTime{2026, 3, 5, 14, 22, 10}) {
        ctx.tillNumber = "1";
        ctx.operatorCode = "7";
        ctx.serverFolder = "\\\\SERVIDOR\\VARELO\\";
    }
    // Sets the till's clock.
    void at(int y, int mo, int d, int h = 14, int mi = 22, int s = 10) {
        clock.setNow(plat::DateTime{y, mo, d, h, mi, s});
    }
    // Raw bytes of a journal of till 1 by its name (yymmdd00.LOG).
    std::string journalBytes(const std::string& name) const { return root.bytes("c/VARELO/LOG/CAIXA001/" + name); }
    std::string serverBytes(const std::string& rel) const { return root.bytes("unc/SERVIDOR/VARELO/" + rel); }
};
