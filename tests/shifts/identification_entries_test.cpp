// Entries that must identify nobody, typed through the headless driver into every box that
// checks a password, a card code or a salesperson number, against lists that store numbers and
// letters; and the right entry still identifying.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless.h"
#include "platform/files.h"
#include "platform/temp_root.h"
#include "shifts/fechado.h"
#include "shifts/func.h"
#include "shifts/op_fech.h"
#include "shifts/operad.h"
#include "shifts/superv.h"
#include "shifts/vend_garc.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "support/scramble.h"

using namespace till;
using support::scramble;
namespace files = plat::files;

namespace {

enum class Box { Opening, Operator, StartOfWork, Supervisor, Employee, Salesperson };

const char* name(Box b) {
    switch (b) {
    case Box::Opening: return "OP_FECH";
    case Box::Operator: return "OPERAD";
    case Box::StartOfWork: return "superv at the start of work";
    case Box::Supervisor: return "superv";
    case Box::Employee: return "FUNC";
    case Box::Salesperson: return "VEND_GARC";
    }
    return "";
}

struct Outcome {
    int flag = -1;        // -1: the form never returned (the program ended)
    std::string who;      // the name the form left
    bool wrong = false;   // "ERRADO" shown when the form returned
};

class IdentificationEntries : public ::testing::Test {
protected:
    IdentificationEntries() {
        (void)files::makeFolders(R"(C:\VARELO\DADOS)");  // set-up; the checks that follow show a failure
        // The first operator and the first supervisor have passwords stored as letters.
        (void)files::writeLines(R"(C:\VARELO\DADOS\SETUP3.CFG)",  // set-up; the checks that follow show a failure
                          {"20261213080000", "1", "O", "LETRAS", scramble("ABC"), "", "2", "O", "MARIA",
                           scramble("1234"), "1000001", "10", "S", "ZECA", scramble("XYZ"), "", "11", "S", "CARLOS",
                           scramble("9876"), "9000010"});
        // Employees: JOSÉ's password "ABC" (65 66 67), LUCIANA's "4455".
        (void)files::writeLines(R"(C:\VARELO\DADOS\FUNC.TXT)",  // set-up; the checks that follow show a failure
                          {"00012JOSÉ CARLOS PEREIRA                    656667",
                           "00027LUCIANA SOUZA                          52525353"});
        (void)files::writeLines(R"(C:\VARELO\DADOS\SETUP5.CFG)", {"AB ZÉ DAS COUVES", "07 PAULO ROBERTO"});  // set-up; the checks that follow show a failure
    }

    struct Run {
        int status = -1;
        std::string out, err;
        Outcome outcome;
    };

