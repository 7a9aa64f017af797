// The input interpreter: KeyPress, KeyDown and KeyUp of the sale screen's input box Text1(0),
// and the supervisor authorisation its actions share. The KeyDown entries are in
// input_entries.cpp, the actions of the function keys in input_actions.cpp.
#include "sale/input_interpreter.h"

#include "sale/supervisor_check.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "shifts/superv.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace vk = ui::vk;

// ---- The sale screen's events

void ABERTO::Text1_KeyDown(int& keyCode, int shift) {
    if (!scaleKeyTaken(keyCode)) InputInterpreter(ctx_, *this).KeyDown(keyCode, shift);
}
void ABERTO::Text1_KeyPress(int& keyAscii) {
    if (!scaleKeyTaken(keyAscii)) InputInterpreter(ctx_, *this).KeyPress(keyAscii);
}
void ABERTO::Text1_KeyUp(int& keyCode, int shift) {
    if (!scaleKeyTaken(keyCode)) InputInterpreter(ctx_, *this).KeyUp(keyCode, shift);
}

void selectInputText(ABERTO& screen) {
    auto& box = screen.textBox("Text1", 0);
    screen.input.selectedText = box.text();
    box.selectAll();
}

InputInterpreter::InputInterpreter(Context& ctx, ABERTO& screen) : ctx_(ctx), s_(screen) {}

// ---- Helpers

ui::TextBox& InputInterpreter::box() const { return s_.textBox("Text1", 0); }
std::string InputInterpreter::statusLine() const { return s_.label("Label1", 0).text(); }
bool InputInterpreter::saleOpen() const { return s_.CUPOM_STATUS == cupom::ABERTO; }
bool InputInterpreter::noSale() const { return s_.CUPOM_STATUS == cupom::LIVRE; }
bool InputInterpreter::blocked() const { return s_.CUPOM_STATUS == cupom::BLOQUEADO; }
bool InputInterpreter::alternativeKeyboard() const { return ctx_.SETUP2.is(S2::ALTERNATIVE_KEYBOARD); }
void InputInterpreter::emptyBox() { box().setText(""); }
void InputInterpreter::selectBox() { selectInputText(s_); }
void InputInterpreter::blockedMessage() { s_.mensagemDeBloqueio(); }

bool InputInterpreter::holds(When when) const {
    switch (when) {
    case When::Any: return true;
    case When::SaleOpen: return saleOpen();
    case When::NoSale: return noSale();
    case When::NotBlocked: return !blocked();
    case When::NoSaleOrBlocked: return !saleOpen();
    }
    return false;
}

void InputInterpreter::timersForDialog() {
    s_.timer("Timer3").setEnabled(true);
    s_.timer("Timer5").setEnabled(false);
}

void InputInterpreter::timersAfterDialog() {
    s_.timer("Timer3").setEnabled(true);
    s_.timer("Timer5").setEnabled(true);
}

// After a total discount only Esc (undo), Page Down and Insert (payment) are taken; they lift
// the lock.
bool InputInterpreter::locked(int keyCode) {
    if (!s_.ENTRADA_TRAVADA) return false;
    if (keyCode == vk::Escape || keyCode == vk::Next || keyCode == vk::Insert) {
        s_.ENTRADA_TRAVADA = false;
        return false;
    }
    emptyBox();
    return true;
}

// ---- AUTHORISE

bool InputInterpreter::AUTHORISE(const Authorisation& a) {
    ctx_.authorisationFlag = auth::Refused;
    timersForDialog();
    auto& replay = s_.timer("Timer1");
    if (a.stopsReplay) replay.setEnabled(false);
    supervisorAuthorises(ctx_, s_, a.title, a.notice, a.sound, a.prompt);
    s_.VAI_LER_A_PRIMEIRA_VEZ = 1;
    timersAfterDialog();
    if (a.stopsReplay) replay.setEnabled(true);
    if (ctx_.authorisationFlag != auth::Refused) return true;
    if (a.cancelledPrompt) playVoicePrompt(ctx_, "ATENCAO_OPERACAO_CANCELADA.WAV");
    s_.setLetreiro("");
    emptyBox();
    box().setFocus();
    return false;
}

