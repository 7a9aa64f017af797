// The sale screen's state procedures, its activation's screen texts, timers and lesser handlers.
#include "aberto_fixture.h"
#include "platform/database.h"
#include "shifts/notices.h"
#include "startup/key_map.h"

using namespace till;
using namespace aberto_test;
namespace files = plat::files;

namespace {

// Each case sets the certificate expiry, then reads Label20 once show() has returned. The fixture
// clock stands on one fixed day, so the first case is sixteen days ahead and shows nothing, while
// the second is fifteen days ahead and is the first to warn. Today, any past day, an empty value
// and an impossible calendar day each get their own text, or none.
TEST_F(AbertoTest, TheCertificateWarningStartsFifteenDaysBeforeItExpires) {
    struct Case {
        const char* expiry;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {"20/03/2026", false, ""},  // 16 days
        {"19/03/2026", true, "ATENÇÃO, O CERTIFICADO DIGITAL VAI VENCER EM 19/03/2026"},
        {"05/03/2026", true, "ATENÇÃO, O CERTIFICADO DIGITAL VAI VENCER EM 05/03/2026"},
        {"04/03/2026", true, "ATENÇÃO, O CERTIFICADO DIGITAL VENCE HOJE, RENOVE-O JÁ "},
        {"03/03/2026", true, "ATENÇÃO, O CERTIFICADO DIGITAL VENCEU EM 03/03/2026, RENOVE-O JÁ"},
        {"", false, ""},
        {"31/02/2026", false, ""},  // not a date: nothing said
    };
    // A fresh ABERTO is built for every case because the expiry is read while the screen is shown.
    // unload() closes it before the next case reuses the same context.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiry);
        ctx.SETUP0.set(S0::CERTIFICATE_EXPIRY, c.expiry);
        ABERTO sale(ctx);
        sale.show();
        EXPECT_EQ(sale.label("Label20").visible(), c.shown);
        EXPECT_EQ(sale.label("Label20").text(), c.text);
        sale.unload();
    }
}

// Each of the three "off" values gets a fresh sorteia() draw and then twenty counted errors.
// Twenty is more than any threshold the next test allows (3 to 5), so a warning would surely have
// been reached if the switch were on.
TEST_F(AbertoTest, TheErrorWarningNeverPlaysWhileSetup1Line81IsZero) {
    auto& sale = open();
    for (const char* off : {"0", "", "N"}) {
        ctx.SETUP1.set(S1::ERROR_WARNINGS, off);
        sale.sorteia();
        for (int i = 0; i < 20; ++i) sale.CONTADOR_DE_ERROS();
    }
    // The test checks each played name instead of requiring an empty list, because open() can
    // leave other sounds there; the next test clears the list after open() for that reason.
    for (const auto& p : sound.played) EXPECT_EQ(p.find("PRESTE_ATENCAO"), std::string::npos) << p;
}

// sorteia() draws a threshold from 3 to 5. Errors below it stay silent. The error that reaches it
// plays one file whose name carries the threshold, sets errorCount back to 0 and draws again.
// Thirty rounds let the draw land on each value of that range.
TEST_F(AbertoTest, TheErrorWarningPlaysAtTheDrawnThresholdAndDrawsAgain) {
    auto& sale = open();
    sound.played.clear();
    ctx.SETUP1.set(S1::ERROR_WARNINGS, "1");
    // Before any sale opened no threshold was drawn: nothing to warn about.
    for (int i = 0; i < 6; ++i) sale.CONTADOR_DE_ERROS();
    EXPECT_TRUE(sound.played.empty());

    // The six silent calls above may have counted. Zeroing errorCount first makes round one start
    // from nothing, so the first warning comes exactly at the drawn threshold.
    sale.errorCount = 0;
    sale.sorteia();
    for (int round = 0; round < 30; ++round) {
        // The threshold is read at the start of each round because every warning draws a new one.
        // ASSERT ends the loop at the first bad value instead of piling up thirty failures.
        const int threshold = sale.errorThreshold;
        ASSERT_GE(threshold, 3);
        ASSERT_LE(threshold, 5);
        // For example, a threshold of 4 gives three silent calls here, and the fourth call below
        // plays the file ending in _4_VEZES.WAV.
        for (int i = 1; i < threshold; ++i) sale.CONTADOR_DE_ERROS();
        ASSERT_TRUE(sound.played.empty());
        sale.CONTADOR_DE_ERROS();
        ASSERT_EQ(sound.played, std::vector<std::string>{kData + "PRESTE_ATENCAO_VOCE_JA_ERROU_" +
                                                          std::to_string(threshold) + "_VEZES.WAV"});
        EXPECT_EQ(sale.errorCount, 0);
        sound.played.clear();
    }
    // With sounds off nothing plays, and the count still starts again.
    ctx.SETUP2.set(S2::SOUNDS, " n ");
    // With sounds set to " n " (lower case, padded with spaces) nothing plays. Five calls still
    // reach any threshold of at most 5, so the count restarts and must end below 5.
    for (int i = 0; i < 5; ++i) sale.CONTADOR_DE_ERROS();
    EXPECT_TRUE(sound.played.empty());
    EXPECT_LT(sale.errorCount, 5);
}

