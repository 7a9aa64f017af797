// The function keys of the sale screen: each action of the key map, with the default keys of
// the standard map, under the state its row of the dispatch table asks for.
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "journal/sale_journal.h"
#include "sale/listagem.h"
#include "sale/price_check.h"
#include "sale/sale_screen_files.h"
#include "shifts/saida.h"
#include "startup/ajuda.h"

using namespace till;
using namespace input_test;
namespace files = plat::files;
using plat::Amount;

namespace {

// Open is the only state reached with openWithSale(); Free and Blocked both start from open() with
// the receipt status overwritten.
enum class State { Free, Open, Blocked };

class Actions : public InputTest {
protected:
    // Puts the sale screen in the given state with a clean slate: empty payment field and marquee,
    // every hook replaced by a recorder, and no calls or sounds recorded.
    ABERTO& at(State state) {
        auto& sale = state == State::Open ? openWithSale() : open();
        if (state != State::Open) {
            sale.CUPOM_STATUS = state == State::Free ? cupom::LIVRE : cupom::BLOQUEADO;
            // Empties the total line for the states with no sale; the open state keeps the total
            // line that openWithSale() leaves.
            sale.label("Label3", 0).setText("");
        }
        sale.PAGAMENTO_EM.clear();
        sale.setLetreiro("");
        auto& c = sale.calls;
        // The hooks are nulled first and then set again below, so none of them keeps a handler
        // from a previous case.
        for (auto* hook : {&c.PAGAMENTOS, &c.VAI_VER_DESCONTO, &c.supri, &c.sangria, &c.DADOSCLI, &c.balanca,
                           &c.executar, &c.reimpressao, &c.Form_TipoCartao, &c.DESCONTAR_A_CADA_5_PRODUTOS,
                           &c.ABRE_GAVETA_LPT1, &c.ABRE_GAVETA_NAO_FISCAL, &c.ATUALIZA_VENDAS, &c.STATUS_DO_SERVICO})
            *hook = nullptr;
        c.PAGAMENTOS = note("PAGAMENTOS");
        c.VAI_VER_DESCONTO = note("VAI_VER_DESCONTO");
        // Records the action name as well, so the item discount (DEL) and the item cancel (PAUSE,
        // F6) can be told apart.
        c.VAI_EXCLUIR_PRODUTO = [this, &sale] { calls.push_back("VAI_EXCLUIR_PRODUTO " + sale.NOME_DA_ACAO); };
        c.supri = note("supri");
        c.sangria = note("sangria");
        // Records the status line as it is when the hook runs, and whether Timer5 is running then.
        c.DADOSCLI = [this, &sale] { calls.push_back("DADOSCLI while " + status() + (sale.timer("Timer5").enabled() ? " +T5" : "")); };
        c.balanca = note("balanca");
        // Records which authorisation flag the menu was called with, as the F3 checks expect.
        c.executar = [this] { calls.push_back("executar " + std::to_string(ctx.authorisationFlag)); };
        c.reimpressao = note("reimpressao");
        c.Form_TipoCartao = note("Form_TipoCartao");
        c.DESCONTAR_A_CADA_5_PRODUTOS = note("DESCONTAR_A_CADA_5_PRODUTOS");
        c.ABRE_GAVETA_LPT1 = note("ABRE_GAVETA_LPT1");
        c.ABRE_GAVETA_NAO_FISCAL = note("ABRE_GAVETA_NAO_FISCAL");
        c.ATUALIZA_VENDAS = note("ATUALIZA_VENDAS");
        c.STATUS_DO_SERVICO = note("STATUS_DO_SERVICO");
        // Cleared after setup, so only what the presses of the test itself cause is recorded.
        calls.clear();
        sound.played.clear();
        return sale;
    }
    // Queues an Esc that is posted once the next key press has opened its dialog, so a modal form
    // closes and the press returns.
    void escLater() {
        later([this] { ui.postKey(*ui::keyByName("ESC")); });
    }
    // Today's sale journal lines, or none when the journal does not exist yet.
    std::vector<std::string> journal() const {
        return files::readLines(todaysJournal(ctx)).value_or(std::vector<std::string>{});
    }
};

// Keys whose action hands over to a procedure of another part, or does nothing, by the state
// of the sale: the row of the dispatch table that applies, if any.
TEST_F(Actions, EachKeyRunsItsActionOnlyInTheStateItsRowAsksFor) {
    // Both settings are made so that the F12 rows reach balanca; the next test shows that each of
    // them is needed.
    ctx.SETUP2.set(S2::SCALE_KEY, "S");
    ctx.SETUP2.set(S2::SCALE_PORT, "1");
    struct Case {
        const char* key;
        State state;
        std::vector<std::string> calls;
        const char* status;  // nullptr: not looked at
    };
    // An empty calls list means the key reached no hook in that state.
    const std::vector<Case> cases = {
        {"INS", State::Open, {"PAGAMENTOS"}, nullptr},
        {"INS", State::Free, {}, nullptr},
        {"HOME", State::Open, {"PAGAMENTOS"}, nullptr},  // Home is Insert during a sale
        {"HOME", State::Free, {}, nullptr},
        {"PGUP", State::Open, {"VAI_VER_DESCONTO"}, "DESCONTO NO TOTAL"},
        {"DEL", State::Open, {"VAI_EXCLUIR_PRODUTO DESCONTO ITEM"}, nullptr},
        {"DEL", State::Free, {}, nullptr},
        {"PAUSE", State::Open, {"VAI_EXCLUIR_PRODUTO CANC.ITEM."}, nullptr},
        {"F6", State::Open, {"VAI_EXCLUIR_PRODUTO CANC.ITEM."}, nullptr},  // F6 is Pause during a sale
        {"PAUSE", State::Free, {}, nullptr},
        {"F2", State::Free, {"supri"}, "SUPRIMENTO"},
        {"F2", State::Open, {}, nullptr},
        {"F2", State::Blocked, {}, nullptr},
        {"F4", State::Free, {"sangria"}, "SANGRIA"},
        {"F4", State::Open, {}, nullptr},
        {"F8", State::Free, {"DADOSCLI while DIGITE OS DADOS DO CLIENTE"}, "CAIXA LIVRE"},
        {"F8", State::Open, {"DADOSCLI while DIGITE OS DADOS DO CLIENTE"}, ""},
        {"F8", State::Blocked, {}, nullptr},
        {"F12", State::Free, {"balanca"}, "AGORA O CÓDIGO DO PRODUTO"},
        {"F12", State::Open, {"balanca"}, "AGORA O CÓDIGO DO PRODUTO"},
        {"F12", State::Blocked, {}, nullptr},
        {"END", State::Free, {"reimpressao"}, nullptr},
        {"END", State::Open, {}, nullptr},
        {"F7", State::Free, {}, nullptr},  // INDEFINIDO
        {"E", State::Free, {}, nullptr},   // ENTREGA EM DOMICÍLIO: not an action of the sale screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.state == State::Free ? " free" : c.state == State::Open ? " open" : " blocked"));
        // Every case starts from a new screen and unloads it at the end, so no state passes from
        // one row to the next.
        auto& sale = at(c.state);
        press(c.key);
        EXPECT_EQ(calls, c.calls);
        if (c.status) { EXPECT_EQ(status(), c.status); }
        // Whatever the key does, the input box gets the focus back.
        EXPECT_TRUE(sale.textBox("Text1", 0).hasFocus());
        sale.unload();
    }
}

// F12 does nothing with no scale key, and still nothing with the key alone; only once the port is
// set does it call balanca and empty the box.
TEST_F(Actions, TheScaleKeyNeedsAScaleAndAPort) {
    auto& sale = at(State::Free);
    press("F12");
    ctx.SETUP2.set(S2::SCALE_KEY, "S");
    press("F12");
    EXPECT_TRUE(calls.empty());
    ctx.SETUP2.set(S2::SCALE_PORT, "2");
    sale.textBox("Text1", 0).setText("1,5");
    press("F12");
    EXPECT_EQ(calls, std::vector<std::string>{"balanca"});
    EXPECT_EQ(boxText(), "");
}

// With no sale open, PGUP turns the box text into the next sale's discount, so "5.5" becomes 550
// cents; text that is not a number leaves an empty Amount; no hook is called.
TEST_F(Actions, TheDiscountKeyWithNoSaleIsTheNextSalesDiscount) {
    auto& sale = at(State::Free);
    sale.textBox("Text1", 0).setText("5.5");
    press("PGUP");
    EXPECT_EQ(sale.totalDiscountPreset, Amount::fromCents(550));
    sale.textBox("Text1", 0).setText("ABC");
    press("PGUP");
    EXPECT_EQ(sale.totalDiscountPreset, Amount{});
    EXPECT_TRUE(calls.empty());
}

// DEL during a sale only marks the next item as asking for its discount, and empties the box.
TEST_F(Actions, TheItemDiscountKeyAsksTheNextItemForItsDiscount) {
    auto& sale = at(State::Open);
    sale.textBox("Text1", 0).setText("12");
    press("DEL");
    EXPECT_TRUE(sale.registration.itemDiscountRequested);
    EXPECT_EQ(boxText(), "");
}

TEST_F(Actions, DiscountAndCashKeysAskTheSupervisorWhenTheStoreSaysSo) {
    // The lowercase "s" also switches the supervisor check on.
    ctx.SETUP1.set(S1::TOTAL_DISCOUNT_NEEDS_SUPERVISOR, "s");
    auto& sale = at(State::Open);
    supervisorRefuses();
    press("PGUP");
    EXPECT_TRUE(calls.empty());
    // A refused supervisor plays the error, the action's own sound and the cancelled-operation
    // sound, in this order.
    EXPECT_EQ(played(), (std::vector<std::string>{"ERRO.WAV", "DESCONTO_NO_TOTAL.WAV", "ATENCAO_OPERACAO_CANCELADA.WAV"}));
    EXPECT_EQ(boxText(), "");
    // The fixture accepts this code (its supervisor is CARLOS in the drawer and cancel tests);
    // "1111" below is refused.
    supervisorAnswers("9876");
    press("PGUP");
    EXPECT_EQ(calls, std::vector<std::string>{"VAI_VER_DESCONTO"});
    // After the discount the two timers run again and VAI_LER_A_PRIMEIRA_VEZ is reset to 1.
    EXPECT_TRUE(sale.timer("Timer5").enabled());
    EXPECT_TRUE(sale.timer("Timer3").enabled());
    EXPECT_EQ(sale.VAI_LER_A_PRIMEIRA_VEZ, 1);

    // Supply and withdrawal: their notices stand while the supervisor is asked.
    linked();
    ctx.SETUP1.set(S1::CASH_MOVEMENT_NEEDS_SUPERVISOR, "S");
    // Setting these table entries to "1" turns on the supply and withdrawal notices.
    ctx.SETUP1.set(SetupKey{S1::TABLE, notices::CASH_SUPPLY.number, Read::Number}, "1");
    ctx.SETUP1.set(SetupKey{S1::TABLE, notices::CASH_WITHDRAWAL.number, Read::Number}, "1");
    // Back to a free till, since F2 and F4 only act with no sale open.
    sale.CUPOM_STATUS = cupom::LIVRE;
    calls.clear();
    std::vector<std::string> standing;
    // Runs while the supervisor form waits: it captures the notices standing at that moment and
    // then answers.
    later([&] {
        standing = notices();
        supervisorAnswers("9876");
    });
    press("F2");
    EXPECT_EQ(standing, std::vector<std::string>{"1 14"});
    // The notice is taken down once the supervisor form closes.
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(calls, std::vector<std::string>{"supri"});
    later([&] {
        standing = notices();
        supervisorAnswers("1111");
    });
    press("F4");
    EXPECT_EQ(standing, std::vector<std::string>{"1 15"});
    // With the refused code, sangria is never called, so calls still holds only the earlier supri.
    EXPECT_EQ(calls, std::vector<std::string>{"supri"});
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_TRUE(played("SANGRIA.WAV"));
}

// PRTSC acts in all three states: each press sets the marquee and posts one notice, so three
// states give three entries.
TEST_F(Actions, CallingTheManagerPostsItsNotice) {
    ctx.SETUP1.set(S1::CALL_MANAGER_NOTICE, "1");
    for (State state : {State::Free, State::Open, State::Blocked}) {
        auto& sale = at(state);
        linked();
        press("PRTSC");
        EXPECT_EQ(sale.LETREIRO, "CHAMANDO A GERÊNCIA");
        sale.unload();
    }
    EXPECT_EQ(notices(), (std::vector<std::string>{"1 0", "1 0", "1 0"}));
}

TEST_F(Actions, TheCashKeyWaitsForTheCashReceivedAfterPrintingTheQueue) {
    auto& sale = at(State::Open);
    auto& queue = sale.printQueue;
    queue.add("item 1", {});
    queue.add("item 2", {});
    // The hook drops the oldest line on every call, so PGDN's loop calls VENDER once per queued
    // line and ends when the queue is empty.
    sale.calls.VENDER = [&] {
        calls.push_back("VENDER " + queue.items().front().line);
        queue.dropOldest();
    };
    press("PGDN");
    EXPECT_EQ(calls, (std::vector<std::string>{"VENDER item 1", "VENDER item 2"}));
    EXPECT_EQ(sale.LETREIRO, "PAGAMENTO EM DINHEIRO");
    EXPECT_EQ(sale.PAGAMENTO_EM, "DINHEIRO");
    EXPECT_EQ(sale.NOME_DA_ACAO_ANTERIOR, "DINHEIRO");
    EXPECT_EQ(sale.tipo_de_pagamento, "DINHEIRO");
    // The box is left holding a prompt for the cash received, and typing replaces it.
    EXPECT_EQ(boxText(), "RECEBIDO ");
    EXPECT_EQ(played(), std::vector<std::string>{"DINHEIRO.WAV"});
    type("20");
    EXPECT_EQ(boxText(), "20");

    // An employee's purchase goes to the payment grid; a printer that takes nothing stops the loop.
    sale.unload();
    auto& again = at(State::Open);
    // An employee's purchase goes to PAGAMENTOS instead, without calling VENDER.
    again.employeeSale = true;
    again.printQueue.add("stuck", {});
    // This hook leaves the stuck line in the queue, so a single VENDER call below shows that the
    // loop stops when a call removes nothing.
    again.calls.VENDER = note("VENDER");
    press("PGDN");
    EXPECT_EQ(calls, std::vector<std::string>{"PAGAMENTOS"});
    again.employeeSale = false;
    calls.clear();
    ctx.SETUP2.set(S2::REPLAY_MODE, "S");
    press("PGDN");
    EXPECT_EQ(calls, std::vector<std::string>{"VENDER"});
    EXPECT_TRUE(sound.played.empty());  // no DINHEIRO.WAV in replay mode
}

TEST_F(Actions, TheBagQuestionComesBeforeTheCashPayment) {
    ctx.SETUP1.set(S1::BAG_DISCOUNT, "0.50");
    auto& sale = at(State::Open);
    till::RecoveryCopy five = sale.openSale.recoveryCopy();
    five.QTD_ITENS = 5;
    sale.openSale.restore(five);
    // restore(five) gives five items, and removing one leaves four live ones, so no bag question
    // is asked.
    sale.openSale.markRemoved(1);  // four live items: not enough
    press("PGDN");
    EXPECT_TRUE(frontend.boxes.empty());
    sale.openSale.restore(five);
    // The queued No answer leads to DESCONTAR_A_CADA_5_PRODUTOS and then to the cash payment.
    frontend.answers.push_back(ui::Answer::No);
    press("PGDN");
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Quelmar Sistemas: USA NOSSA SACOLA? "});
    EXPECT_EQ(calls, std::vector<std::string>{"DESCONTAR_A_CADA_5_PRODUTOS"});
    EXPECT_TRUE(played("ATENCAO.WAV"));
    EXPECT_EQ(sale.PAGAMENTO_EM, "DINHEIRO");

    // The bag discount with a supervisor who refuses: no discount and no payment.
    ctx.SETUP1.set(S1::BAG_DISCOUNT_NEEDS_SUPERVISOR, "S");
    sale.PAGAMENTO_EM.clear();
    calls.clear();
    frontend.answers.push_back(ui::Answer::No);
    // With the supervisor needed and refused, neither the discount nor the payment takes place,
    // and PAGAMENTO_EM stays empty.
    supervisorRefuses();
    press("PGDN");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sale.PAGAMENTO_EM, "");
    // Yes, or a discount already granted: straight to the payment.
    frontend.answers.push_back(ui::Answer::Yes);
    press("PGDN");
    EXPECT_EQ(sale.PAGAMENTO_EM, "DINHEIRO");
    // A discount already granted skips the question entirely.
    sale.discountGranted = true;
    frontend.boxes.clear();
    press("PGDN");
    EXPECT_TRUE(frontend.boxes.empty());
}