// ---- KeyPress

void InputInterpreter::KeyPress(int& keyAscii) {
    auto& state = s_.input;
    if (state.swallowKeyPress) {
        state.swallowKeyPress = false;
        keyAscii = 0;
        return;
    }
    if (alternativeKeyboard()) keyAscii = alternativeKeyPress(keyAscii, state.keypadMark);
    state.keypadMark = 0;
    if (keyAscii == ',') keyAscii = '.';
    if (keyAscii == '+' && s_.CUPOM_STATUS > cupom::LIVRE) keyAscii = 0;
    // A text put in the box selected is replaced by what is typed over it.
    if (keyAscii != 0 && state.selectedText) {
        const bool typing = keyAscii == 8 || (keyAscii >= 32 && keyAscii != 127);
        if (typing && box().text() == *state.selectedText) emptyBox();
        if (typing) state.selectedText.reset();
    }
}

// ---- KeyDown

void InputInterpreter::KeyDown(int& keyCode, int shift) {
    auto& state = s_.input;
    state.swallowKeyPress = false;
    state.keypadMark = 0;
    if (keyCode == vk::Left || keyCode == vk::Right || keyCode == vk::Home || keyCode == vk::End)
        state.selectedText.reset();
    // 1. The alternative keyboard.
    if (alternativeKeyboard()) keyCode = alternativeKeyDown(keyCode, state.keypadMark);
    const bool enter = keyCode == vk::Return;
    const bool esc = keyCode == vk::Escape;
    // 2. The control number of a card payment to reverse.
    if (enter && cardControlNumber()) return;
    // 3. The lock after a total discount.
    if (locked(keyCode)) return;
    // 4. "++": the customer registration form.
    if (box().text() == "++" && noSale() && ctx_.SETUP0.is(S0::PRINT_CUSTOMER_FORM) && ctx_.SETUP0.is(S0::CUSTOMER_BASE))
        SaleScreenCalls::run(s_.calls.IMPRIMIR_FICHA_PDV);
    // 5. Keypad "+": a customer is about to be identified.
    if (keyCode == vk::Add) {
        if (s_.CUPOM_STATUS > cupom::LIVRE) return;
        const std::string base = ctx_.SETUP0.text(S0::CUSTOMER_BASE);
        if (base != "T" && base != "S") {
            emptyBox();
            return;
        }
        s_.showStatus(base == "T" ? input_text::DIGITE_O_CPF : input_text::CLIENTE_MAIS);
        s_.openSale.forgetCustomerName();
    }
    // 6. The words of the service staff, with no sale open.
    if (enter && noSale() && specialWords()) return;
    // 7. Esc first resets the sale's pending requests.
    if (esc) escapeFirst();
    // 8. The main part.
    if (employeePurchase(keyCode)) return;
    if (s_.statusShown() == StatusShown::ChoosePayment && plat::ValAmount(box().text()) > plat::Amount{}) {
        s_.CONTADOR_DE_ERROS();
        emptyBox();
        playVoicePrompt(ctx_, "ESCOLHA_A_FORMA_DE_PAGAMENTO.WAV");
        return;
    }
    if (enter && noSale() && plat::ValAmount(box().text()) == plat::Amount{}) {
        const std::string word = plat::UCase(plat::Trim(box().text()));
        if (word != "DESCONECTAR" && word != "CONECTAR" && word != "CANCELAR" && word != "DESATIVAR") {
            emptyBox();
            return;
        }
    }
    if (lockedAfterSale(keyCode)) return;
    if (esc) {
        escape();
        return;
    }
    if (s_.LETREIRO == input_text::SEM_IMPRESSORA) {
        if (blocked()) blockedMessage();
        else ctx_.ui.end();
        return;
    }
    if (!enter) return;
    if (totalDiscountPrompted()) {
        totalDiscountEntry();
        return;
    }
    if (!repeatLastItem()) return;
    if (s_.PAGAMENTO_EM == payment_mode::CANCELAR_CUPOM) s_.PAGAMENTO_EM.clear();
    const std::string text = box().text();
    if (!text.empty() && s_.PAGAMENTO_EM.empty() && plat::Right(text, 1) != "*") {
        itemEntry();
        return;
    }
    if (s_.PAGAMENTO_EM == payment_mode::DINHEIRO) {
        if (blocked()) {
            blockedMessage();
            return;
        }
        s_.tipo_de_pagamento = payment_mode::DINHEIRO;
        SaleScreenCalls::run(s_.calls.FECHAR_CUPOM_EM_DINHEIRO);
    }
}

