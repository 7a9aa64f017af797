#pragma once
// A till context on the virtual clock over a fresh till root, with a frontend that notes the
// message boxes, and helpers that write setup files line by line.
#include "support/test_frontend.h"
#include "support/till_harness.h"
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "core/context.h"
#include "core/setup_table.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace startup_test {

using NotingFrontend = support::TestFrontend;

// Server share and folders of the fixture till.
inline constexpr const char* kServer = R"(\\SERVIDOR\TRIVANO\)";
inline constexpr const char* kServerData = R"(\\SERVIDOR\TRIVANO\DADOS\)";
inline constexpr const char* kTillData = R"(C:\VARELO\DADOS\)";

inline std::string at(const char* folder, const std::string& name) { return folder + name; }

// Lines of a setup file: an optional stamp, then cell n on line n (of the table).
inline std::vector<std::string> setupLines(const std::string& stamp, const std::map<int, std::string>& cells,
                                           bool withStamp = true) {
    std::vector<std::string> lines;
    if (withStamp) lines.push_back(stamp);
    const int last = cells.empty() ? 0 : cells.rbegin()->first;
    for (int n = 1; n <= last; ++n) {
        auto it = cells.find(n);
        lines.push_back(it == cells.end() ? "" : it->second);
    }
    return lines;
}

inline void writeSetup(const std::string& path, const std::string& stamp, const std::map<int, std::string>& cells) {
    EXPECT_TRUE(plat::files::makeFolders(plat::folderOf(path)));
    ASSERT_TRUE(plat::files::writeLines(path, setupLines(stamp, cells)));
}
inline void writeSetup2(const std::map<int, std::string>& cells) {
    EXPECT_TRUE(plat::files::makeFolders(kTillData));
    ASSERT_TRUE(plat::files::writeLines(at(kTillData, "SETUP2.CFG"), setupLines("", cells, false)));
}
inline void writeFile(const std::string& path, const std::vector<std::string>& lines) {
    EXPECT_TRUE(plat::files::makeFolders(plat::folderOf(path)));
    ASSERT_TRUE(plat::files::writeLines(path, lines));
}
inline std::string text(const std::string& path) { return plat::files::readText(path).value_or("<missing>"); }

class TillTest : public ::testing::Test, protected support::InProcessTill<NotingFrontend> {
protected:
    TillTest() {
        EXPECT_TRUE(plat::files::makeFolders(kTillData));
        EXPECT_TRUE(plat::files::makeFolders(kServerData));
    }

    // A till whose server is reachable: TRIVANO.CFG, the server folder, SETUP2 pointing there.
    void serverFolder() { ctx.serverFolder = kServer; }
};

}  // namespace startup_test