// The same dirty state is cleared by two procedures. ESVAZIAR_VARIAVEIS empties the payment
// fields, the accumulators and the customer, but keeps LETREIRO and ULTIMO_PRODUTO, and with
// LOCK_AFTER_SALE on it leaves the till locked. APAGAR_VARIAVEIS keeps NOME_DA_ACAO but clears the
// previous action and the last product, resets the banner and the input box, re-enables Timer5 and
// restores VAI_LER_A_PRIMEIRA_VEZ to 1.
TEST_F(AbertoTest, ClearingAfterASaleAndAfterAForcedPrint) {
    auto& sale = open();
    // dirty() moves every field either procedure touches away from its default, so each
    // expectation shows whether that field was cleared or kept.
    auto dirty = [&] {
        sale.CUPOM_STATUS = cupom::ABERTO;
        sale.NOME_DA_ACAO = "DINHEIRO";
        sale.NOME_DA_ACAO_ANTERIOR = "DINHEIRO";
        sale.PAGAMENTO_EM = "DINHEIRO";
        sale.tipo_de_pagamento = "DINHEIRO";
        sale.ULTIMO_PRODUTO = "7891910588138";
        sale.O_VALOR_RECEBIDO = plat::Amount::fromInt(50);
        sale.O_TROCO = "4.12";
        sale.LETREIRO = "ARROZ";
        // fill() dirties every accumulator, which lets the checks sample index 10 after one
        // procedure and index 0 after the other.
        sale.tenderAccumulators.fill(plat::Amount::fromInt(1));
        sale.openSale.setCustomer({.code = "12", .name = "ANA", .identified = true, .clubDiscount = true});
        sale.VAI_LER_A_PRIMEIRA_VEZ = 0;
        sale.textBox("Text1", 0).setText("RECEBIDO 50");
        sale.timer("Timer5").setEnabled(false);
    };

    dirty();
    // Lower-case "s" is enough to turn the lock on.
    ctx.SETUP1.set(S1::LOCK_AFTER_SALE, "s");
    sale.ESVAZIAR_VARIAVEIS();
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
    EXPECT_EQ(status(), "CAIXA BLOQUEADO (ESC)");
    EXPECT_TRUE(sale.TRAVADO_APOS_VENDA);
    EXPECT_EQ(sale.NOME_DA_ACAO, "");
    EXPECT_EQ(sale.PAGAMENTO_EM, "");
    EXPECT_EQ(sale.O_VALOR_RECEBIDO, plat::Amount{});
    EXPECT_EQ(sale.O_TROCO, "");
    EXPECT_EQ(sale.tenderAccumulators[10], plat::Amount{});
    EXPECT_EQ(sale.openSale.customer().name, "");
    EXPECT_FALSE(sale.openSale.customer().identified || sale.openSale.customer().clubDiscount);
    EXPECT_EQ(sale.LETREIRO, "ARROZ");                 // kept
    EXPECT_EQ(sale.ULTIMO_PRODUTO, "7891910588138");   // kept
    EXPECT_TRUE(sale.textBox("Text1", 0).hasFocus());
    // With the switch back at "N", a second call ends with the status free, so the lock follows
    // the switch on each call.
    ctx.SETUP1.set(S1::LOCK_AFTER_SALE, "N");
    sale.ESVAZIAR_VARIAVEIS();
    EXPECT_EQ(status(), "CAIXA LIVRE");

    // dirty() runs again because ESVAZIAR_VARIAVEIS left some fields cleared, and APAGAR_VARIAVEIS
    // must start from the same dirty state.
    dirty();
    sale.APAGAR_VARIAVEIS();
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
    EXPECT_EQ(sale.NOME_DA_ACAO, "DINHEIRO");
    EXPECT_EQ(sale.NOME_DA_ACAO_ANTERIOR, "");
    EXPECT_EQ(sale.ULTIMO_PRODUTO, "");
    EXPECT_EQ(sale.LETREIRO, "CAIXA LIVRE");
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(sale.textBox("Text1", 0).text(), "");
    EXPECT_TRUE(sale.timer("Timer5").enabled());
    EXPECT_EQ(sale.VAI_LER_A_PRIMEIRA_VEZ, 1);
    EXPECT_EQ(sale.tenderAccumulators[0], plat::Amount{});
}

