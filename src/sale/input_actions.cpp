// The function keys of the sale screen: the dispatch table of the action names of the key map,
// and the actions themselves (payment keys, discounts, drawer, receipt cancellation, cash
// movements, customer, price check, product list, help, menu, scale, setup reload).
#include "journal/sale_journal.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/bag_question.h"
#include "sale/listagem.h"
#include "sale/price_check.h"
#include "sale/sale_screen_files.h"
#include "shifts/saida.h"
#include "startup/ajuda.h"
#include "startup/setup_loader.h"
#include "startup/sounds.h"

namespace till {

namespace files = plat::files;
using plat::Amount;
using I = InputInterpreter;

const std::vector<I::Action>& InputInterpreter::actions() {
    static const std::vector<Action> table = {
        {"DINHEIRO", When::SaleOpen, &I::employeeSale, &I::otherPayments},
        {"DINHEIRO", When::SaleOpen, nullptr, &I::cashKey},
        {"DEVOLUCAO", When::NoSale, nullptr, nullptr},
        {"DESCONTO TOTAL", When::SaleOpen, nullptr, &I::totalDiscountKey},
        {"DESCONTO ITEM", When::SaleOpen, nullptr, &I::itemDiscountKey},
        {"CHAMA A GERÊNCIA", When::Any, nullptr, &I::callManager},
        {"PAG.DIVERSOS", When::SaleOpen, nullptr, &I::otherPayments},
        {"XXXX2", When::SaleOpen, nullptr, nullptr},
        {"XXXX3", When::SaleOpen, nullptr, nullptr},
        {"XXXX4", When::SaleOpen, nullptr, nullptr},
        {"CANC.ITEM.", When::SaleOpen, nullptr, &I::cancelItem},
        {"GAVETA", When::NoSale, &I::drawerTimerIdle, &I::drawerKey},
        {"CANC.CUPOM", When::SaleOpen, nullptr, &I::cancellationRefused},
        {"CANC.CUPOM", When::NoSale, nullptr, &I::cancelLastReceipt},
        {"SUPRIMENTO", When::NoSale, nullptr, &I::supplyKey},
        {"SANGRIA", When::NoSale, nullptr, &I::withdrawalKey},
        {"INDEFINIDO", When::Any, nullptr, nullptr},
        {"CLIENTE", When::NotBlocked, nullptr, &I::customerKey},
        {"CONSULTA", When::Any, nullptr, &I::priceCheckKey},
        {"LISTAGEM", When::Any, nullptr, &I::productList},
        {"AJUDA", When::Any, nullptr, &I::helpKey},
        {"DIVERSOS", When::NoSaleOrBlocked, nullptr, &I::menuKey},
        {"DESCONTO TOTAL", When::NoSale, nullptr, &I::discountPresetKey},
        {"BALANCA", When::NotBlocked, &I::scaleKey, &I::scaleReading},
        {"CARREGA PLU", When::NotBlocked, nullptr, &I::reloadSetupKey},
    };
    return table;
}

bool InputInterpreter::dispatch() {
    for (const auto& row : actions()) {
        if (s_.NOME_DA_ACAO != row.name || !holds(row.when) || (row.also && !(this->*row.also)())) continue;
        if (row.run) (this->*row.run)();
        return true;
    }
    return false;
}

// ---- Conditions

bool InputInterpreter::employeeSale() const { return s_.employeeSale; }
bool InputInterpreter::drawerTimerIdle() const { return !s_.timer("TIMER_GAVETA").enabled(); }
bool InputInterpreter::scaleKey() const {
    return ctx_.SETUP2.is(S2::SCALE_KEY) && !plat::Trim(ctx_.SETUP2.text(S2::SCALE_PORT)).empty();
}

// ---- Paying

bool InputInterpreter::totalLineEmpty() const { return plat::Trim(s_.label("Label3", 0).text()).empty(); }

// "PAG.DIVERSOS" (and the cash key of an employee sale): the payment grid; with an empty total
// line there is nothing to pay, and the key cancels the last receipt instead.
void InputInterpreter::otherPayments() {
    if (totalLineEmpty()) return cancelLastReceipt();
    SaleScreenCalls::run(s_.calls.PAGAMENTOS);
}

void InputInterpreter::cashKey() {
    if (!bagQuestion()) return;
    if (totalLineEmpty()) return cancelLastReceipt();
    cashPayment();
}

// A customer who brings his own bag gets the bag discount (the payment's bag question, its
// supervisor asked through AUTHORISE). False when that supervisor refused.
bool InputInterpreter::bagQuestion() {
    return till::bagQuestion(ctx_, s_, [this](const std::string& title, notices::Notice notice) {
        return AUTHORISE({.title = title, .notice = notice});
    });
}

// The box waits for the cash received ("RECEBIDO "), taken by Enter (FECHAR_CUPOM_EM_DINHEIRO);
// the items still queued go to the printer first.
void InputInterpreter::cashPayment() {
    s_.setLetreiro(input_text::PAGAMENTO_EM_DINHEIRO);
    if (!ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE)) playVoicePrompt(ctx_, "DINHEIRO.WAV");
    s_.PAGAMENTO_EM = s_.NOME_DA_ACAO_ANTERIOR = s_.tipo_de_pagamento = payment_mode::DINHEIRO;
    box().setText(input_text::RECEBIDO);
    selectBox();
    s_.printQueue.drainThrough(s_.calls.VENDER);
}