// ---- The drawer

TEST_F(Actions, TheDrawerKeyOpensTheDrawerOfTheModeAndRecordsIt) {
    // The lowercase "s" also enables the key; DRAWER_WITHOUT_SUPERVISOR makes every case open
    // without a supervisor form.
    ctx.SETUP2.set(S2::OPEN_DRAWER, "s");
    ctx.SETUP1.set(S1::DRAWER_WITHOUT_SUPERVISOR, "S");
    struct Case {
        const char* mode;  // SETUP2[26]
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"S", {"ABRE_GAVETA_LPT1"}}, {"N", {"ABRE_GAVETA_LPT1"}}, {"X", {"ABRE_GAVETA_NAO_FISCAL"}}, {"", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        at(State::Free);
        ctx.SETUP2.set(S2::PRINTER_MODE, c.mode);
        // A name left over from an earlier authorisation must not be written into this record.
        ctx.supervisorName = "CARLOS";  // of an earlier authorisation: not this opening's
        press("F5");
        EXPECT_EQ(calls, c.calls);
        ASSERT_FALSE(journal().empty());
        // The record begins with the clock's date and time and the till number.
        EXPECT_EQ(journal().back().rfind("ABRIU GAVETA AUTORIZADO 04/03/2026 10:00:00 CX:01 ", 0), 0u) << journal().back();
        EXPECT_EQ(journal().back().find("CARLOS"), std::string::npos) << journal().back();
    }
    // A sale open, the drawer watch running, or SETUP2[27] not "S": nothing.
    const size_t records = journal().size();
    auto& sale = at(State::Open);
    press("F5");
    sale.CUPOM_STATUS = cupom::LIVRE;
    sale.timer("TIMER_GAVETA").setEnabled(true);
    press("F5");
    sale.timer("TIMER_GAVETA").setEnabled(false);
    ctx.SETUP2.set(S2::OPEN_DRAWER, "N");
    press("F5");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(journal().size(), records);
}