// AVISO_DA_TELA shows LETREIRO. When LETREIRO is empty and a sale is open, the status stays empty.
// When the till is free, the status falls back to "CAIXA LIVRE" and that text is also stored in
// LETREIRO.
TEST_F(AbertoTest, TheStatusLineFallsBackToCaixaLivreOnlyWithNoSaleOpen) {
    auto& sale = open();
    sale.LETREIRO = "";
    sale.CUPOM_STATUS = cupom::ABERTO;
    sale.AVISO_DA_TELA();
    EXPECT_EQ(status(), "");
    sale.CUPOM_STATUS = cupom::LIVRE;
    sale.AVISO_DA_TELA();
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(sale.LETREIRO, "CAIXA LIVRE");
}

// Tempo(5) moves the fake clock 5000 ms while Label4 stays blank, which shows that no timer ran
// during the wait. The first advance afterwards fires the clock timer, which prints a time six
// seconds past the start: five from Tempo and one from the advance.
TEST_F(AbertoTest, TempoWaitsOnTheClockWithoutFiringTimers) {
    auto& sale = open();
    sale.label("Label4").setText("");
    const auto before = clock.ticksMs();
    sale.Tempo(5);
    EXPECT_EQ(clock.ticksMs() - before, 5000);
    EXPECT_EQ(sale.label("Label4").text(), "");
    ui.advance(1000);  // the clock timer fires once events run again
    EXPECT_EQ(sale.label("Label4").text(), "04/03/2026  10:00:06");
}

