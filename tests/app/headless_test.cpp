// The headless driver running scripts against the toy form.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/headless.h"
#include "platform/system.h"
#include "ui/toy_form.h"

namespace {

// The exit status of runHeadless and the text it wrote to each of its two streams, kept apart so a
// test can check printed lines and error messages separately.
struct Run {
    int status = -1;
    std::string out, err;
};

using Wire = std::function<void(app::Services&, toy::ToyForm&)>;

// Feeds `script` to the driver from memory with a fixed starting time for the virtual clock. The
// setup callback hands a new ToyForm to the services, lets `wire` change its handlers, then shows
// it, which prints the first "FORM Toy shown" line.
Run run(const std::string& script, const Wire& wire = {}) {
    std::istringstream in(script);
    std::ostringstream out, err;
    app::HeadlessOptions options;
    options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
    Run r;
    r.status = app::runHeadless(options, in, out, err, [&](app::Services& s) {
        // keep takes ownership and returns a reference, so the form lives on past this lambda for
        // the whole run.
        auto& form = s.keep(std::make_unique<toy::ToyForm>(s.ui));
        // Handlers set here are in place before show, and so before the first script command runs.
        if (wire) wire(s, form);
        form.show();
    });
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Both TABs move focus from Text1(0) past Text1(1) to Text2. show prints Text2 as "**", but expect
// still finds "12", so expect reads the control's text and not its printed form.
TEST(Headless, ShowPrintsTheVisibleControlsOfTheActiveForm) {
    const auto r = run(
        "type ab\n"
        "key TAB\n"
        "key TAB\n"
        "type 12\n"
        "show\n"
        "expect Text2 = 12\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "FORM Toy shown\n"
              "FORM Toy\n"
              "Label1: pronto\n"
              "Label19: duplo\n"
              "Text1(0): ab\n"
              "Text1(1):\n"
              "Text2: **\n"
              "List1[0]: um\n"
              "List1[1]: dois\n"
              "Grid1[0,1]: Item\n"
              "Grid1[1,1]: Arroz\n"
              "Grid1[2,2]: 9,90\n"
              "lblTicks: 0\n"
              "cmdOk: OK\n");
}

// One message-box or input-box case: the script, the line it must print, and what Label1 must hold
// afterwards.
struct BoxCase {
    const char* script;
    const char* printed;
    const char* result;  // Label1 afterwards
};

// F3 asks Yes/No, F4 asks a quantity (default "1"); the answer lands in Label1.
const BoxCase kBoxCases[] = {
    {"answer NO\nkey F3", "MSGBOX Toy: Confirma? -> NO", "NO"},
    {"key F3\nanswer no", "MSGBOX Toy: Confirma? -> NO", "NO"},
    {"key F3", "MSGBOX Toy: Confirma? -> YES (default)", "YES"},
    {"key F3\nshow\nanswer NO", "MSGBOX Toy: Confirma? -> YES (default)", "YES"},
    {"key F4\nanswer 12", "INPUTBOX Toy: Quantidade: -> \"12\"", "12"},
    {"key F4", "INPUTBOX Toy: Quantidade: -> \"1\" (default)", "1"},
    {"key F4\nanswer CANCEL", "INPUTBOX Toy: Quantidade: -> CANCEL", ""},
    {"answer 3\nanswer NO\nkey F4", "INPUTBOX Toy: Quantidade: -> \"3\"", "3"},
    {"answer 3\nanswer NO\nkey F4\nkey F3", "MSGBOX Toy: Confirma? -> NO", "NO"},
};

// Lets gtest name a failing case by its script.
void PrintTo(const BoxCase& b, std::ostream* os) { *os << b.script; }

class HeadlessBox : public ::testing::TestWithParam<BoxCase> {};

// Answers given before a box are queued and used in order: the last case's F4 takes "3" and F3
// takes "NO". An answer right after the box also counts, in any letter case. If any other command
// comes first, the box takes its default.
TEST_P(HeadlessBox, TakesTheQueuedOrNextAnswerElseItsDefault) {
    // An empty result makes the line "expect Label1 = ", which the parser accepts as an empty
    // expected text, as the CANCEL case needs.
    const auto r = run(GetParam().script + std::string("\nexpect Label1 = ") + GetParam().result);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, GetParam().printed + std::string("\n"))) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Boxes, HeadlessBox, ::testing::ValuesIn(kBoxCases));

// OK fits neither YES nor NO, so the script stops there and the following show prints nothing.
TEST(Headless, AnswerThatFitsNoButtonStopsTheScript) {
    const auto r = run("key F3\nanswer OK\nshow\n");
    EXPECT_EQ(r.status, app::headless_status::BadScript);
    EXPECT_EQ(r.err, "script line 2: answer OK does not fit the message box \"Confirma?\" (YES/NO)\n");
    EXPECT_FALSE(contains(r.out, "FORM Toy\n"));
}

