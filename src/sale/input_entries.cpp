// The input interpreter's KeyDown entries: the card control number, the service words, Esc,
// the employee purchase, the lock after a sale, the total discount typed after its prompt, the
// repetition of the last item, and the item entry with its "+" customer and "-" quote forms.
#include "journal/sale_journal.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/print_queue.h"
#include "sale/recovery_copy.h"
#include "shifts/func.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace files = plat::files;
using plat::Amount;

std::string receiptLogOfMonth(const plat::DateTime& day) {
    return "c:\\varelo\\dados\\log_" + plat::Format(day, "MM") + "_" + plat::Format(day, "yyyy") + ".txt";
}

// Enter on "Digite o número de controle (Enter)": the card client reverses that payment.
bool InputInterpreter::cardControlNumber() {
    if (!ctx_.SETUP2.is(S2::TEF) || s_.statusShown() != StatusShown::ControlNumberPrompt) return false;
    const std::string number = plat::Trim(box().text());
    if (s_.calls.controlNumber && s_.calls.controlNumber(number)) {
        s_.showStatus(input_text::IMPRIMINDO);
        SaleScreenCalls::run(s_.calls.printCardVouchers);
        s_.showStatus(status_text::CAIXA_LIVRE);
    }
    emptyBox();
    return true;
}

// Enter with no sale open on "C", "CAD" or "CAL".
bool InputInterpreter::specialWords() {
    const std::string word = plat::UCase(plat::Trim(box().text()));
    if (word == "C") receiptLookUp();
    else if (word == "CAD") CAD(ctx_, box(), s_.itemSearch);
    else if (word == "CAL") CAL();
    else return false;
    return true;
}

// "C": a supervisor lets the operator browse the month's receipt log in the item list.
void InputInterpreter::receiptLookUp() {
    if (!AUTHORISE({.title = input_text::CONSULTA_CUPOM})) {
        (void)files::remove(kRecoveryCopy);  // the copy names a sale already in the journal; failure logged
        return;
    }
    s_.showStatus(input_text::USE_AS_SETAS);
    auto& items = s_.listBox("List1");
    items.clear();
    items.setVisible(true);
    for (auto& line : files::readLines(receiptLogOfMonth(ctx_.clock.now())).value_or(std::vector<std::string>{}))
        items.addItem(std::move(line));
    if (items.listCount() > 0) items.setListIndex(items.listCount() - 1);
    items.setFocus();
}

// "CAL": automatic cancellation on.
void InputInterpreter::CAL() {
    (void)files::writeLines(kServiceStepFile, {"2"});  // the service step stays as it was; failure logged
    SaleScreenCalls::run(s_.calls.STATUS_DO_SERVICO);
    emptyBox();
}

void InputInterpreter::escapeFirst() {
    s_.lockMessageCount = 0;
    s_.registration.itemDiscountRequested = false;
    if (s_.discountGranted) {
        s_.CONTADOR_DE_ERROS();
        playVoicePrompt(ctx_, "ATENCAO_OPERACAO_CANCELADA.WAV");
        s_.discountGranted = false;
    }
    (void)files::writeText(kScaleStopFile, "");  // the scale goes on reading; failure logged
    s_.showStatus("");
    s_.timer("Timer5").setEnabled(true);
    emptyBox();
    box().setFocus();
}

// "F" while the employee hint shows: an employee buys on account.
bool InputInterpreter::employeePurchase(int keyCode) {
    if (keyCode != 'F' || !s_.label("Label8").visible()) return false;
    timersForDialog();
    playVoicePrompt(ctx_, "FUNCIONARIO_DIGITE_A_SUA_SENHA.WAV");
    emptyBox();
    s_.input.swallowKeyPress = true;  // the "F" is not typed into the box
    ctx_.authorisationFlag = auth::Refused;
    ctx_.form<FUNC>().showModal();
    timersAfterDialog();
    s_.employeeSale = false;
    if (ctx_.authorisationFlag == auth::Identified) {
        s_.setLetreiro(ctx_.employeeName);
        playVoicePrompt(ctx_, "FUNCIONARIO_IDENTIFICADO_PODE_CONTINUAR.WAV");
        s_.employeeSale = true;
    } else {
        s_.setLetreiro(input_text::FUNCIONARIO_NAO_IDENTIFICADO);
        playConfiguredSound(ctx_, S1::WARNING_SOUND);
        playVoicePrompt(ctx_, "SENHA_DESCONHECIDA.WAV");
    }
    return true;
}