// Four timers are driven in turn on one open screen, each by advancing the fake UI time far enough
// for it to fire.
TEST_F(AbertoTest, TimersServeTheQueueTheTransferAndTheDrawerWatch) {
    auto& sale = open();
    int sold = 0, sent = 0;
    bool replayRunning = true;
    // The VENDER stub records whether the replay timer Timer1 was running when it was called. It
    // also drops the oldest queued item, so Timer5 finds nothing left to sell after one call.
    sale.calls.VENDER = [&] {
        ++sold;
        replayRunning = sale.timer("Timer1").enabled();
        sale.printQueue.dropOldest();
    };
    sale.calls.ATUALIZA_VENDAS = [&] { ++sent; };

    // Timer5: one-shot; with a queued item it calls VENDER with the replay timer stopped.
    sale.printQueue.add("7891910588138ARROZ", {});
    // Timer5 fires within 400 ms. Afterwards Timer1 runs again and Timer5 has switched itself off.
    sale.timer("Timer5").setEnabled(true);
    ui.advance(400);
    EXPECT_EQ(sold, 1);
    EXPECT_FALSE(replayRunning);
    EXPECT_TRUE(sale.timer("Timer1").enabled());
    EXPECT_FALSE(sale.timer("Timer5").enabled());

    // Timer2: sends the journals only while the till is free.
    sale.label("Label3", 0).setText("TOTAL: R$ 5.00");
    // A status other than "CAIXA LIVRE" means the till is busy. The first tick therefore sends
    // nothing and sets Timer2's interval to 0, which stops it.
    sale.showStatus("ARROZ");
    sale.timer("Timer2").setInterval(1000);
    sale.timer("Timer2").setEnabled(true);
    ui.advance(1000);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(sale.timer("Timer2").interval(), 0);
    sale.LETREIRO = "CAIXA LIVRE";
    sale.AVISO_DA_TELA();
    // The interval has to be set again because the busy tick zeroed it. This time one tick sends
    // once, clears Label3 and leaves the status free.
    sale.timer("Timer2").setInterval(1000);
    ui.advance(1000);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(sale.label("Label3", 0).text(), "");

    // TIMER_GAVETA: the drawer left open past SETUP1[41] + 1 ticks tells the back office once.
    ctx.serverFolder = "\\\\SERVIDOR\\TRIVANO\\";
    // The server's DADOS folder must exist for the notices database to be created under it.
    EXPECT_TRUE(files::makeFolders("\\\\SERVIDOR\\TRIVANO\\DADOS"));
    ctx.CONECTADO = "SIM";
    // With a limit of 2 the drawer is reported past 3 ticks. Each advance of 3 × 65535 ms adds 3
    // ticks, as drawerTicks reaching 6 confirms.
    ctx.SETUP1.set(S1::DRAWER_OPEN_TICKS, "2");
    // This entry switches on the drawer-left-open notice, using the notice's own number as its
    // setup key.
    ctx.SETUP1.set(SetupKey{S1::TABLE, notices::DRAWER_LEFT_OPEN.number, Read::Raw}, "1");
    sale.timer("TIMER_GAVETA").setEnabled(true);
    ui.advance(3 * 65535);
    EXPECT_FALSE(files::exists("\\\\SERVIDOR\\TRIVANO\\DADOS\\AVISOS.db"));
    // Ticks 4 to 6 all pass the limit. A single logged row shows that the notice is written only
    // once.
    ui.advance(3 * 65535);
    EXPECT_EQ(sale.drawerTicks, 6);
    auto db = plat::Database::open(notices::databasePath(ctx));
    ASSERT_TRUE(db);
    const auto rows = db->query("SELECT CODIGO, VALOR FROM TABESTATLOG");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);

    // Timer4 raises its flag.
    sale.timer("Timer4").setInterval(100);
    sale.timer("Timer4").setEnabled(true);
    ui.advance(100);
    EXPECT_EQ(sale.timer4Flag, 1);
}

// GRID_ANTERIOR holds the code in column 1 and the quantity in column 2. Replay types
// quantity*code into Text1 and presses Return, one row per 800 ms tick, starting from the last
// row. Three ticks give two entries, row 2 first, and leave the grid with no rows.
TEST_F(AbertoTest, TheReplayTimerRetypesAPreviousSaleOneItemATick) {
    auto& sale = open();
    auto& previous = sale.grid("GRID_ANTERIOR");
    previous.setMaxRows(2);
    previous.setCell(1, 1, "7891910588138");
    previous.setCell(1, 2, "1");
    previous.setCell(2, 1, "7896415797306");
    previous.setCell(2, 2, "2");
    std::vector<std::string> entered;
    // The hook copies Text1 at each Return, which captures exactly what the replay typed.
    sale.textBox("Text1", 0).onKeyDown = [&](int& key, int) {
        if (key == ui::vk::Return) entered.push_back(sale.textBox("Text1", 0).text());
    };
    ui.advance(800);
    EXPECT_EQ(status(), "REFAZENDO A VENDA");
    ui.advance(800);
    ui.advance(800);
    EXPECT_EQ(entered, (std::vector<std::string>{"2*7896415797306", "1*7891910588138"}));
    EXPECT_EQ(previous.maxRows(), 0);
}