    Run run(Box box, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        Run r;
        r.status = app::runHeadless(options, in, out, err, [&](app::Services& s) {
            auto& ctx = s.keep(std::make_unique<Context>(s.ui, s.sound, s.system));
            ctx.SETUP1.set(S1::IDENTIFICATION_MODE, "0");
            ctx.SETUP1.set(S1::START_NEEDS_SUPERVISOR, "S");
            ctx.SETUP1.set(S1::ERROR_SOUND, "ERRO");
            ctx.SETUP1.set(S1::SALESPERSON_MODE, "V");
            for (const auto& key : {S2::SOUNDS, S2::CONFIGURED_SOUNDS, S2::VOICE_PROMPTS}) ctx.SETUP2.set(key, "S");
            auto show = [&](ui::Form& f, const std::string& whoOf) {
                f.showModal();
                r.outcome.flag = ctx.authorisationFlag;
                r.outcome.who = whoOf == "operator"     ? ctx.operatorName
                                : whoOf == "supervisor" ? ctx.supervisorName
                                : whoOf == "employee"   ? ctx.employeeName
                                                        : ctx.salespersonName;
                r.outcome.wrong = f.label("Label4").visible();
            };
            switch (box) {
            case Box::Opening: show(ctx.form<OP_FECH>(), "operator"); break;
            case Box::Operator: show(ctx.form<OPERAD>(), "operator"); break;
            case Box::StartOfWork: ctx.form<FECHADO>().acionar_senha(); break;
            case Box::Supervisor:
                ctx.actionText = "ABRIR GAVETA";
                ctx.authorisationFlag = auth::Refused;
                show(ctx.form<superv>(), "supervisor");
                break;
            case Box::Employee: show(ctx.form<FUNC>(), "employee"); break;
            case Box::Salesperson: show(ctx.form<VEND_GARC>(), "salesperson"); break;
            }
        });
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    TempRoot root;
};

// What is typed: nothing, letters (also the letters stored as a password), blanks, a zero.
const char* const kEmptyEntries[] = {"", "type ABC\n", "type XYZ\n", "key SPACE\nkey SPACE\nkey SPACE\n", "type 0\n",
                                     "type 000\n"};

TEST_F(IdentificationEntries, NothingLettersBlanksOrZeroIdentifyNobody) {
    for (const std::string entry : kEmptyEntries) {
        SCOPED_TRACE(entry);
        // The opening form and the salesperson form stay open on a refusal: the right entry
        // then identifies the right person (not the first of the list).
        auto r = run(Box::Opening, entry + "key ENTER\nexpect Label4 = ERRADO\ntype 1234\nkey ENTER\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.outcome.who, "MARIA");

        r = run(Box::Salesperson, entry + "key ENTER\nexpect Label4 = ERRADO\ntype 7\nkey ENTER\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("SOUND C:\\VARELO\\DADOS\\NUMERO_INCORRETO.WAV\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.outcome.who, "PAULO ROBERTO");

        // The others close after one check, with flag 0, nobody named, "ERRADO" shown (the
        // supervisor form says nothing). Esc is a check in the supervisor form too.
        const std::pair<Box, const char*> closing[] = {{Box::Operator, "ENTER"}, {Box::Employee, "ENTER"},
                                                       {Box::Supervisor, "ENTER"}, {Box::Supervisor, "ESC"}};
        for (const auto& [box, key] : closing) {
            SCOPED_TRACE(std::string(name(box)) + " " + key);
            r = run(box, entry + "key " + key + "\n");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.outcome.flag, auth::Refused);
            EXPECT_EQ(r.outcome.who, "");
            EXPECT_EQ(r.outcome.wrong, box != Box::Supervisor);
        }

        // At the start of work the refusal ends the program.
        for (const char* key : {"ENTER", "ESC"}) {
            r = run(Box::StartOfWork, entry + "key " + key + "\n");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out,
                      "SOUND C:\\VARELO\\DADOS\\ERRO.WAV\n"
                      "SOUND C:\\VARELO\\DADOS\\SENHA_DO_SUPERVISOR.WAV\n"
                      "FORM superv shown\n"
                      "FORM superv hidden\n"
                      "MSGBOX Quelmar Sistemas: SENHA INCORRETA -> OK (default)\n"
                      "END\n")
                << key;
        }
    }
}

TEST_F(IdentificationEntries, TheRightEntryIdentifies) {
    struct Case {
        Box box;
        const char* typed;
        const char* who;
    };
    const Case cases[] = {
        {Box::Opening, "01234", "MARIA"},        {Box::Operator, "1000001", "MARIA"},   // leading zeros, a card
        {Box::Supervisor, "9876", "CARLOS"},     {Box::Supervisor, "9000010", "CARLOS"},
        {Box::Employee, "4455", "LUCIANA SOUZA"}, {Box::Salesperson, "07", "PAULO ROBERTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.box)) + " " + c.typed);
        const auto r = run(c.box, std::string("type ") + c.typed + "\nkey ENTER\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.outcome.who, c.who);
        EXPECT_EQ(r.outcome.flag, *c.who ? auth::Identified : auth::Refused);
    }
}

}  // namespace