// Locked after a sale (SETUP1[31] "S"): only Esc unlocks.
bool InputInterpreter::lockedAfterSale(int keyCode) {
    if (!ctx_.SETUP1.is(S1::LOCK_AFTER_SALE) || !s_.TRAVADO_APOS_VENDA) return false;
    if (keyCode == ui::vk::Escape && noSale()) {
        SaleScreenCalls::run(s_.calls.CHECA_STATUS_DA_GAVETA);
        s_.showStatus(status_text::CAIXA_LIVRE);
        s_.TRAVADO_APOS_VENDA = false;
        return true;
    }
    if (blocked()) {
        blockedMessage();
        return true;
    }
    s_.showStatus(status_text::CAIXA_BLOQUEADO);
    s_.CUPOM_STATUS = cupom::LIVRE;
    emptyBox();
    const int64_t warnings = ctx_.SETUP1.integer(S1::LOCK_WARNINGS);
    if (warnings > 0 && ++s_.lockMessageCount <= warnings) playConfiguredSound(ctx_, S1::WARNING_SOUND);
    return true;
}

// Esc: a total discount not yet paid is undone; the payment mode is left.
void InputInterpreter::escape() {
    if (blocked()) {
        blockedMessage();
        return;
    }
    if (s_.openSale.totalDiscount() != Amount{}) {
        s_.showStatus("");
        s_.openSale.undoTotalDiscount();
        s_.totalDiscountPercent = Amount{};
        s_.showTotal();
    }
    emptyBox();
    selectBox();
    s_.NOME_DA_ACAO.clear();
    s_.tipo_de_pagamento.clear();
    s_.PAGAMENTO_EM.clear();
    s_.LETREIRO.clear();
    s_.NOME_DA_ACAO_ANTERIOR.clear();
    box().setFocus();
}

// ---- The total discount

bool InputInterpreter::totalDiscountPrompted() const {
    const StatusShown prompt = ctx_.SETUP1.is(S1::DISCOUNT_IN_PERCENT, "P") ? StatusShown::DiscountPercentPrompt
                                                                            : StatusShown::DiscountValuePrompt;
    return saleOpen() && s_.PAGAMENTO_EM.empty() && !box().text().empty() && s_.statusShown() == prompt;
}

void InputInterpreter::totalDiscountEntry() {
    const std::string typed = box().text();
    const Amount d = plat::ValAmount(typed);
    const Amount total = s_.openSale.total();
    const Amount limit = ctx_.SETUP1.amount(S1::TOTAL_DISCOUNT_LIMIT);  // percent of the total; 0 none
    const Amount hundred = Amount::fromInt(100);
    const bool percent = ctx_.SETUP1.is(S1::DISCOUNT_IN_PERCENT, "P");
    Amount v;
    bool refused;
    if (percent) {
        refused = limit > Amount{} && d > limit;
        v = d * total / hundred;
        v = ctx_.SETUP2.is(S2::TOTAL_DISCOUNT_CUT, "T") ? v.truncated(2) : v.rounded(2);
    } else {
        v = d.rounded(2);
        refused = limit > Amount{} && v > limit * total / hundred;
    }
    // Whatever the mode, a discount takes something off and leaves something to pay.
    if (d < Amount{} || v >= total) refused = true;
    if (refused) {
        s_.CONTADOR_DE_ERROS();
        box().setText(input_text::V_INCORRETO);
        selectBox();
        playConfiguredSound(ctx_, S1::WARNING_SOUND);
        playVoicePrompt(ctx_, "VALOR_NAO_PERMITIDO.WAV");
        return;
    }
    auto amount = [](Amount a) { return plat::PadLeft(plat::Format(a, "0.00"), 15); };
    // The money taken off, so that Esc can give it back (in percent mode the typed number is a
    // percentage, not money).
    s_.openSale.applyTotalDiscount(
        v, {"   =====================================", "                SUBTOTAL:" + amount(total),
            percent ? " " + plat::PadLeft(typed, 14) + "  DESCONTO:" + amount(v) : "                DESCONTO:" + amount(v),
            "                   TOTAL:" + amount(total - v)});
    s_.totalDiscountPercent = percent ? d : Amount{};
    auto& items = s_.listBox("List1");
    items.setListIndex(items.listCount() - 1);
    s_.showTotal();
    s_.showStatus(input_text::ESCOLHA_FORMA);
    playVoicePrompt(ctx_, "ESCOLHA_A_FORMA_DE_PAGAMENTO.WAV");
    JournalWrite written = GRAVA_VENDAS(ctx_);
    if (written) written = writeToJournal(ctx_, journal::discountRecord(v, s_.openSale.coupon()));
    if (!written) s_.showStatus(written.warning);
    emptyBox();
    s_.ENTRADA_TRAVADA = true;
}

