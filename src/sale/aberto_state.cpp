// The sale screen's state procedures, timers and lesser handlers.
#include <random>

#include "journal/sale_journal.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "shifts/notices.h"
#include "startup/baspdv.h"
#include "startup/server_link.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

// Writes the centred text on Label1(0) and records what kind of text it is, so Timer2 can tell a
// free screen from a prompt without reading the label back.
void ABERTO::showStatus(const std::string& text) {
    auto& status = label("Label1", 0);
    status.setAlignment(ui::Align::Center);
    status.setText(text);
    statusShown_ = statusKindOf(text);
}

// Exact matches are tried first, then prompts found anywhere in the text (InStr is 1-based, so > 0
// means found). The control-number prompt is compared only after trimming, and anything unmatched
// is Other.
StatusShown statusKindOf(const std::string& text) {
    // A free screen may add a warning after the free text ("CAIXA LIVRE - ...").
    if (text == status_text::CAIXA_LIVRE || text.starts_with(std::string(status_text::CAIXA_LIVRE) + " - "))
        return StatusShown::Free;
    if (text == status_text::AVISANDO_CARTAO) return StatusShown::CardWarning;
    if (plat::Trim(text) == input_text::NUMERO_DE_CONTROLE) return StatusShown::ControlNumberPrompt;
    if (plat::InStr(text, input_text::DIGITE_O_DESCONTO) > 0) return StatusShown::DiscountValuePrompt;
    if (plat::InStr(text, input_text::DIGITE_PERC_DESCONTO) > 0) return StatusShown::DiscountPercentPrompt;
    if (plat::InStr(text, input_text::ESCOLHA_FORMA) > 0) return StatusShown::ChoosePayment;
    return StatusShown::Other;
}

// A free sale with an empty LETREIRO falls back to the free text, so the status line is not left
// blank while the till waits.
void ABERTO::AVISO_DA_TELA() {
    if (CUPOM_STATUS == cupom::LIVRE && LETREIRO.empty()) LETREIRO = status_text::CAIXA_LIVRE;
    showStatus(LETREIRO);
}

void ABERTO::setLetreiro(const std::string& text) {
    LETREIRO = text;
    AVISO_DA_TELA();
}

void ABERTO::showTotal() {
    label("Label3", 0).setText("TOTAL: " + PREFIXO_VALOR + plat::Format(openSale.total(), "0.00"));
}

// Z_PENDENTE picks between the pending-Z and the Z-issued message. Either way the coupon becomes
// BLOQUEADO, which Text1_GotFocus and BALANCA_DIRETO check before doing any work.
void ABERTO::mensagemDeBloqueio() {
    if (Z_PENDENTE) {
        showStatus(status_text::EMITIR_Z);
        playVoicePrompt(ctx_, "PRECISO_EMITIR_Z.WAV");
    } else {
        showStatus(status_text::Z_EMITIDO);
        playVoicePrompt(ctx_, "ESTE_PDV_NAO_PODE_TRABALHAR.WAV");
    }
    CUPOM_STATUS = cupom::BLOQUEADO;
}

// Resets the screen to a free till. VAI_LER_A_PRIMEIRA_VEZ = 1 keeps a later focus of the input
// box from looking for a recovery copy again, and Timer5 is re-armed so the clock restarts and
// queued printouts are sold.
void ABERTO::APAGAR_VARIAVEIS() {
    tenderAccumulators.fill(plat::Amount{});
    NOME_DA_ACAO = "DINHEIRO";
    showStatus(status_text::CAIXA_LIVRE);
    textBox("Text1", 0).setText("");
    tipo_de_pagamento.clear();
    PAGAMENTO_EM.clear();
    ULTIMO_PRODUTO.clear();
    O_VALOR_RECEBIDO = plat::Amount{};
    O_TROCO.clear();
    NOME_DA_ACAO_ANTERIOR.clear();
    CUPOM_STATUS = cupom::LIVRE;
    LETREIRO = status_text::CAIXA_LIVRE;
    timer("Timer5").setEnabled(true);
    VAI_LER_A_PRIMEIRA_VEZ = 1;
}

// The raffle voucher call runs before the tenders are zeroed, so it still sees this sale's
// amounts. Unlike APAGAR_VARIAVEIS, this keeps ULTIMO_PRODUTO and LETREIRO, raises
// TRAVADO_APOS_VENDA and ends the customer.
void ABERTO::ESVAZIAR_VARIAVEIS() {
    if (ctx_.SETUP0.is(S0::RAFFLE_VOUCHER)) SaleScreenCalls::run(calls.CupomSorteio);
    NOME_DA_ACAO.clear();
    showStatus(ctx_.SETUP1.is(S1::LOCK_AFTER_SALE) ? status_text::CAIXA_BLOQUEADO : status_text::CAIXA_LIVRE);
    tenderAccumulators.fill(plat::Amount{});
    tipo_de_pagamento.clear();
    PAGAMENTO_EM.clear();
    CUPOM_STATUS = cupom::LIVRE;
    O_VALOR_RECEBIDO = plat::Amount{};
    O_TROCO.clear();
    TRAVADO_APOS_VENDA = true;
    openSale.endCustomer();
    textBox("Text1", 0).setFocus();
}

// When the count reaches the drawn threshold, the warning names that threshold, the count restarts
// and a new threshold is drawn. For example, with 4 drawn the fourth error plays the "_4_VEZES"
// file.
void ABERTO::CONTADOR_DE_ERROS() {
    ++errorCount;
    // Before the first draw the threshold is 0: there is no warning to give yet.
    if (ctx_.SETUP1.number(S1::ERROR_WARNINGS) <= 0 || errorThreshold <= 0 || errorCount < errorThreshold) return;
    if (soundsOn(ctx_))
        ctx_.sound.play(std::string(kDataFolder) + "PRESTE_ATENCAO_VOCE_JA_ERROU_" + std::to_string(errorThreshold) +
                        "_VEZES.WAV");
    errorCount = 0;
    sorteia();
}