TEST_F(Actions, WithoutTheSwitchTheDrawerWaitsForASupervisor) {
    ctx.SETUP2.set(S2::OPEN_DRAWER, "S");
    ctx.SETUP2.set(S2::PRINTER_MODE, "N");
    auto& sale = at(State::Free);
    // A refused supervisor leaves the drawer shut and plays only GAVETA.WAV.
    supervisorRefuses();
    press("F5");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(played(), std::vector<std::string>{"GAVETA.WAV"});
    supervisorAnswers("9876");
    press("F5");
    EXPECT_EQ(calls, std::vector<std::string>{"ABRE_GAVETA_LPT1"});
    ASSERT_FALSE(journal().empty());
    // An opening by a supervisor is journalled with the supervisor's name, unlike the switch case
    // above.
    EXPECT_NE(journal().back().find("Superv. CARLOS"), std::string::npos) << journal().back();
    EXPECT_EQ(sale.drawerTicks, 0);
}

TEST_F(Actions, TheEmergencyGestureOpensTheDrawerSendsTheSalesAndEnds) {
    ctx.SETUP2.set(S2::OPEN_DRAWER, "S");
    at(State::Free);
    ctx.SETUP2.set(S2::PRINTER_MODE, "S");
    // With this flag set, F7 opens the drawer, sends the sales through ATUALIZA_VENDAS and then
    // ends the program by throwing ProgramEnd.
    ctx.authorisationFlag = auth::EmergencyDrawer;
    EXPECT_THROW(press("F7"), ui::ProgramEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"ABRE_GAVETA_LPT1", "ATUALIZA_VENDAS"}));
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().back().rfind("ABRIU GAVETA NA EMERGENCIA ", 0), 0u);
}

