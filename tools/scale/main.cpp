// varelo-scale: a checkout scale on a pseudo-terminal beside the till (see
// scale/lib/scale_standin.h).
//   varelo-scale [--root DIR] [--port N] [--mode MODE] [--grams G] [--commands FILE]
// Enters its terminal for port N (default: the till's scale port, SETUP2[29]) in the till's port
// map, then answers the till's requests until SIGINT or SIGTERM. Each line typed on its
// standard input changes the scale: "MODE", "MODE GRAMS" or just "GRAMS" (stable); so does the
// last line of the commands file (a Linux path) each time the file is written.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "peers/lib/setup_folders.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/serial.h"
#include "scale/lib/scale_standin.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

bool digits(const std::string& s) {
    return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == std::string::npos;
}

// "MODE", "MODE GRAMS" or "GRAMS"; false when the line says neither.
bool change(tools::ScaleStandIn& scale, const std::string& line) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first.empty()) return true;
    if (digits(first) && second.empty()) {
        scale.setMode(tools::ScaleMode::Stable, std::stoll(first));
        return true;
    }
    const auto mode = tools::scaleModeByName(first);
    if (!mode || (!second.empty() && !digits(second))) return false;
    scale.setMode(*mode, second.empty() ? scale.grams() : std::stoll(second));
    return true;
}

// The last non-blank line of `path` when the file changed since `seen`.
std::string newCommand(const std::string& path, std::filesystem::file_time_type& seen) {
    std::error_code ec;
    const auto when = std::filesystem::last_write_time(path, ec);
    if (ec || when == seen) return "";
    seen = when;
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, mode = "stable", grams = "1250", commands;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (opt == "--root" && !value.empty()) root = value;
        else if (opt == "--mode" && !value.empty()) mode = value;
        else if (opt == "--grams" && digits(value)) grams = value;
        else if (opt == "--commands" && !value.empty()) commands = value;
        else if (opt == "--port" && value.size() == 1 && value >= "1" && value <= "6") port = value[0] - '0';
        else {
            std::cerr << "usage: varelo-scale [--root DIR] [--port 1-6] [--mode " << tools::scaleModeNames()
                      << "] [--grams G] [--commands FILE]\n";
            return opt == "--help" || opt == "-h" ? 0 : 2;
        }
        ++i;
    }
    plat::setRoot(plat::defaultRoot(root));
    tools::ScaleStandIn scale;
    if (scale.device().empty()) {
        std::cerr << "varelo-scale: no pseudo-terminal could be made\n";
        return 1;
    }
    if (!change(scale, mode + " " + grams)) {
        std::cerr << "varelo-scale: unknown mode " << mode << " (" << tools::scaleModeNames() << ")\n";
        return 2;
    }
    if (port == 0) port = tools::configuredScalePort();
    if (!plat::mapSerialPort(port, scale.device())) {
        std::cerr << "varelo-scale: the port map of the till cannot be written\n";
        return 1;
    }
    std::cout << "varelo-scale: COM" << port << " is " << scale.device() << std::endl;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    plat::RealClock clock;
    bool input = true;
    std::string pending;
    std::filesystem::file_time_type seen{};
    if (!commands.empty()) newCommand(commands, seen);  // what the file held before is not new
    while (!stopRequested) {
        scale.poll();
        if (!commands.empty()) {
            const std::string command = newCommand(commands, seen);
            if (!command.empty() && !change(scale, command))
                std::cerr << "varelo-scale: not understood (MODE [GRAMS] or GRAMS): " << command << '\n';
        }
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (input && ::poll(&p, 1, 0) > 0) {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) input = false;
            else pending.append(buffer, size_t(n));
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
                if (!change(scale, pending.substr(0, eol)))
                    std::cerr << "varelo-scale: not understood (MODE [GRAMS] or GRAMS)\n";
        }
        clock.sleepMs(20);
    }
    return 0;
}
