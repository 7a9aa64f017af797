// The opening sequence of the closed-till screen (acionar_senha): supervisor when required,
// the start-of-work notice, the operator, then the sale screen.
#include "sale/aberto.h"
#include "shifts/fechado.h"
#include "shifts/notices.h"
#include "shifts/op_fech.h"
#include "shifts/superv.h"
#include "shifts_fixture.h"

using namespace till;
using namespace shifts_test;

namespace {

// The fixture switches the start-of-work notice on with "S", so it is posted unless a test stores
// another value.
class Opening : public ShiftsTest {
protected:
    Opening() { ctx.SETUP1.set(SetupKey{S1::TABLE, notices::START_OF_WORK.number, Read::Raw}, "S"); }
    // acionar_senha on this form runs the whole opening sequence and returns only once the sale
    // screen is reached.
    FECHADO& screen() { return ctx.form<FECHADO>(); }
    const std::string kData = R"(C:\VARELO\DADOS\)";
};

TEST_F(Opening, WithASupervisorTheNoticeStandsWhileTheSupervisorIsAsked) {
    ctx.SETUP1.set(S1::START_NEEDS_SUPERVISOR, "S");
    // The queued checks and entries run while the forms wait modally. Here the supervisor form is
    // up, headed INICIAR TRABALHO, with the start-of-work notice posted.
    later([this] {
        EXPECT_EQ(ui.activeForm()->name(), "superv");
        EXPECT_EQ(ctx.form<superv>().label("Label2").text(), "INICIAR TRABALHO");
        EXPECT_EQ(notices(), (std::vector<std::string>{"3 12 - 0 -"}));
    });
    // CARLOS's supervisor password, which moves the sequence on to OP_FECH and withdraws the
    // notice.
    enterLater("9876");
    later([this] {
        EXPECT_EQ(ui.activeForm()->name(), "OP_FECH");
        EXPECT_EQ(notices(), std::vector<std::string>{});
    });
    // MARIA's operator password, which finishes the sequence.
    enterLater("1234");
    screen().acionar_senha();
    EXPECT_TRUE(ctx.form<ABERTO>().visible());
    EXPECT_TRUE(screen().label("Label3").visible());  // "A G U A R D E..."
    EXPECT_EQ(ctx.supervisorName, "CARLOS");
    EXPECT_EQ(ctx.saleScreenOperator, "MARIA");
    // Then the sale screen loads its product list and is ready.
    EXPECT_EQ(sound.played, (std::vector<std::string>{kData + "ERRO.WAV", kData + "SENHA_DO_SUPERVISOR.WAV",
                                                      kData + "SENHA_DO_OPERADOR.WAV",
                                                      kData + "AGUARDE_A_LEITURA_DOS_DADOS.WAV",
                                                      kData + "AGUARDE_SO_MAIS_UM_POUQUINHO.WAV",
                                                      kData + "PRONTO_O_CAIXA_ESTA_ABERTO.WAV"}));
}

TEST_F(Opening, WithoutASupervisorTheOperatorComesFirstAndNoNoticeIsPosted) {
    ctx.SETUP1.set(S1::START_NEEDS_SUPERVISOR, "N");
    // Lower-case "n" turns the sounds off, which is why sound.played stays empty below.
    ctx.SETUP2.set(S2::SOUNDS, "n");
    later([this] { EXPECT_EQ(ui.activeForm()->name(), "OP_FECH"); });
    enterLater("1000001");
    screen().acionar_senha();
    EXPECT_TRUE(ctx.form<ABERTO>().visible());
    EXPECT_EQ(ctx.operatorName, "MARIA");
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(notices(), std::vector<std::string>{"<no database>"});
}

TEST_F(Opening, ASupervisorWhoDoesNotAuthoriseEndsTheProgram) {
    ctx.SETUP1.set(S1::START_NEEDS_SUPERVISOR, "S");
    ctx.SETUP1.set(SetupKey{S1::TABLE, notices::START_OF_WORK.number, Read::Raw}, "N");  // asked, not posted
    // A supervisor form that receives an operator's password refuses it, and the refusal throws
    // ProgramEnd out of acionar_senha.
    enterLater("1234");  // an operator
    EXPECT_THROW(screen().acionar_senha(), ui::ProgramEnd);
    // The emergency drawer gesture is no authorisation to start work.
    for (int i = 0; i < 21; ++i) keyLater("F5");
    EXPECT_THROW(screen().acionar_senha(), ui::ProgramEnd);
    // The flag after the F5 presses is EmergencyDrawer, yet the program still ends, as at a plain
    // refusal.
    EXPECT_EQ(ctx.authorisationFlag, auth::EmergencyDrawer);
    EXPECT_EQ(frontend.boxes,
              (std::vector<std::string>{"Quelmar Sistemas: SENHA INCORRETA", "Quelmar Sistemas: SENHA INCORRETA"}));
    // The operator is never asked, and the sale screen never shows.
    EXPECT_FALSE(ctx.form<OP_FECH>().loaded());
    EXPECT_FALSE(ctx.form<ABERTO>().visible());
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 19 10:00:00 2 -"}));  // the gesture's own notice stays
}

}  // namespace
