#pragma once
// The whole-till test harness, shared by every suite that runs the till.
//
// InProcessTill: a till in the test's own process over a fresh till root (TempRoot), on the
// virtual clock (4 March 2026, 10:00 unless given), with recorded sound and system calls, a
// test frontend that answers the boxes, and the program-wide context. Fixtures derive from
// ::testing::Test and from it, and keep the member names the tests use (root, clock, ui, sound,
// system, frontend, ctx).
//
// DemoStoreTill: the till program as it runs headless: a copy of the demo store in a fresh
// till root, started through the headless driver with a script; helpers change the store's
// files line by line and read files back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "core/context.h"
#include "core/setup_table.h"
#include "support/test_frontend.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace support {

// The day and hour every till test starts at, unless it says otherwise.
inline const plat::DateTime kTestDay{2026, 3, 4, 10, 0, 0};

// ---- File reads (Windows paths of the till, under the test's root)

// The lines of a file; empty when missing.
inline std::vector<std::string> fileLines(const std::string& path) {
    return plat::files::readLines(path).value_or(std::vector<std::string>{});
}
// The text of a file; "<missing>" when missing.
inline std::string fileText(const std::string& path) { return plat::files::readText(path).value_or("<missing>"); }
inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- A till in the test's process

template <class Frontend = TestFrontend>
class InProcessTill {
protected:
    explicit InProcessTill(plat::DateTime now = kTestDay) : clock{now} { ui.setFrontend(&frontend); }
    ~InProcessTill() { ui.setFrontend(nullptr); }

    TempRoot root;
    plat::VirtualClock clock;
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Frontend frontend;
    till::Context ctx{ui, sound, system};
};

// ---- The till program, headless, on a copy of the demo store

inline const std::filesystem::path kDemoStore = std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root";

struct TillRun {
    int status = -1;
    std::string out, err;
    std::string caption;  // of the form shown first, right after start-up
};

class DemoStoreTill : public ::testing::Test {
protected:
    DemoStoreTill() {
        std::filesystem::copy(kDemoStore, root.dir(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Starts the till with `script` for the headless driver and runs it to its end.
    TillRun run(const std::string& script = "show\n") {
        return run(script, [](app::Services& s) { app::startTill(s); });
    }
    // The same with the till started by `start`.
    TillRun run(const std::string& script, const app::StartFn& start) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = kTestDay;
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
    std::string text(const std::string& path) const { return fileText(path); }
    static bool has(const std::string& text, const std::string& part) { return contains(text, part); }

    TempRoot root;
};

}  // namespace support