// ---- Cancelling the last receipt

TEST_F(Actions, TheCancelKeyDuringASaleOnlyExplains) {
    auto& sale = at(State::Open);
    press("F6");  // Pause: an item removal
    EXPECT_EQ(calls, std::vector<std::string>{"VAI_EXCLUIR_PRODUTO CANC.ITEM."});
    // Bound to another key, the action itself refuses while the receipt is open.
    ASSERT_TRUE(files::writeLines(kKeyMapFile, {keyMapLine({118, "F7", "CANC.CUPOM"})}));
    sale.ativar_aberto();
    // Set after ativar_aberto so that the receipt counts as open when F7 is pressed.
    sale.CUPOM_STATUS = cupom::ABERTO;
    calls.clear();
    sound.played.clear();
    press("F7");
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Quelmar Sistemas: SÓ POSSO CANCELAR UM CUPOM QUANDO ESTIVER FECHADO..."});
    EXPECT_EQ(played(), (std::vector<std::string>{"ERRO.WAV", "SO_POSSO_CANCELAR_UM_CUPOM_QUANDO_ESTIVER_FECHADO.WAV",
                                                  "PODE_CONTINUAR.WAV"}));
    EXPECT_EQ(status(), "PODE CONTINUAR");
    // The refusal counts as one operator error.
    EXPECT_EQ(sale.errorCount, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Actions, TheLastReceiptIsCancelledWithASupervisorAndItsCashLeavesTheDay) {
    ctx.SETUP1.set(S1::CANCEL_NEEDS_SUPERVISOR, "s");
    // The value has a leading space, yet the cash file still changes below, so the setting is read
    // as on.
    ctx.SETUP1.set(S1::CASH_OF_THE_DAY, " S");
    auto& sale = at(State::Free);
    // Nothing left to cancel.
    press("F6");
    EXPECT_EQ(status(), "CUPOM JÁ FOI CANCELADO");
    EXPECT_TRUE(frontend.steps.empty());

    // Any content in this file gives a last receipt to cancel.
    ASSERT_TRUE(files::writeLines(kLastToCancelFile, {"x"}));
    ASSERT_TRUE(files::writeLines(cashOfTheDayFile(clock.now()), {"100.00"}));
    // The hook leaves 50.00 of cash and 4.10 of change in the list, so the day's cash drops by
    // 45.90: 100.00 becomes 54.10.
    sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM = [&] {
        calls.push_back("EXECUTA_EXCLUSAO_DO_CUPOM by " + sale.cancellingSupervisor + " in " + sale.PAGAMENTO_EM);
        auto& items = sale.listBox("List1");
        items.clear();
        items.addItem("            DINHEIRO:     50.00");
        items.addItem("               TROCO:      4.10");
        return true;
    };
    // Refused: nothing cancelled.
    later([&] {
        EXPECT_EQ(sale.PAGAMENTO_EM, "CANCELAR CUPOM");
        EXPECT_EQ(boxText(), "CANC.CUPOM");
        supervisorRefuses();
    });
    press("F6");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sale.PAGAMENTO_EM, "");
    EXPECT_TRUE(played("ATENCAO_OPERACAO_CANCELADA.WAV"));

    sound.played.clear();
    supervisorAnswers("9876");
    press("F6");
    // After the supervisor accepts, the payment field is already empty when the cancel runs;
    // STATUS_DO_SERVICO follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"EXECUTA_EXCLUSAO_DO_CUPOM by CARLOS in ", "STATUS_DO_SERVICO"}));
    EXPECT_EQ(played(), (std::vector<std::string>{"ERRO.WAV", "CANCELAMENTO_DE_CUPOM.WAV", "CANCELAMENTO_COM_SUCESSO.WAV"}));
    EXPECT_EQ(files::readLines(cashOfTheDayFile(clock.now())), std::vector<std::string>{"54.10"});
    EXPECT_EQ(sale.cancellingSupervisor, "");
    EXPECT_EQ(status(), "CAIXA LIVRE");

    // In replay mode, or once pre-authorised, no supervisor form.
    calls.clear();
    // In replay mode there is no supervisor, and the payment field still reads CANCELAR CUPOM when
    // the cancel runs.
    ctx.SETUP2.set(S2::REPLAY_MODE, "s");
    press("F6");
    EXPECT_EQ(calls.front(), "EXECUTA_EXCLUSAO_DO_CUPOM by  in CANCELAR CUPOM");
    ctx.SETUP2.set(S2::REPLAY_MODE, "N");
    sale.cancellationPreAuthorised = true;
    calls.clear();
    press("F6");
    EXPECT_EQ(calls.front(), "EXECUTA_EXCLUSAO_DO_CUPOM by  in CANCELAR CUPOM");
    // The pre-authorisation is used up by a single cancel.
    EXPECT_FALSE(sale.cancellationPreAuthorised);
}