// Draws the threshold uniformly from 3 to 5, both ends included.
void ABERTO::sorteia() { errorThreshold = std::uniform_int_distribution<int>(3, 5)(ctx_.random); }

void ABERTO::Tempo() { ctx_.clock.sleepSeconds(ESPERA); }

// Stores the wait, so later calls to the bare Tempo() sleep for the same number of seconds.
void ABERTO::Tempo(double seconds) {
    ESPERA = seconds;
    Tempo();
}

void ABERTO::ATUALIZA_SETUP() {
    ATUALIZA_SETUP_ABERTO(ctx_, *this, sync);
    // Read after the refresh so that it follows the new SETUP1; the trailing space separates the
    // prefix from the amount in showTotal.
    PREFIXO_VALOR = ctx_.SETUP1.text(S1::VALUE_PREFIX) + " ";
}

void ABERTO::VERIFICA_CONEXAO() { VERIFICA_CONEXAO_ABERTO(ctx_, *this, sync.syncCounter); }

// ---- Timers

// Replays a previous sale, one item a tick: quantity, "*" and code into the input box, then Enter.
void ABERTO::Timer1_Timer() {
    auto& previous = grid("GRID_ANTERIOR");
    // The last row is taken and then deleted, so items replay from the bottom of the grid up. An
    // empty grid leaves each later tick with nothing to do.
    const int row = previous.maxRows();
    if (row < 1) return;
    showStatus(status_text::REFAZENDO);
    textBox("Text1", 0).setText(previous.cell(row, 2) + "*" + previous.cell(row, 1));
    previous.deleteRow(row);
    ctx_.ui.sendKeys("~");
}

void ABERTO::Timer2_Timer() {
    // One-shot: it disarms itself first. Sales are sent only while the screen shows the free text,
    // so a sale in progress is not interrupted.
    timer("Timer2").setInterval(0);
    if (statusShown_ != StatusShown::Free) return;
    showStatus(status_text::ENVIANDO);
    SaleScreenCalls::run(calls.ATUALIZA_VENDAS);
    AVISO_DA_TELA();
    label("Label3", 0).setText("");
}

void ABERTO::Timer3_Timer() {
    const auto now = ctx_.clock.now();
    label("Label4").setText(plat::Format(now, "dd/MM/yyyy") + "  " + plat::Format(now, "hh:mm:ss"));
    // Re-arms itself, so a direct call such as the one in onLoad also keeps the clock ticking.
    timer("Timer3").setEnabled(true);
}

void ABERTO::Timer4_Timer() { timer4Flag = 1; }

// One-shot that restarts the clock. With printouts queued, the replay timer is paused around
// VENDER so that no replayed keystroke arrives during the sale.
void ABERTO::Timer5_Timer() {
    timer("Timer5").setEnabled(false);
    timer("Timer3").setEnabled(true);
    if (printQueue.empty()) return;
    auto& replay = timer("Timer1");
    replay.setEnabled(false);
    SaleScreenCalls::run(calls.VENDER);
    replay.setEnabled(true);
}

// The drawer left open: past SETUP1[41] + 1 ticks the back office is told, once.
void ABERTO::TIMER_GAVETA_Timer() {
    ++drawerTicks;
    // Fires only on the tick where the count equals the setting plus 2. With a setting of 10, the
    // notice goes out on tick 12 and on no later tick.
    if (drawerTicks != ctx_.SETUP1.integer(S1::DRAWER_OPEN_TICKS) + 2) return;
    notices::set(ctx_, notices::DRAWER_LEFT_OPEN);
    notices::postFromSaleScreen(ctx_);
}

// ---- Lesser handlers

void ABERTO::List8_MouseMove() { refillDiagnostics(); }

void ABERTO::refillDiagnostics() {
    auto& list = listBox("List8");
    list.clear();
    const std::string lines[] = {
        " 0)Troco = " + O_TROCO,
        " 1)NOME_DA_ACAO=" + NOME_DA_ACAO,
        " 2)Label1(0)=" + label("Label1", 0).text(),
        " 3)Text1(0) =" + textBox("Text1", 0).text(),
        " 4)tipo_de_pagamento=" + tipo_de_pagamento,
        " 5)PAGAMENTO_EM=" + PAGAMENTO_EM,
        " 6)CUPOM_STATUS=" + std::to_string(CUPOM_STATUS),
        " 7)ULTIMO_PRODUTO=" + ULTIMO_PRODUTO,
        " 8)O_VALOR_RECEBIDO=" + plat::Format(O_VALOR_RECEBIDO, "0.00"),
        " 9)O_TROCO=" + O_TROCO,
        "10)LETREIRO=" + LETREIRO,
        "11)NOME_DA_ACAO_ANTERIOR=" + NOME_DA_ACAO_ANTERIOR,
        std::string("12)TIMER5.ENABLED=") + (timer("Timer5").enabled() ? "True" : "False"),
        "13)VAI_LER_A_PRIMEIRA_VEZ=" + std::to_string(VAI_LER_A_PRIMEIRA_VEZ),
    };
    for (const auto& line : lines) list.addItem(line);
}

// Shows the cursor again, since onLoad may have hidden it, and releases both databases; cancel is
// left untouched, so the unload goes on.
void ABERTO::onUnload(int& cancel) {
    closeJournalChannel(ctx_);
    ctx_.system.showCursor(true);
    cashMovements_.reset();
    quotes_.reset();
}

}  // namespace till
