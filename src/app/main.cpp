// varelo: the till program.
//   varelo [--root DIR]                                  the till in a window
//   varelo [--root DIR] --headless --script FILE [--now YYYY-MM-DDTHH:MM:SS]
//                                                        the till driven by a script, no window
// Exit statuses: 0 done; 1 no display to open a window on (or the program failed);
// 2 bad command line or bad script; 3 a script's `expect` failed; 4 the script ended while a
// form still waited for input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless.h"
#include "app/start.h"
#include "peers/lib/in_process.h"
#include "platform/paths.h"

#ifdef VARELO_HAVE_GUI
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "ui/ui.h"
#endif

namespace {

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

// Headless, the monitor and the printing agent run in-process on the virtual clock.
int runScript(const app::CommandLine& cl) {
    app::HeadlessOptions options;
    options.now = cl.now;
    const app::StartFn start = tools::startTillWithStandIns;
    if (cl.script == "-") return app::runHeadless(options, std::cin, std::cout, std::cerr, start);
    std::ifstream in(cl.script, std::ios::binary);
    if (!in) {
        std::cerr << "varelo: cannot read the script " << cl.script << '\n';
        return app::headless_status::BadScript;
    }
    return app::runHeadless(options, in, std::cout, std::cerr, start);
}

int runWindow(int argc, char** argv) {
    if (!displayAvailable()) {
        // Quoted for the shell when needed, so the command works as written.
        const auto word = [](std::string w) {
            if (w.find_first_of(" \t'\"$`\\") == std::string::npos) return w;
            std::string q = "'";
            for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
            return q + "'";
        };
        const std::string self = word(argv[0]), root = word(plat::root().string());
        std::cerr << "varelo: no display to open the till's window on; run it headless with \"" << self
                  << " --root " << root << " --headless --script FILE\" or under a virtual display with \"xvfb-run -a "
                  << self << " --root " << root << "\"\n";
        return 1;
    }
#ifdef VARELO_HAVE_GUI
    plat::RealClock clock;
    plat::AlsaSound sound;
    plat::RealSystem system(clock);
    ui::Ui ui(clock);
    app::Services services(clock, ui, sound, system);
    const int status = gui::run(argc, argv, ui, [&] { app::startTill(services); });
    services.release();  // the program's forms go before the Ui
    return status;
#else
    std::cerr << "varelo: this build has no window (Qt 6 was not found); run it headless with "
                 "\"varelo --headless --script FILE\"\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto cl = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::cerr << "varelo: " << error << '\n' << app::kUsage << '\n';
        return 2;
    }
    if (cl->help) {
        std::cout << app::kUsage << '\n';
        return 0;
    }
    plat::setRoot(plat::defaultRoot(cl->root));
    return cl->headless ? runScript(*cl) : runWindow(argc, argv);
}
