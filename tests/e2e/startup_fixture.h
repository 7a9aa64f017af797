#pragma once
// Whole-till runs for the start-up: a copy of the demo store in a fresh till root, the till
// started through the headless driver with a script, and helpers that change the store's files
// line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "platform/files.h"
#include "platform/temp_root.h"
#include "startup/setup_table.h"
#include "ui/form.h"

namespace startup_e2e {

inline const std::filesystem::path kDemo = std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root";
inline constexpr const char* kServerData = R"(\\SERVIDOR\TRIVANO\DADOS\)";
inline constexpr const char* kTillData = R"(C:\VARELO\DADOS\)";

inline std::string at(const char* folder, const std::string& name) { return folder + name; }

struct TillRun {
    int status = -1;
    std::string out, err;
    std::string caption;  // of the form shown first, right after start-up
};

class DemoStoreRun : public ::testing::Test {
protected:
    DemoStoreRun() {
        std::filesystem::copy(kDemo, root.dir(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // `start` starts the till (with the in-process stand-ins: tools::startTillWithStandIns).
    TillRun run(const std::string& script = "show\n", void (*start)(app::Services&) = app::startTill) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        TillRun r;
        r.status = app::runHeadless(options, in, out, err, [&](app::Services& s) {
            start(s);
            if (ui::Form* f = s.ui.activeForm()) r.caption = f->caption();
        });
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // Line n of a file (1-based on the file, the stamp being line 1 of SETUP0/SETUP1).
    void setFileLine(const std::string& path, int n, const std::string& value) {
        auto lines = till::readSetupLines(path).value_or(std::vector<std::string>{});
        if (static_cast<int>(lines.size()) < n) lines.resize(static_cast<size_t>(n));
        lines[static_cast<size_t>(n - 1)] = value;
        ASSERT_TRUE(plat::files::writeLines(path, lines));
    }
    // A cell of a setup table file: SETUP0/SETUP1 (with a stamp) or SETUP2 (without).
    void setCell(const std::string& path, const till::SetupKey& key, const std::string& value) {
        setFileLine(path, key.table == till::Table::SETUP2 ? key.index : key.index + 1, value);
    }
    std::string text(const std::string& path) const { return plat::files::readText(path).value_or("<missing>"); }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    TempRoot root;
};

}  // namespace startup_e2e
