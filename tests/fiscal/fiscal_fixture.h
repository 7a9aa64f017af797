#pragma once
// A till context in NFC-e mode on the virtual clock over a fresh till root, with the monitor
// folder C:\ACBRMON (not the usual c:\acbrmonitorplus, so nothing leans on that path) and the
// print folder C:\Q7NFCE, and a frontend that notes every box and answers input boxes from a
// queue.
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fiscal/exchange_peers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "core/context.h"
#include "ui/ui.h"

namespace fiscal_test {

inline constexpr const char* kMonitor = "C:\\ACBRMON";
inline constexpr const char* kCommand = "C:\\ACBRMON\\ENTNFE.TXT";
inline constexpr const char* kAnswer = "C:\\ACBRMON\\SAINFE.TXT";
inline constexpr const char* kPrintFolder = "C:\\Q7NFCE";
inline constexpr const char* kPrintFile = "C:\\Q7NFCE\\acbr_comando.txt";

using NotingFrontend = support::TestFrontend;

// A peer that runs a function at each turn.
class FnPeer final : public fiscal::ExchangePeer {
public:
    explicit FnPeer(std::function<void()> f) : f_(std::move(f)) {}
    void poll() override { f_(); }

private:
    std::function<void()> f_;
};

// A whole file as text ("<missing>" when absent).
inline std::string text(const std::string& path) { return plat::files::readText(path).value_or("<missing>"); }
inline void put(const std::string& path, const std::vector<std::string>& lines) {
    EXPECT_TRUE(plat::files::makeFolders(plat::folderOf(path)));
    ASSERT_TRUE(plat::files::writeLines(path, lines));
}

class FiscalTest : public ::testing::Test, protected support::InProcessTill<NotingFrontend> {
protected:
    FiscalTest() {
        setup2({});
        EXPECT_TRUE(plat::files::makeFolders(kMonitor));
        EXPECT_TRUE(plat::files::makeFolders(kPrintFolder));
        ctx.monitorFolder = kMonitor;
        ctx.printFolder = kPrintFolder;
    }

    // SETUP2 of the till: NFC-e mode, till 1, the monitor folder, plus `cells`.
    void setup2(std::map<int, std::string> cells) {
        cells.try_emplace(1, "1");
        cells.try_emplace(26, "S");
        cells.try_emplace(38, kMonitor);
        std::vector<std::string> lines;
        for (int n = 1; n <= cells.rbegin()->first; ++n) lines.push_back(cells.count(n) ? cells[n] : "");
        ctx.SETUP2.loadLines(lines);
    }
};

}  // namespace fiscal_test
