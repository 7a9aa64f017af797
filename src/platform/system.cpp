#include "platform/system.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <thread>

#include "platform/paths.h"

extern char** environ;

namespace plat {

// ---- What was asked ------------------------------------------------------------------------

void System::record(const std::string& line) {
    log_.push_back(line);
    if (onRequest) onRequest(line);
}

bool System::shell(const std::string& command) {
    record("SHELL " + command);
    return runShell(command);
}

void System::shutdown() {
    record("SHUTDOWN");
    runShutdown();
}

bool System::setDisplayMode(int width, int height) {
    record("DISPLAY " + std::to_string(width) + "x" + std::to_string(height));
    return true;
}

void System::showCursor(bool visible) { record(visible ? "CURSOR ON" : "CURSOR OFF"); }

void System::setDateTime(const DateTime& t) {
    record("SETDATE " + t.toIsoText());
    clock_.setNow(t);
}

// ---- Starting programs on Linux ------------------------------------------------------------

namespace {

// Words of a Windows command line; double quotes group blanks into a word.
std::vector<std::string> splitCommandLine(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The program a command line names, when it is an executable file under the till root.
std::optional<fs::path> programOf(const std::string& word) {
    auto path = mapPath(word);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec) || access(path->c_str(), X_OK) != 0) return std::nullopt;
    if (!isUnder(*path, root())) return std::nullopt;
    return path;
}

// Starts argv[0] (a path, or a name looked up in PATH when `searchPath`) in its own session with
// standard input from /dev/null, without a shell, and reaps it in the background.
bool spawnDetached(const std::vector<std::string>& args, const std::string& folder, bool searchPath) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
                        : posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool RealSystem::runShell(const std::string& command) {
    std::vector<std::string> words = splitCommandLine(command);
    if (words.empty()) return false;
    auto program = programOf(words[0]);
    if (!program) return false;  // a Windows program with no counterpart here
    words[0] = program->string();
    return spawnDetached(words, program->parent_path().string(), false);
}

void RealSystem::runShutdown() {
    const char* allow = std::getenv("VARELO_ALLOW_SHUTDOWN");
    if (allow && std::string(allow) == "1") spawnDetached({"systemctl", "poweroff"}, "", true);
}

}  // namespace plat