// The operator label is built from saleScreenOperator because operatorName is only a space. The
// picture name is assembled from the folder, pictureSet 2 and largeScreenMark 1024. Activation
// also creates the day's cash file holding "0.00".
TEST_F(AbertoTest, TheActivationFillsTheScreensLines) {
    ctx.programCaption = "Trivano 2000 - DEMO";
    ctx.SETUP1.set(S1::QUANTITY_LIMIT, "3");
    ctx.SETUP2.set(S2::PICTURE_FOLDER, "\\\\SERVIDOR\\TRIVANO\\DADOS\\");
    ctx.SETUP2.set(S2::NFCE_SERIES, " 1 ");
    ctx.pictureSet = 2;
    ctx.largeScreenMark = "1024";
    ASSERT_TRUE(files::writeLines(kKeyMapFile, defaultKeyMapLines()));
    ctx.operatorName = " ";
    ctx.saleScreenOperator = "JOÃO";
    auto& sale = open();
    EXPECT_EQ(sale.caption(), "Trivano 2000 - DEMO - PDV 01");
    EXPECT_EQ(sale.label("Label5").text(), "0perador(a) JOÃO");
    EXPECT_EQ(sale.label("Label2").text(), "F1 - AJUDA");
    EXPECT_EQ(sale.keyTable.size(), defaultKeyMapLines().size());
    EXPECT_EQ(sale.label("Label10").text(), "QUANT. LIMITADA A 3 PRODUTOS");
    EXPECT_TRUE(sale.label("Label10").visible());
    EXPECT_FALSE(sale.label("Label7").visible());
    EXPECT_EQ(sale.label("Label6").text(), " Série: 1 V:1.0 PAF   LPT1 ");
    EXPECT_EQ(sale.picture("Image1").text(), "\\\\SERVIDOR\\TRIVANO\\DADOS\\LOGO.BMP");
    EXPECT_EQ(sale.picture(), "\\\\SERVIDOR\\TRIVANO\\DADOS\\TELA021024P.JPG");
    EXPECT_EQ(sale.grid("GRID_PAGAMENTO").cell(4, 1), "VALE DEV.");
    EXPECT_EQ(sale.PREFIXO_VALOR, "R$ ");
    EXPECT_EQ(sale.label("Label4").text(), "04/03/2026  10:00:00");
    EXPECT_TRUE(files::exists(kData + "DINHEIRO_040326.TXT"));
    EXPECT_EQ(files::readLines(kData + "DINHEIRO_040326.TXT"), std::vector<std::string>{"0.00"});
    EXPECT_EQ(sale.tefJournal, "C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF");
    // Calling ativar_aberto again reapplies the limit each time: 1 switches to the singular
    // "PRODUTO", and 0 hides Label10.
    ctx.SETUP1.set(S1::QUANTITY_LIMIT, "1");
    sale.ativar_aberto();
    EXPECT_EQ(sale.label("Label10").text(), "QUANT. LIMITADA A 1 PRODUTO");
    ctx.SETUP1.set(S1::QUANTITY_LIMIT, "0");
    sale.ativar_aberto();
    EXPECT_FALSE(sale.label("Label10").visible());
}

// The fifth tender label sits at index 4. Whether it is "OUTROS" or " 05 ", row 4 of the fixed
// grid reads "OUTROS".
TEST_F(AbertoTest, TheFixedGridKeepsOutrosWhenTheFifthTenderIsOutros) {
    for (const char* label : {"OUTROS", " 05 "}) {
        ctx.SETUP2.set(S2::TENDER_LABEL[4], label);
        ABERTO sale(ctx);
        sale.show();
        EXPECT_EQ(sale.grid("GRID_PAGAMENTO").cell(4, 1), "OUTROS") << label;
        sale.unload();
    }
}

// Regimes "0", "4" and an empty value each make show() raise one message box and then throw
// ui::ProgramEnd. frontend.boxes is cleared each round so that exactly one box is expected per
// regime.
TEST_F(AbertoTest, ATaxRegimeOutsideOneToThreeEndsTheProgram) {
    for (const char* regime : {"0", "4", ""}) {
        ctx.SETUP0.set(S0::TAX_REGIME, regime);
        frontend.boxes.clear();
        ABERTO sale(ctx);
        EXPECT_THROW(sale.show(), ui::ProgramEnd) << regime;
        EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Quelmar Sistemas: Precisa ir na configuração geral e "
                                                           "escolher o regime tributário do cliente, 1, 2 ou 3"});
    }
}

