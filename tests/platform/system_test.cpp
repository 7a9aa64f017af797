/*
 * Tests the system layer. RecordingSystem turns each request into one text line, kept in log() and
 * passed to onRequest. Its setDateTime moves the virtual clock instead of the machine's clock.
 * RealSystem::shell starts only executables inside the till root, and it records every request,
 * whether started or not.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/system.h"
#include "temp_root.h"

using namespace plat;

TEST(System, RecordsEachRequestInOrder) {
    VirtualClock clock(DateTime{2026, 1, 2, 8, 0, 0});
    RecordingSystem sys(clock);
    std::vector<std::string> seen;
    // onRequest gets each line as it is made, so seen must match log() in the same order.
    sys.onRequest = [&](const std::string& line) { seen.push_back(line); };

    EXPECT_TRUE(sys.shell("C:\\VARELO\\ATUALIZA.EXE /s"));
    EXPECT_TRUE(sys.setDisplayMode(800, 600));
    sys.showCursor(false);
    sys.showCursor(true);
    sys.setDateTime(DateTime{2025, 12, 31, 23, 0, 0});
    sys.shutdown();

    const std::vector<std::string> expected = {
        "SHELL C:\\VARELO\\ATUALIZA.EXE /s", "DISPLAY 800x600", "CURSOR OFF", "CURSOR ON",
        "SETDATE 2025-12-31T23:00:00",      "SHUTDOWN",
    };
    EXPECT_EQ(sys.log(), expected);
    EXPECT_EQ(seen, expected);
}

TEST(System, SetDateTimeMovesOnlyTheProgramClock) {
    VirtualClock clock(DateTime{2026, 1, 2, 8, 0, 0});
    RecordingSystem sys(clock);
    // Only the reading of now() jumps to the new date; ticksMs keeps counting from 0. 5000 ms
    // later, now() is 12:00:05 and ticksMs is 5000.
    sys.setDateTime(DateTime{2026, 6, 1, 12, 0, 0});
    clock.advanceMs(5000);
    EXPECT_EQ(clock.now().toIsoText(), "2026-06-01T12:00:05");
    EXPECT_EQ(clock.ticksMs(), 5000);
}

TEST(System, RealShellStartsOnlyProgramsUnderTheRoot) {
    TempRoot root;
    root.folder("c/VARELO");
    // tool.sh is a copy of /bin/true, so starting it succeeds; chmod 0755 makes it executable.
    std::filesystem::copy_file("/bin/true", root / "c/VARELO/tool.sh");
    ::chmod((root / "c/VARELO/tool.sh").c_str(), 0755);
    root.put("c/VARELO/dados.txt", "not a program");
    std::filesystem::create_symlink("/bin/true", root / "c/VARELO/link");

    VirtualClock clock;
    RealSystem sys(clock);
    struct Case { const char* command; bool started; };
    // The DOS-style path is matched regardless of case, and quotes group a name or an argument.
    // The command is never given to a shell, so a ';' cannot start a second command.
    const std::vector<Case> cases = {
        {"C:\\VARELO\\TOOL.SH arg", true},         // found whatever the case
        {"\"C:\\VARELO\\tool.sh\" \"a b\"", true},  // quoted program name
        {"NOTEPAD.EXE C:\\X.TXT", false},          // Windows program, nothing here
        {"C:\\VARELO\\dados.txt", false},          // not executable
        {"C:\\VARELO\\link", false},               // leads outside the root
        {"/bin/true", false},                      // outside the root
        {"C:\\VARELO\\tool.sh; touch /tmp/x", false},  // never read by a shell
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sys.shell(c.command), c.started) << c.command;
    // Refused commands count too, one log line per case.
    EXPECT_EQ(sys.log().size(), cases.size());  // asked is recorded, started or not
}
