// OP_FECH and OPERAD: the operator check at the opening and during a sale.
#include "shifts/op_fech.h"
#include "shifts/operad.h"

#include "sale/aberto.h"
#include "shifts/fechado.h"
#include "shifts/service_mode.h"
#include "shifts_fixture.h"

using namespace till;
using namespace shifts_test;

namespace {

// opening() returns the OP_FECH form that each test shows modally, with entries queued beforehand.
class OperatorForms : public ShiftsTest {
protected:
    OP_FECH& opening() { return ctx.form<OP_FECH>(); }
};

TEST_F(OperatorForms, OpeningReturnsOnlyAfterTheRightPassword) {
    // The first entry is refused and the form stays open. The queued check sees ERRADO, the masked
    // "***" and the Refused flag.
    enterLater("999");
    later([this] {
        EXPECT_TRUE(opening().label("Label4").visible());  // "ERRADO"
        EXPECT_EQ(opening().textBox("Text1").displayText(), "***");
        EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    });
    enterLater("123");  // the wrong text was selected: typing replaced it; JOÃO's "0123"
    // Preset so that the check must visibly overwrite the operator name.
    ctx.operatorName = "ANTES";
    opening().showModal();
    EXPECT_FALSE(opening().visible());
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
    EXPECT_EQ(ctx.operatorName, "JOÃO");
    EXPECT_EQ(ctx.operatorCode, "2");
    // At the opening, a successful check also sets the sale screen's operator.
    EXPECT_EQ(ctx.saleScreenOperator, "JOÃO");
    EXPECT_EQ(sound.played, (std::vector<std::string>{R"(C:\VARELO\DADOS\SENHA_DO_OPERADOR.WAV)"}));
}

TEST_F(OperatorForms, PromptAndCheckFollowTheIdentificationMode) {
    // In mode 2 the prompt asks for the card, and the card number 1000001 identifies MARIA.
    ctx.SETUP1.set(S1::IDENTIFICATION_MODE, "2");
    enterLater("1234");
    later([this] { EXPECT_EQ(opening().label("Label3").text(), "USE O CARTÃO"); });
    keyLater("BACKSPACE");  // the selected text goes at once
    enterLater("1000001");
    opening().showModal();
    EXPECT_EQ(ctx.operatorName, "MARIA");
}

TEST_F(OperatorForms, OkTabAndLosingTheFocusRunTheCheck) {
    typeLater("1234");
    // A click on Command1 runs the check without Enter.
    later([this] { ui.postClick(opening().button("Command1")); });
    opening().showModal();
    EXPECT_EQ(ctx.operatorName, "MARIA");

    // Card 1000002 followed by TAB identifies JOÃO.
    typeLater("1000002");
    keyLater("TAB");
    opening().showModal();
    EXPECT_EQ(ctx.operatorName, "JOÃO");
    // A second showing starts fresh.
    EXPECT_EQ(opening().textBox("Text1").text(), "1000002");
}

// Three refused entries unload OP_FECH and open PESQ_FECH. Esc there ends the program, leaving the
// flag at Refused.
TEST_F(OperatorForms, ThirdFailureLeavesForThePriceCheckAndEnds) {
    ctx.form<FECHADO>();  // the closed-till screen is open behind
    enterLater("1");
    enterLater("2");
    enterLater("9876");  // a supervisor's password is no operator's
    later([this] {
        EXPECT_FALSE(opening().loaded());
        EXPECT_EQ(ui.activeForm()->name(), "PESQ_FECH");
        ui.postKey(*ui::keyByName("ESC"));
    });
    EXPECT_THROW(opening().showModal(), ui::ProgramEnd);
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
}

// OPERAD closes after a single check either way. A refusal clears operatorName rather than keeping
// MARIA.
TEST_F(OperatorForms, DuringASaleOneCheckClosesTheForm) {
    auto& sale = ctx.form<ABERTO>();
    sale.show();
    ctx.operatorName = "MARIA";
    enterLater("5555");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    EXPECT_EQ(ctx.operatorName, "");

    ctx.saleScreenOperator = "MARIA";
    enterLater("1000002");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
    EXPECT_EQ(ctx.operatorName, "JOÃO");
    EXPECT_EQ(ctx.saleScreenOperator, "MARIA");  // only the opening changes the sale screen's operator
    // Focus returns to the sale screen's first Text1 box.
    EXPECT_EQ(ui.activeForm(), &sale);
    EXPECT_TRUE(sale.textBox("Text1", 0).hasFocus());
}

// The service word matches whatever its case ("oficina" against PALAVRA=OFICINA). It logs in with
// SENHA_TESTE 1234 as MARIA and writes "1" to the marker file.
TEST_F(OperatorForms, ServiceWordOfTheStoreFillsTheBoxWithTheTestPassword) {
    EXPECT_TRUE(plat::files::writeLines(kServiceSettingsFile, {"[SERVICO]", "PALAVRA=OFICINA", "SENHA_TESTE=1234"}));
    enterLater("oficina");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.operatorName, "MARIA");
    EXPECT_EQ(plat::files::firstLine(kServiceMarkerFile), "1");

    // Service mode on: the box starts with the test password (masked).
    later([this] { EXPECT_EQ(ctx.form<OPERAD>().textBox("Text1").displayText(), "****"); });
    // Enter alone suffices, because the box already holds the test password.
    keyLater("ENTER");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.operatorName, "MARIA");

    // This entry is refused and removes the marker file, ending service mode.
    enterLater("NORMAL");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    EXPECT_FALSE(plat::files::exists(kServiceMarkerFile));
}

// With a marker but no settings file, the box starts empty and the word is checked as an ordinary
// password.
TEST_F(OperatorForms, WithoutAServiceWordTheWordIsJustAWrongPassword) {
    ASSERT_TRUE(plat::files::writeLines(kServiceMarkerFile, {"1"}));
    later([this] { EXPECT_EQ(ctx.form<OPERAD>().textBox("Text1").text(), ""); });
    enterLater("OFICINA");
    ctx.form<OPERAD>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
}

}  // namespace