// ---- Discounts and items

void InputInterpreter::totalDiscountKey() {
    s_.setLetreiro(input_text::DESCONTO_NO_TOTAL);
    if (ctx_.SETUP1.is(S1::TOTAL_DISCOUNT_NEEDS_SUPERVISOR) &&
        !AUTHORISE({.title = input_text::DESCONTO_NO_TOTAL,
                    .notice = notices::TOTAL_DISCOUNT,
                    .prompt = "DESCONTO_NO_TOTAL.WAV",
                    .cancelledPrompt = true}))
        return;
    playVoicePrompt(ctx_, "DIGITE_O_DESCONTO.WAV");
    SaleScreenCalls::run(s_.calls.VAI_VER_DESCONTO);
}

// The request is set before the choice starts, so that a refused or abandoned choice takes it
// back (the next item would ask a discount otherwise).
void InputInterpreter::itemDiscountKey() {
    emptyBox();
    s_.registration.itemDiscountRequested = true;
    SaleScreenCalls::run(s_.calls.VAI_EXCLUIR_PRODUTO);
}

void InputInterpreter::cancelItem() { SaleScreenCalls::run(s_.calls.VAI_EXCLUIR_PRODUTO); }

// With no sale, the number in the box is the discount of the next sale.
void InputInterpreter::discountPresetKey() {
    const Amount typed = plat::ValAmount(box().text());
    s_.totalDiscountPreset = typed > Amount{} ? typed : Amount{};
}

void InputInterpreter::callManager() {
    s_.setLetreiro(input_text::CHAMANDO_A_GERENCIA);
    notices::set(ctx_, notices::CALL_MANAGER);
    notices::postFromSaleScreen(ctx_);
}

// ---- The drawer

void InputInterpreter::drawerKey() {
    if (!ctx_.SETUP2.is(S2::OPEN_DRAWER_ANY_CASE)) return;
    std::string supervisor;
    if (plat::InStr(ctx_.SETUP1.text(S1::DRAWER_WITHOUT_SUPERVISOR), "S") == 0) {
        AUTHORISE({.title = input_text::ABRIR_GAVETA, .notice = notices::OPEN_DRAWER, .sound = S1::DRAWER_SOUND});
        if (ctx_.authorisationFlag != auth::Identified) return;
        supervisor = ctx_.supervisorName;
    }
    openDrawer(journal::drawerOpenedAuthorised(supervisor));
}

// Records the opening in the journal and opens the drawer of the till's mode.
void InputInterpreter::openDrawer(const journal::CashMovement& movement) {
    const JournalWrite written = GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx_, movement);
    if (!written) s_.showStatus(written.warning);
    if (ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "S") || ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "N"))
        SaleScreenCalls::run(s_.calls.ABRE_GAVETA_LPT1);
    else if (!plat::Trim(ctx_.SETUP2.text(S2::PRINTER_MODE)).empty())
        SaleScreenCalls::run(s_.calls.ABRE_GAVETA_NAO_FISCAL);
}

// The supervisor's emergency gesture: the drawer opens, the sales go to the server, the program
// ends.
void InputInterpreter::emergencyDrawer() {
    openDrawer(journal::drawerOpenedInEmergency());
    SaleScreenCalls::run(s_.calls.ATUALIZA_VENDAS);
    ctx_.ui.end();
}

// ---- Cancelling the last receipt