TEST_F(Actions, PayingWithAnEmptyTotalLineCancelsTheLastReceiptInstead) {
    // Either payment key with a sale open but an empty total line takes the cancel path, and with
    // no receipt to cancel it only reports that.
    for (const char* key : {"PGDN", "INS"}) {
        SCOPED_TRACE(key);
        auto& sale = at(State::Open);
        sale.label("Label3", 0).setText("");
        press(key);
        EXPECT_EQ(status(), "CUPOM JÁ FOI CANCELADO");
        EXPECT_TRUE(calls.empty());
        sale.unload();
    }
}

// ---- Dialogs of the till

TEST_F(Actions, HelpMenuPriceCheckAndProductListAreModalAndGiveTheBoxBack) {
    auto& sale = at(State::Free);
    escLater();
    press("F1");
    EXPECT_FALSE(ctx.form<Ajuda>().visible());
    EXPECT_TRUE(frontend.steps.empty());

    escLater();
    press("F3");
    EXPECT_EQ(calls, std::vector<std::string>{"executar 2005"});
    EXPECT_FALSE(ctx.form<SAIDA>().visible());

    sale.ULTIMO_PRODUTO = "7891910588138";
    escLater();
    press("F9");
    // Esc in the price check resets the last product to "0" and empties the box.
    EXPECT_EQ(sale.ULTIMO_PRODUTO, "0");  // Esc in the price check
    EXPECT_EQ(boxText(), "");

    // A status set beforehand, to show that the listing replaces it and that closing the listing
    // restores CAIXA LIVRE.
    sale.showStatus("ANTES");
    later([&] {
        EXPECT_EQ(status(), "USE AS SETAS, ENTER OU ESC");
        // While the listing is open, Timer2 and Timer4 are stopped.
        EXPECT_FALSE(sale.timer("Timer2").enabled() || sale.timer("Timer4").enabled());
        ui.postKey(*ui::keyByName("ESC"));
    });
    press("F10");
    EXPECT_FALSE(ctx.form<LISTAGEM>().visible());
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_TRUE(sale.textBox("Text1", 0).hasFocus());
    EXPECT_TRUE(sale.timer("Timer3").enabled());

    // The menu also works on a blocked till, not during a sale.
    calls.clear();
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    escLater();
    press("F3");
    EXPECT_EQ(calls, std::vector<std::string>{"executar 2005"});
    sale.CUPOM_STATUS = cupom::ABERTO;
    press("F3");
    // With a receipt open, F3 calls nothing, so calls keeps its single entry.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Actions, ThePriceCheckDuringASaleNeedsASupervisorWhenTheStoreSaysSo) {
    ctx.SETUP1.set(S1::PRICE_CHECK_NEEDS_SUPERVISOR, "S");
    auto& sale = at(State::Open);
    bool replayStopped = false;
    // Runs while the supervisor is being asked: Timer1 must already be stopped then; after the
    // refusal it runs again and no price check opens.
    later([&] {
        replayStopped = !sale.timer("Timer1").enabled();
        supervisorRefuses();
    });
    press("F9");
    EXPECT_TRUE(replayStopped);
    EXPECT_FALSE(ctx.form<PESQUISA>().visible());
    EXPECT_TRUE(sale.timer("Timer1").enabled());
    supervisorAnswers("9876");
    escLater();
    press("F9");
    EXPECT_TRUE(frontend.steps.empty());
}

