// PROCURAR: Enter on the sale screen's input box, after the input interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/procurar.h"
#include "core/setup_index.h"
#include "startup/till_fixture.h"

using namespace till;

namespace {

// A stand-in for the sale screen: the input box Text1(0) and the no-link picture Image2.
class SaleScreen : public ui::Form {
public:
    // The form is named "ABERTO" with one input box, Text1 index 0. Image2 starts hidden, so
    // DisconnectAndConnect can see DESCONECTAR show it and CONECTAR hide it again.
    explicit SaleScreen(ui::Ui& ui) : ui::Form(ui, "ABERTO") {
        add<ui::TextBox>("Text1", 0);
        add<ui::Picture>("Image2").setVisible(false);
    }
};

class ProcurarTest : public startup_test::TillTest {
protected:
    ProcurarTest() {
        // Each hook logs its name into calls, and most log the box text as it stands at the moment
        // of the call. The expected vectors therefore check both which hook ran and what the box
        // held when it ran.
        search.PROCURAR_2 = [this] { calls.push_back("PROCURAR_2:" + box().text()); };
        search.PROCURAR_3 = [this] { calls.push_back("PROCURAR_3:" + box().text()); };
        // PROCURAR reads the club state through this hook each time it runs. The tests flip club
        // between entries to change the answer.
        search.clubCustomer = [this] { return club; };
        search.setLetreiro = [this](const std::string& t) { calls.push_back("LETREIRO:" + t); };
        search.ATUALIZA_SETUP = [this] { calls.push_back("ATUALIZA_SETUP"); };
        search.STATUS_DO_SERVICO = [this] { calls.push_back("STATUS_DO_SERVICO:" + box().text()); };
        search.hideServiceBanner = [this] { calls.push_back("banner hidden"); };
    }
    ui::TextBox& box() { return screen.textBox("Text1", 0); }
    // The text is put in the box first because PROCURAR reads its input from the box, not from an
    // argument. It runs with the shared ctx, screen and search.
    void enter(const std::string& text) {
        box().setText(text);
        PROCURAR(ctx, screen, box(), search);
    }

    SaleScreen screen{ui};
    ItemSearch search;
    bool club = false;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(ProcurarTest, CodesGoToItemRegistration) {
    enter("7891910588138");
    club = true;
    search.inProgress = false;
    enter("3*7891910588138");
    // With club false, the plain code reaches PROCURAR_2. The "3*" entry, made after club turned
    // true, reaches PROCURAR_3.
    EXPECT_EQ(calls, (std::vector<std::string>{"PROCURAR_2:7891910588138", "PROCURAR_3:3*7891910588138"}));
    EXPECT_FALSE(search.inProgress);  // cleared when registration returns
}

TEST_F(ProcurarTest, InProgressMarkOrEmptyBoxEndsHere) {
    // When the in-progress mark is already set, PROCURAR returns at once: no hook runs and the
    // mark stays set.
    search.inProgress = true;
    enter("7891910588138");
    EXPECT_TRUE(search.inProgress);
    search.inProgress = false;
    enter("");
    EXPECT_TRUE(calls.empty());
    // Hooks not set yet: nothing happens, nothing breaks.
    ItemSearch none;
    box().setText("7891910588138");
    // A default ItemSearch has no hooks set, and a code then leaves the box untouched instead of
    // failing.
    PROCURAR(ctx, screen, box(), none);
    EXPECT_EQ(box().text(), "7891910588138");
}

TEST_F(ProcurarTest, StatusWordAndReservedCodes) {
    // Together, these two settings make an unknown word play C:\VARELO\DADOS\AVISO.WAV. The
    // trailing blank in the word below is ignored.
    ctx.SETUP1.set(S1::WARNING_SOUND, "AVISO");
    ctx.SETUP2.set(S2::CONFIGURED_SOUNDS, "S");
    enter("INEXISTENTE ");
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(sound.played, (std::vector<std::string>{R"(C:\VARELO\DADOS\AVISO.WAV)"}));
    // This code clears the box and calls no hook at all.
    enter("9999912345");
    EXPECT_EQ(box().text(), "");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProcurarTest, ServiceWords) {
    // Service words match in either case. Each one writes its step into kServiceStepFile, shows
    // its status text and waits two seconds on the test clock, so the second word ends 4000 ms
    // after start.
    const int64_t start = clock.ticksMs();
    enter("cad");
    EXPECT_EQ(plat::files::firstLine(kServiceStepFile).value_or("?"), "0");
    EXPECT_EQ(calls, (std::vector<std::string>{"banner hidden", "STATUS_DO_SERVICO:CANCEL.DESL."}));
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(clock.ticksMs() - start, 2000);  // shown for two seconds

    calls.clear();
    enter("CAL");
    EXPECT_EQ(plat::files::firstLine(kServiceStepFile).value_or("?"), "2");
    // No "banner hidden" this time: only "cad" logged that call.
    EXPECT_EQ(calls, (std::vector<std::string>{"STATUS_DO_SERVICO:CANC.AUTOM."}));
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(clock.ticksMs() - start, 4000);
}

TEST_F(ProcurarTest, DisconnectAndConnect) {
    // DESCONECTAR sets the disconnection mark, sets CONECTADO to "NAO" and shows Image2. CONECTAR
    // undoes all three, then shows the updating message, calls ATUALIZA_SETUP and blanks the sign,
    // in that order.
    ctx.CONECTADO = "SIM";
    enter("DESCONECTAR");
    EXPECT_EQ(ctx.disconnectionMark, "DESCONECTADO");
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(screen.picture("Image2").visible());
    EXPECT_EQ(box().text(), "");
    EXPECT_TRUE(calls.empty());

    enter("conectar");
    EXPECT_EQ(ctx.disconnectionMark, "");
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_FALSE(screen.picture("Image2").visible());
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(calls, (std::vector<std::string>{"LETREIRO:ATUALIZANDO DADOS, AGUARDE.", "ATUALIZA_SETUP", "LETREIRO:"}));
}