void InputInterpreter::cancellationRefused() {
    s_.showStatus(input_text::CUPOM_ABERTO);
    s_.CONTADOR_DE_ERROS();
    playConfiguredSound(ctx_, S1::ERROR_SOUND);
    playVoicePrompt(ctx_, "SO_POSSO_CANCELAR_UM_CUPOM_QUANDO_ESTIVER_FECHADO.WAV");
    ctx_.ui.msgBox(input_text::SO_POSSO_CANCELAR);
    s_.showStatus(status_text::PODE_CONTINUAR);
    playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
    emptyBox();
}

void InputInterpreter::cancelLastReceipt() {
    if (!files::exists(kLastToCancelFile)) {
        s_.setLetreiro(input_text::CUPOM_JA_CANCELADO);
        return;
    }
    s_.PAGAMENTO_EM = payment_mode::CANCELAR_CUPOM;
    s_.setLetreiro(input_text::CANCELAR_CUPOM);
    box().setText(input_text::CANC_CUPOM);
    selectBox();
    std::string supervisor;
    const bool preAuthorised = s_.cancellationPreAuthorised;
    s_.cancellationPreAuthorised = false;
    // In replay mode the cancellation goes through without the supervisor form.
    if (ctx_.SETUP1.is(S1::CANCEL_NEEDS_SUPERVISOR) && !preAuthorised && !ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE)) {
        const bool authorised =
            AUTHORISE({.title = input_text::CANCELAR_CUPOM,
                       .notice = notices::CANCEL_RECEIPT,
                       .prompt = "CANCELAMENTO_DE_CUPOM.WAV",
                       .cancelledPrompt = true});
        s_.PAGAMENTO_EM.clear();
        if (!authorised) return;
        supervisor = ctx_.supervisorName;
    }
    s_.cancellingSupervisor = supervisor;
    if (!s_.calls.EXECUTA_EXCLUSAO_DO_CUPOM || !s_.calls.EXECUTA_EXCLUSAO_DO_CUPOM()) return;
    playVoicePrompt(ctx_, "CANCELAMENTO_COM_SUCESSO.WAV");
    s_.cancellingSupervisor.clear();
    s_.PAGAMENTO_EM.clear();
    if (ctx_.SETUP1.is(S1::CASH_OF_THE_DAY)) takeCancelledCashOff();
    SaleScreenCalls::run(s_.calls.STATUS_DO_SERVICO);
    s_.setLetreiro(status_text::CAIXA_LIVRE);
}

// The cash of the day loses the net cash of the cancelled receipt (its "DINHEIRO:" lines less
// its "TROCO:" lines, amounts in the last 10 characters), which the receipt's closing had added.
void InputInterpreter::takeCancelledCashOff() {
    Amount net;
    for (const auto& line : s_.listBox("List1").items()) {
        if (plat::InStr(line, "DINHEIRO:") > 0) net += plat::ValAmount(plat::Trim(plat::Right(line, 10)));
        if (plat::InStr(line, "TROCO:") > 0) net -= plat::ValAmount(plat::Trim(plat::Right(line, 10)));
    }
    (void)addToCashOfTheDay(ctx_.clock.now(), -net);  // failure logged and shown; the journal has the cancellation
}

// ---- Cash movements

void InputInterpreter::supplyKey() {
    s_.setLetreiro(input_text::SUPRIMENTO);
    if (ctx_.SETUP1.is(S1::CASH_MOVEMENT_NEEDS_SUPERVISOR) &&
        !AUTHORISE({.title = input_text::SUPRIMENTO, .notice = notices::CASH_SUPPLY, .prompt = "SUPRIMENTO.WAV"}))
        return;
    SaleScreenCalls::run(s_.calls.supri);
}

void InputInterpreter::withdrawalKey() {
    s_.setLetreiro(input_text::SANGRIA);
    if (ctx_.SETUP1.is(S1::CASH_MOVEMENT_NEEDS_SUPERVISOR) &&
        !AUTHORISE({.title = input_text::SANGRIA, .notice = notices::CASH_WITHDRAWAL, .prompt = "SANGRIA.WAV"}))
        return;
    SaleScreenCalls::run(s_.calls.sangria);
}

// ---- Dialogs

void InputInterpreter::customerKey() {
    s_.setLetreiro(input_text::DADOS_DO_CLIENTE);
    auto& queue = s_.timer("Timer5");
    queue.setEnabled(false);
    playVoicePrompt(ctx_, "DIGITE_OS_DADOS_DO_CLIENTE.WAV");
    SaleScreenCalls::run(s_.calls.DADOSCLI);
    s_.setLetreiro("");
    queue.setEnabled(true);
    box().setFocus();
}