TEST_F(Actions, TheReloadKeyRefreshesTheSetupNow) {
    ctx.SETUP1.set(S1::SYNC_INTERVAL, "10");
    auto& sale = at(State::Free);
    sale.sync.syncCounter = 5;
    press("F11");
    // F11 with a free till changes the counter from 5 to 12, with a sync interval of 10, and shows
    // the no-connection status.
    EXPECT_EQ(sale.sync.syncCounter, 12);
    EXPECT_EQ(status(), "Sem conexão, continue.");
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    sale.sync.syncCounter = 5;
    press("F11");
    // A blocked till leaves the counter as it was.
    EXPECT_EQ(sale.sync.syncCounter, 5);
}

TEST_F(Actions, InsertWithNoSaleOpensTheCardScreenWithTEF) {
    // With TEF on, INS on a free till opens the card screen from the sale screen, and HOME during
    // a sale marks a payment shortcut before PAGAMENTOS.
    ctx.SETUP2.set(S2::TEF, "S");
    auto& sale = at(State::Free);
    press("INS");
    EXPECT_TRUE(sale.cardFromSaleScreen);
    EXPECT_EQ(calls, std::vector<std::string>{"Form_TipoCartao"});
    auto& open = at(State::Open);
    press("HOME");
    EXPECT_TRUE(open.paymentShortcut);
    EXPECT_EQ(calls, std::vector<std::string>{"PAGAMENTOS"});
}

