// The varelo program's command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Result {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs varelo with `args` (shell words) and no display in the environment; `input` is a
// printf format for its standard input.
Result varelo(const std::string& args, const std::string& input = "") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VARELO_ROOT=/nonexistent/varelo '" +
                          std::string(VARELO_BINARY) + "' " + args + " 2>&1";
    if (!input.empty()) command = "printf '" + input + "' | " + command;
    Result r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int rc = pclose(p);
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

TEST(Binary, WithoutDisplayOrHeadlessSaysHowToRunItInOneLine) {
    const auto r = varelo("");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    // Commands that work as written: this program, with the till root it would have used.
    const std::string self = VARELO_BINARY, root = " --root /nonexistent/varelo";
    EXPECT_NE(r.output.find(self + root + " --headless --script FILE"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run -a " + self + root + "\""), std::string::npos) << r.output;
}

class BinaryBadArguments : public ::testing::TestWithParam<const char*> {};

TEST_P(BinaryBadArguments, ExitWith2AndTheUsage) {
    const auto r = varelo(GetParam());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("usage: varelo"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Arguments, BinaryBadArguments,
                         ::testing::Values("--bogus", "--root", "--headless", "--script x.txt",
                                           "--headless --script - --now yesterday", "--headless=yes --script -",
                                           "--headless --script a --script b"));

TEST(Binary, HeadlessScriptFromStandardInputIsCheckedFirst) {
    const auto r = varelo("--headless --now 2026-01-02T08:00:00 --script -", "show\\nbogus\\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "script line 2: unknown command: bogus\n");
}

}  // namespace