// ---- Item entries

// Enter on the amount the last item left in the box sells that item again (SETUP1[24] "S").
// False when the key ends here.
bool InputInterpreter::repeatLastItem() {
    const std::string text = box().text();
    if (!saleOpen() || !s_.PAGAMENTO_EM.empty() || s_.ULTIMO_PRODUTO.empty() || s_.label("Label3", 0).text().empty() ||
        plat::InStr(text, s_.PREFIXO_VALOR) == 0 || !ctx_.SETUP1.is(S1::ENTER_REPEATS_ITEM))
        return true;
    if (plat::Left(s_.ULTIMO_PRODUTO, 1) == "2") {  // a scale label is not sold twice
        emptyBox();
        return false;
    }
    box().setText(ctx_.SETUP0.is(S0::CODE_WITHOUT_CHECK_DIGIT) ? plat::Left(s_.ULTIMO_PRODUTO, 12) : s_.ULTIMO_PRODUTO);
    return true;
}

void InputInterpreter::itemEntry() {
    const std::string text = box().text();
    // Nothing is sold on a blocked till, whatever the length of the entry.
    if (blocked()) {
        blockedMessage();
        return;
    }
    const std::string rest = plat::Mid(text, 2);
    if (plat::Left(text, 1) == "+" && plat::ValAmount(rest) > Amount{}) return customerIdentification(text);
    if (plat::Left(text, 1) == "-" && plat::IsNumeric(rest) && !files::exists(kPafMarker)) return quoteRetrieval(text);
    for (const std::string& word : {s_.PREFIXO_VALOR, std::string(input_text::COD_ERRADO), std::string(input_text::TROCO),
                                    std::string(input_text::SEM_PRECO)}) {
        if (!word.empty() && plat::InStr(text, word) > 0) return emptyBox();
    }
    if (plat::IsNumeric(text) && plat::Left(text, 5) == "99999") return emptyBox();
    PROCURAR(ctx_, s_, box(), s_.itemSearch);
}

// "+" and a customer code: the customer of the sale, from the customer base.
void InputInterpreter::customerIdentification(const std::string& text) {
    const int64_t code = plat::ValInt(plat::Mid(text, 2));
    const auto lines = files::readLines(kCustomerBase).value_or(std::vector<std::string>{});
    SaleCustomer customer = s_.openSale.customer();
    customer.code.clear();
    customer.name.clear();
    customer.club = false;
    for (const auto& line : lines) {
        if (plat::ValInt(plat::Left(line, 14)) != code) continue;
        customer.code = std::to_string(code);
        customer.name = plat::Mid(line, 15);
        customer.club = !ctx_.SETUP0.is(S0::CUSTOMER_BASE, "T");
        break;
    }
    s_.openSale.setCustomer(customer);
    if (customer.name.empty() && customer.code.empty()) s_.showStatus(input_text::NAO_CADASTRADO);
    else s_.showStatus(input_text::BEM_VINDO + plat::Trim(plat::Left(customer.name, 20)));
    emptyBox();
}

// "-" and a quote number: the quote's lines are sold (only with the server reachable).
void InputInterpreter::quoteRetrieval(const std::string& text) {
    const int64_t number = plat::ValInt(plat::Mid(text, 2));
    const bool replay = ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE);
    ctx_.quoteSale = true;
    s_.quoteNumber = number;
    ctx_.forcedNfceNumber = replay ? number : 0;
    if (ctx_.CONECTADO != "SIM") {
        s_.showStatus(input_text::ORCAMENTO_SO_CONECTADO);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        s_.Tempo(5);
        s_.showStatus("");
        emptyBox();
    } else {
        const std::string quotes = plat::Database::dbPathFor(ctx_.serverFolder + "DADOS\\ORCACLI.MDB");
        if (!files::exists(quotes)) (void)files::copy(plat::Database::dbPathFor(ctx_.serverFolder + "DADOS\\XORCACLI.MDB"), quotes);  // the quote search reports a missing base itself
        SaleScreenCalls::run(s_.calls.PROCURA_ORCAMENTO);
    }
    if (replay) ctx_.ui.sendKeys("{PGDN}~");
}

}  // namespace till