// ---- Keys that are not actions

TEST_F(Actions, ELetterAloneEmptiesTheBoxAndBRestoresThePrinter) {
    auto& sale = at(State::Free);
    // A lone "e" is dropped, leaving the box empty.
    type("e");
    EXPECT_EQ(boxText(), "");
    sale.printerPath = "C:\\TRV\\SEM_IMPRESSORA.TXT";
    ctx.SETUP2.set(S2::PRINTER_PATH, "LPT2");
    // "b" is typed as "B" unless B_RESTORES_PRINTER is S; then the box is emptied and the printer
    // path is taken from SETUP2.
    type("b");
    EXPECT_EQ(boxText(), "B");
    ctx.SETUP0.set(S0::B_RESTORES_PRINTER, "S");
    sale.textBox("Text1", 0).setText("");
    type("b");
    EXPECT_EQ(boxText(), "");
    EXPECT_EQ(sale.printerPath, "LPT2");
}

TEST_F(Actions, TheKeypadPointIsLookedUpAsTheBrazilianKeypadKey) {
    ASSERT_TRUE(files::writeLines(kKeyMapFile, {keyMapLine({194, "KP .", "SANGRIA"})}));
    auto& sale = at(State::Free);
    sale.ativar_aberto();
    calls.clear();
    // A keypad decimal key with '.' as its character is found under the key map name "KP .".
    press(ui::KeyStroke{input_key::KeypadDecimal, 0, U'.'});
    EXPECT_EQ(calls, std::vector<std::string>{"sangria"});
}