// With TEF on and the active cell at (2,6), onActivate posts a Return to Text1 only when the card
// amount equals the 30.00 in row 1, column 2. runPending() is needed because the key is posted,
// not sent. With 20 no key follows.
TEST_F(AbertoTest, BackFromACardPaymentTheFixedGridConfirmsByItself) {
    ctx.SETUP2.set(S2::TEF, "S");
    auto& sale = open();
    auto& fixed = sale.grid("GRID_PAGAMENTO");
    fixed.setCell(1, 2, "30.00");
    fixed.setActiveCell(2, 6);
    sale.cardPaidAmount = plat::Amount::fromInt(30);
    std::vector<int> keys;
    sale.textBox("Text1", 0).onKeyDown = [&](int& key, int) { keys.push_back(key); };
    sale.onActivate();
    ui.runPending();
    EXPECT_EQ(keys, std::vector<int>{ui::vk::Return});
    sale.cardPaidAmount = plat::Amount::fromInt(20);
    sale.onActivate();
    ui.runPending();
    EXPECT_EQ(keys.size(), 1u);
}

// SCREEN_SIZE "2" widens the form to 14500 and moves the status, the input box and the items list
// to fixed places, with the list font at 14.
TEST_F(AbertoTest, TheLargeLayoutMovesTheControlsAndNeverEndsTheProgram) {
    ctx.SETUP2.set(S2::SCREEN_SIZE, "2");
    auto& sale = open();
    EXPECT_EQ(sale.width(), 14500);
    const auto& status = sale.label("Label1", 0);
    EXPECT_EQ((std::vector<int>{status.left(), status.top(), status.width(), status.height()}),
              (std::vector<int>{14, 420, 14500, 645}));
    const auto& box = sale.textBox("Text1", 0);
    EXPECT_EQ((std::vector<int>{box.left(), box.top(), box.width(), box.height()}),
              (std::vector<int>{242, 3030, 5818, 585}));
    const auto& items = sale.listBox("List1");
    EXPECT_EQ((std::vector<int>{items.left(), items.top(), items.width(), items.height()}),
              (std::vector<int>{6700, 2610, 7425, 6960}));
    EXPECT_EQ(items.fontSize(), 14);
    EXPECT_NO_THROW(sale.AjustarResolucao());  // again: the same places
}

// Double-clicking Image3 shows List8 with 14 numbered lines of "name=value". Image4 hides the
// list, and Image6 opens the NFC-e counter file in Notepad through the system log.
TEST_F(AbertoTest, TheDiagnosticListShowsTheStateVariables) {
    auto& sale = open();
    sale.PAGAMENTO_EM = "DINHEIRO";
    ui.postDblClick(sale.picture("Image3"));
    ui.runPending();
    const auto& list = sale.listBox("List8");
    EXPECT_TRUE(list.visible());
    ASSERT_EQ(list.listCount(), 14);
    EXPECT_EQ(list.item(0), " 0)Troco = ");
    EXPECT_EQ(list.item(2), " 2)Label1(0)=CAIXA LIVRE");
    EXPECT_EQ(list.item(5), " 5)PAGAMENTO_EM=DINHEIRO");
    EXPECT_EQ(list.item(13), "13)VAI_LER_A_PRIMEIRA_VEZ=1");
    ui.postDblClick(sale.picture("Image4"));
    ui.runPending();
    EXPECT_FALSE(list.visible());
    ui.postDblClick(sale.picture("Image6"));
    ui.runPending();
    ASSERT_FALSE(system.log().empty());
    EXPECT_EQ(system.log().back(), "SHELL NOTEPAD.EXE " + sale.sync.nfceCounterFile);
}

// MOUSE_CURSOR "n" hides the cursor when the screen opens, and unload() logs it shown again.
TEST_F(AbertoTest, UnloadShowsTheMouseCursorAgain) {
    ctx.SETUP2.set(S2::MOUSE_CURSOR, "n");
    auto& sale = open();
    EXPECT_EQ(system.log().back(), "CURSOR OFF");
    sale.unload();
    EXPECT_EQ(system.log().back(), "CURSOR ON");
}

}  // namespace