// F2 opens Child modally. The typed 7 goes to Child, and ENTER closes it and puts the 7 in Label1.
TEST(Headless, ModalFormOpenedByAKeyIsClosedByTheScript) {
    const auto r = run("key F2\ntype 7\nkey ENTER\nexpect Label1 = 7\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "FORM Toy shown\nFORM Child shown\nFORM Child hidden\n");
}

TEST(Headless, ScriptEndingWhileAModalFormWaitsSaysSo) {
    const auto r = run("key F2\ntype 7\n");
    EXPECT_EQ(r.status, app::headless_status::FormLeftOpen);
    EXPECT_EQ(r.err, "script ended while form Child is still open\n");
}

// A double click fires onClick and then onDblClick, so Label1 gets both suffixes in that order. An
// unknown control is a script error that names the form.
TEST(Headless, ClicksReachTheNamedControl) {
    const auto dbl = run("dblclick Label19\nexpect Label1 = pronto click dblclick\n",
                         [](app::Services&, toy::ToyForm& f) {
                             auto& label1 = f.label("Label1");
                             f.label("Label19").onClick = [&label1] { label1.setText(label1.text() + " click"); };
                             f.label("Label19").onDblClick = [&label1] { label1.setText(label1.text() + " dblclick"); };
                         });
    EXPECT_EQ(dbl.status, 0) << dbl.err;
    EXPECT_EQ(run("click cmdOk\nexpect Label1 = ok\n").status, 0);
    const auto r = run("click Label99\n");
    EXPECT_EQ(r.status, app::headless_status::BadScript);
    EXPECT_EQ(r.err, "script line 1: form Toy has no control Label99\n");
}

// The expected text is trimmed on both sides. The control's text loses its surrounding blanks, CR
// and LF before the comparison.
TEST(Headless, ExpectComparesTrimmedTexts) {
    EXPECT_EQ(run("expect Label1 =   pronto  \nexpect List1[1] = dois\nexpect Grid1[2,2] = 9,90\n").status, 0);
    const auto spaced = run("expect Label1 = x\n", [](app::Services&, toy::ToyForm& f) {
        f.label("Label1").setText("  x \r\n");
    });
    EXPECT_EQ(spaced.status, 0) << spaced.err;
}

// The failed expect stops the run, so the F3 box never appears. An expect on a control that does
// not exist is a BadScript error, not a failed expect.
TEST(Headless, FailedExpectStopsWithStatus3) {
    const auto r = run("expect Label1 = outro\nkey F3\n");
    EXPECT_EQ(r.status, app::headless_status::ExpectFailed);
    EXPECT_EQ(r.err, "script line 1: expect Label1: expected \"outro\", found \"pronto\"\n");
    EXPECT_FALSE(contains(r.out, "MSGBOX"));
    EXPECT_EQ(run("expect Label7 = x\n").status, app::headless_status::BadScript);
}

// Every parse error is reported, and out stays empty, without even "FORM Toy shown". So the whole
// script is parsed before the setup callback runs.
TEST(Headless, ScriptWithSyntaxErrorsRunsNothing) {
    const auto r = run("show\nfrobnicate\nkey NOPE\n");
    EXPECT_EQ(r.status, app::headless_status::BadScript);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "script line 2: unknown command: frobnicate\n"
              "script line 3: unknown key name: NOPE\n");
}

// lblTicks counts timer firings. After 2.5 s it reads 2, and the extra 0.5 s brings it to 3, so
// time carries over between waits.
TEST(Headless, WaitMovesTheVirtualClockAndFiresTimers) {
    const auto r = run("wait 2.5\nexpect lblTicks = 2\nwait 0.5\nexpect lblTicks = 3\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// 61 s on from the starting time reads one minute and one second later.
TEST(Headless, ClockStartsAtTheGivenTime) {
    const auto r = run("wait 61\nclick cmdOk\nexpect Label1 = 2026-03-04T10:01:01\n",
                       [](app::Services& s, toy::ToyForm& f) {
                           f.button("cmdOk").onClick = [&s, &f] {
                               f.label("Label1").setText(s.clock.now().toIsoText());
                           };
                       });
    EXPECT_EQ(r.status, 0) << r.err;
}

// Sounds and shell commands print a line each, while hiding the cursor prints nothing. F7 prints
// END, and the show after it lists no form.
TEST(Headless, PrintsSoundsProgramsAndTheEnd) {
    const auto r = run("click cmdOk\nclick Text1(0)\nkey F7\nshow\n", [](app::Services& s, toy::ToyForm& f) {
        f.button("cmdOk").onClick = [&s] {
            s.sound.play("C:\\VARELO\\SONS\\ok.wav");
            s.system.shell("C:\\VARELO\\GAVETA.EXE /abrir");
            s.system.showCursor(false);
        };
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "FORM Toy shown\n"
              "SOUND C:\\VARELO\\SONS\\ok.wav\n"
              "SHELL C:\\VARELO\\GAVETA.EXE /abrir\n"
              "END\n");
}

// Each peer line calls the matching callback with its mode word, in script order.
TEST(Headless, PeerLinesReachTheirStandIns) {
    std::vector<std::string> modes;
    const auto r = run("peer monitor reject\npeer card decline\npeer monitor silent\npeer card broken\n",
                       [&](app::Services& s, toy::ToyForm&) {
                           s.monitorMode = [&](const std::string& m) { modes.push_back("monitor " + m); };
                           s.cardMode = [&](const std::string& m) { modes.push_back("card " + m); };
                       });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(modes,
              (std::vector<std::string>{"monitor reject", "card decline", "monitor silent", "card broken"}));
}

// Status stays 0 when the form unloads itself. The skipped rest of the script is only reported on
// err, naming the first line not run.
TEST(Headless, ScriptLeftWhenNoFormIsOpenIsReported) {
    const auto closed = run("click cmdOk\nshow\n", [](app::Services&, toy::ToyForm& f) {
        f.button("cmdOk").onClick = [&f] { f.unload(); };
    });
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.out, "FORM Toy shown\nFORM Toy hidden\n");
    EXPECT_EQ(closed.err, "script line 2: no form is open; the rest of the script was not run\n");
}

}  // namespace