// ---- KeyUp

void InputInterpreter::KeyUp(int& keyCode, int shift) {
    // 1-3. Keys that stand for others.
    if (keyCode == input_key::F6 && saleOpen()) keyCode = vk::Pause;
    if (alternativeKeyboard()) keyCode = alternativeKeyUp(keyCode, s_.paymentShortcut);
    if (keyCode == vk::Home && saleOpen()) {
        keyCode = vk::Insert;
        s_.paymentShortcut = true;
    }
    // 4. End with no sale: the last NFC-e again.
    if (keyCode == vk::End && noSale()) {
        SaleScreenCalls::run(s_.calls.reimpressao);
        return;
    }
    // 5. Insert with no sale and TEF: the card screen for the administrative functions.
    if (keyCode == vk::Insert && noSale() && ctx_.SETUP2.is(S2::TEF)) {
        s_.cardFromSaleScreen = true;
        SaleScreenCalls::run(s_.calls.Form_TipoCartao);
    }
    // 6. The lock after a total discount.
    if (locked(keyCode)) return;
    // 7. The box in capitals; the keypad point as the table knows it.
    auto& input = box();
    const std::string upper = plat::UCase(input.text());
    if (upper != input.text()) input.setText(upper);
    const int tableCode = keyCode == input_key::KeypadDecimal ? input_key::KeypadDecimalInTable : keyCode;
    // 8. The training series.
    seriesToggle();
    // 9. "E" and "B" typed alone.
    if (upper == "E") {
        emptyBox();
        selectBox();
    } else if (upper == "B" && ctx_.SETUP0.is(S0::B_RESTORES_PRINTER)) {
        emptyBox();
        s_.printerPath = ctx_.SETUP2.text(S2::PRINTER_PATH);
        return;
    }
    // 10-11. The key table and the action.
    s_.NOME_DA_ACAO = actionOfKey(s_.keyTable, tableCode);
    dispatch();
    afterAction();
}

void InputInterpreter::seriesToggle() {
    if (!noSale() || !ctx_.SETUP2.is(S2::SERIES_TOGGLE) || s_.NOME_DA_ACAO != kSeriesToggleAction) return;
    auto& state = s_.input;
    state.seriesToggleOn = !state.seriesToggleOn;
    if (ui::Control* marker = s_.find("Shape1")) marker->setVisible(state.seriesToggleOn);
    ctx_.SETUP2.set(S2::NFCE_SERIES, state.seriesToggleOn ? "99" : ctx_.nfceSeries);
    ctx_.SETUP2.set(S2::OUTPUT_OVERRIDE, state.seriesToggleOn ? "S" : "N");
    s_.ATUALIZA_SETUP();
}

// After every key: the emergency drawer gesture made in a supervisor form ends the program;
// otherwise the replay timer runs again, the drawer count starts again and the box has the
// focus (unless an action handed it to the item list to choose an item).
void InputInterpreter::afterAction() {
    if (ctx_.authorisationFlag == auth::EmergencyDrawer) {
        emergencyDrawer();
        return;
    }
    s_.timer("Timer1").setEnabled(true);
    s_.drawerTicks = 0;
    if (s_.visible() && s_.focused() != s_.find("List1")) box().setFocus();
}

}  // namespace till