void InputInterpreter::priceCheckKey() {
    if (saleOpen() && ctx_.SETUP1.is(S1::PRICE_CHECK_NEEDS_SUPERVISOR) &&
        !AUTHORISE({.title = input_text::CONSULTA_PRECO, .stopsReplay = true}))
        return;
    VAI_PESQUISAR();
    emptyBox();
}

void InputInterpreter::VAI_PESQUISAR() {
    s_.tipo_de_pagamento.clear();
    const bool stopTimers = ctx_.SETUP2.number(S2::PRICE_CHECK_STOPS_TIMERS) != 0;
    auto& transfer = s_.timer("Timer2");
    auto& flag = s_.timer("Timer4");
    if (stopTimers) {
        transfer.setEnabled(false);
        flag.setEnabled(false);
        s_.timer("Timer3").setEnabled(true);
    }
    showPriceCheck(ctx_, s_.ULTIMO_PRODUTO, saleOpen());
    if (stopTimers) {
        transfer.setEnabled(true);
        flag.setEnabled(true);
    }
    if (plat::ValAmount(s_.ULTIMO_PRODUTO) <= Amount{}) return;
    s_.PAGAMENTO_EM.clear();
    if (plat::Left(s_.ULTIMO_PRODUTO, 1) == "2") return emptyBox();
    box().setText(s_.ULTIMO_PRODUTO);
    box().setFocus();
}

// "LISTAGEM": the product list browser; a product chosen there comes into the box, to be
// confirmed with Enter.
void InputInterpreter::productList() {
    if (ui::Control* frame = s_.find("Frame1")) frame->setVisible(false);
    s_.timer("Timer2").setEnabled(false);
    s_.timer("Timer4").setEnabled(false);
    s_.timer("Timer3").setEnabled(true);
    s_.showStatus(input_text::AGUARDE);
    s_.showStatus(input_text::USE_AS_SETAS_ENTER_ESC);
    ABERTO& sale = s_;
    ProductBrowserHooks hooks;
    hooks.saleScreen = &sale;
    hooks.CUPOM_STATUS = [&sale] { return sale.CUPOM_STATUS; };
    hooks.blockedMessage = [&sale] {
        sale.textBox("Text1", 0).setText("");
        sale.mensagemDeBloqueio();
    };
    hooks.rowMoved = [&sale] { sale.NOME_DA_ACAO.clear(); };
    hooks.listKey = [&sale] { sale.VAI_LER_A_PRIMEIRA_VEZ = 1; };
    const ProductBrowserChoice choice = showProductBrowser(ctx_, s_.productBase, std::move(hooks));
    for (const char* name : {"Timer2", "Timer3", "Timer4"}) s_.timer(name).setEnabled(true);
    auto& input = box();
    if (choice.chosen) {
        s_.LETREIRO.clear();
        input.setText(choice.code);
        s_.showStatus(choice.statusText);
        input.setFocus();
        input.setSelStart(0);
    } else {
        s_.setLetreiro("");
        s_.itemSearch.inProgress = false;
        selectBox();
        input.setFocus();
    }
}

void InputInterpreter::helpKey() {
    emptyBox();
    ctx_.form<Ajuda>().showModal();
}

void InputInterpreter::menuKey() {
    ctx_.form<SAIDA>().showModal();
    SaleScreenCalls::run(s_.calls.executar);
}

void InputInterpreter::scaleReading() {
    if (s_.calls.BALANCA_DIRETO) return s_.calls.BALANCA_DIRETO();
    s_.setLetreiro(input_text::COLOQUE_NA_BALANCA);
    emptyBox();
    SaleScreenCalls::run(s_.calls.balanca);
    s_.setLetreiro(input_text::AGORA_O_CODIGO);
}

// "CARREGA PLU": the setup and the product base again, now.
void InputInterpreter::reloadSetupKey() {
    s_.sync.syncCounter = 0;  // a full refresh
    s_.ATUALIZA_SETUP();
    s_.sync.syncCounter = static_cast<int>(ctx_.SETUP1.integer(S1::SYNC_INTERVAL)) + 2;
    s_.showStatus(ctx_.CONECTADO == "NAO" ? kNoLinkText : "");
}

}  // namespace till