TEST_F(Actions, TheSeriesToggleSwitchesTheTrainingSeries) {
    ASSERT_TRUE(files::writeLines(kKeyMapFile, {keyMapLine({118, "F7", kSeriesToggleAction})}));
    ctx.nfceSeries = "3";
    ctx.SETUP2.set(S2::NFCE_SERIES, "3");
    ctx.SETUP2.set(S2::OUTPUT_OVERRIDE, "N");
    auto& sale = at(State::Free);
    sale.ativar_aberto();
    // Without SERIES_TOGGLE, F7 followed by "1" changes nothing.
    press("F7");
    type("1");  // a key without toggle switch: nothing
    EXPECT_EQ(ctx.SETUP2.raw(S2::NFCE_SERIES.index), "3");

    ctx.SETUP2.set(S2::SERIES_TOGGLE, "S");
    press("F7");
    type("1");
    EXPECT_TRUE(sale.label("Shape1").visible());
    // The toggle sets series 99 and OUTPUT_OVERRIDE to S and shows Shape1; toggling again brings
    // back the saved series 3 and N and hides Shape1.
    EXPECT_EQ(ctx.SETUP2.raw(S2::NFCE_SERIES.index), "99");
    EXPECT_EQ(ctx.SETUP2.raw(S2::OUTPUT_OVERRIDE.index), "S");
    type("1");  // once per key after the toggle key
    EXPECT_TRUE(sale.label("Shape1").visible());
    press("F7");
    type("1");
    EXPECT_FALSE(sale.label("Shape1").visible());
    EXPECT_EQ(ctx.SETUP2.raw(S2::NFCE_SERIES.index), "3");
    EXPECT_EQ(ctx.SETUP2.raw(S2::OUTPUT_OVERRIDE.index), "N");
}

// Every action name of the dispatch table is one the key map can hold, and the table is walked
// in order: the employee's cash key comes before the ordinary one.
TEST(DispatchTable, RowsNameTheKeyMapsActions) {
    const auto& rows = InputInterpreter::actions();
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.name);
    // Every name the key map can hold must appear among the dispatch rows.
    for (const char* action : {"DINHEIRO", "DEVOLUCAO", "DESCONTO TOTAL", "DESCONTO ITEM", "CHAMA A GERÊNCIA",
                               "PAG.DIVERSOS", "XXXX2", "XXXX3", "XXXX4", "CANC.ITEM.", "GAVETA", "CANC.CUPOM",
                               "SUPRIMENTO", "SANGRIA", "INDEFINIDO", "CLIENTE", "CONSULTA", "LISTAGEM", "AJUDA",
                               "DIVERSOS", "BALANCA", "CARREGA PLU"})
        EXPECT_NE(std::find(names.begin(), names.end(), action), names.end()) << action;
    EXPECT_EQ(rows[0].name, std::string("DINHEIRO"));
    // The first row, DINHEIRO, has its also member set.
    EXPECT_NE(rows[0].also, nullptr);
    // Every action of the default key map has a row, apart from the one skipped below.
    for (const auto& line : defaultKeyMapLines()) {
        const std::string action = parseKeyMapLine(line).action;
        if (action == "ENTREGA EM DOMICÍLIO") continue;  // no action of the sale screen
        EXPECT_NE(std::find(names.begin(), names.end(), action), names.end()) << action;
    }
}

}  // namespace
