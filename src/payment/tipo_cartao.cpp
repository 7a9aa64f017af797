/*
 * Form_TipoCartao is the card payment window. It has an amount box, function-key buttons, a list
 * of what this window charged, a number frame for instalments or control numbers, and a supervisor
 * frame for reversals. openForPayment or openAdministrative set the mode before the form is shown.
 * onLoad resets the controls, and the first activation starts the card service. Button clicks and
 * key releases both go through amountKeyUp. Each card operation ends in VerificarStatus, which
 * adds approvals and reversals to paidHere, to the sale's card total and to the card row's
 * sentToCard. Back writes that row's amount into the payment grid and hides the form.
 */
#include "payment/tipo_cartao.h"

#include "payment/amount_entry.h"
#include "payment/card_vouchers.h"
#include "payment/pagamentos.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "shifts/service_mode.h"
#include "shifts/staff_list.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

using plat::Amount;
namespace vk = ui::vk;

namespace {
// The selected payment button is painted green and the other light green.
constexpr ui::Color kGreen = 0x00C000, kLightGreen = 0xC0FFC0;
// F2 to F11 are derived from F1 by offset, which relies on the function-key codes being
// consecutive.
constexpr int kF2 = ui::vk::F1 + 1, kF3 = ui::vk::F1 + 2, kF4 = ui::vk::F1 + 3, kF5 = ui::vk::F1 + 4,
              kF7 = ui::vk::F1 + 6, kF8 = ui::vk::F1 + 7, kF9 = ui::vk::F1 + 8, kF10 = ui::vk::F1 + 9,
              kF11 = ui::vk::F1 + 10;
constexpr const char* kBoxTitle = "PDVN4";

struct ButtonDef {
    const char* name;
    const char* caption;
};
// The order of this table sets the layout: even indices go in the left column and odd ones in the
// right, one row per pair.
constexpr ButtonDef kButtons[] = {
    {"cmdDebito", "&Débito  (F2)"},
    {"cmdCredito", "&Crédito (F3)"},
    {"cmdParceladoLoja", "Parcelado loja (F4)"},
    {"cmdParceladoAdm", "Parcelado Adm (F5)"},
    {"cmdSemParcela", "Sem parcela (F6)"},
    {"cmdReimpressaoAmbas", "Reimpressão ambas(F7)"},
    {"cmdReimpressaoCliente", "Reimpressão cliente (F8)"},
    {"cmdReimpressaoLoja", "Reimpressão loja (F9)"},
    {"cmdEstorno", "Estorno (F10)"},
    {"cmdMenuAdm", "&Menu Adm. (F11)"},
    {"cmdVoltar", "&Voltar (F12)"},
};
}  // namespace

Form_TipoCartao::Form_TipoCartao(Context& ctx)
    : ui::Form(ctx.ui, "Form_TipoCartao"), cappta(ctx, ctx.form<ABERTO>()), ctx_(ctx), sale_(ctx.form<ABERTO>()) {
    setCaption(card_text::CAPTION);
    move(1200, 600, 9600, 7560);
    fixedBorder = true;
    buildControls();
    // layout looks controls up by name, so it runs after buildControls has added them.
    layout();
    // Messages from the card service go to Label2 through status, which cuts them to 149
    // characters.
    cappta.statusLabel = [this](const std::string& text) { status(text); };
}

void Form_TipoCartao::buildControls() {
    add<ui::Label>("Label1").setText("Pagar agora: (F11)");
    auto& box = add<ui::TextBox>("Text1");
    box.setTabStop(true);
    box.onKeyUp = [this](int& k, int s) { amountKeyUp(k, s); };
    box.onKeyPress = [this](int& ascii) {
        if (ascii == ',') ascii = '.';
        // The box was selected: what is typed replaces it.
        if (amountSelected_ && ascii >= ' ') textBox("Text1").setText("");
        amountSelected_ = false;
    };
    box.onLostFocus = [this] {
        const auto a = amount_entry::read(textBox("Text1").text());
        // This warning compares against the full amountToPay, not against what is left. It is only
        // a message, and the remaining-amount check is made in amountToCharge.
        if (!administrative && visible() && a && *a > amountToPay)
            ctx_.ui.msgBox(card_text::ULTRAPASSADO, kBoxTitle, ui::Buttons::OK, ui::Icon::Critical);
    };
    add<ui::Label>("Label3").setText("Valor a pagar");
    add<ui::Label>("Label4");
    add<ui::Label>("Label2");
    add<ui::Label>("Label6");
    add<ui::ListBox>("List1");
    for (const auto& b : kButtons) add<ui::Button>(b.name).setText(b.caption);
    const std::pair<const char*, int> clicks[] = {{"cmdDebito", kF2},  {"cmdCredito", kF3},
                                                  {"cmdParceladoLoja", kF4}, {"cmdParceladoAdm", kF5},
                                                  {"cmdReimpressaoAmbas", kF7}, {"cmdReimpressaoCliente", kF8},
                                                  {"cmdReimpressaoLoja", kF9}, {"cmdEstorno", kF10},
                                                  {"cmdMenuAdm", kF11}, {"cmdVoltar", vk::F12}};
    for (auto [name, key] : clicks)
        button(name).onClick = [this, key] {
            int k = key;
            // A click replays the button's function key through the key-release handler, so a
            // click and a key behave the same.
            amountKeyUp(k, 0);
        };
    // The number frame.
    add<ui::Frame>("Frame4").setVisible(false);
    add<ui::Label>("Label5").setVisible(false);
    auto& number = add<ui::TextBox>("Text3");
    number.setVisible(false);
    number.onKeyDown = [this](int& k, int s) { numberKeyDown(k, s); };
    auto& last = add<ui::Button>("Command2");
    last.setText("Última Transação(F1)");
    last.setVisible(false);
    last.onClick = [this] {
        int k = vk::F1;
        // The "last transaction" button sends F1 to the number frame.
        numberKeyDown(k, 0);
    };
    // The supervisor frame.
    add<ui::Frame>("Frame7").setVisible(false);
    add<ui::Label>("Label7").setVisible(false);
    add<ui::Label>("Label9").setVisible(false);
    add<ui::Label>("Label8").setVisible(false);
    auto& supervisor = add<ui::TextBox>("SUPERVISOR");
    supervisor.setPasswordChar(U'*');
    supervisor.setVisible(false);
    supervisor.onKeyDown = [this](int& k, int s) { supervisorKeyDown(k, s); };
    auto& blink = add<ui::Timer>("Timer1");
    blink.setInterval(1000);
    blink.setEnabled(false);
    blink.onTimer = [this] {
        // Each second swaps red on white and white on black on the reason label.
        lit_ = !lit_;
        auto& reason = label("Label7");
        reason.setForeColor(lit_ ? ui::colors::Red : ui::colors::White);
        reason.setBackColor(lit_ ? ui::colors::White : ui::colors::Black);
    };
}

// Places in twips: the amount on top, the buttons in two columns with the list beside them, the
// messages below, and the two frames at the bottom.
void Form_TipoCartao::layout() {
    at("Label1").move(240, 300, 2400, 300);
    auto& box = textBox("Text1");
    box.move(2700, 180, 2100, 480);
    box.setFontSize(14);
    at("Label3").move(5100, 300, 1500, 300);
    auto& toPay = label("Label4");
    toPay.move(6600, 240, 2400, 420);
    toPay.setFontSize(12);
    int i = 0;
    for (const auto& b : kButtons) {
        // Index 5 (the "reprint both" button) lands at x = 240 + 2520 = 2760 and y = 900 + 2*480 =
        // 1860.
        at(b.name).move(240 + (i % 2) * 2520, 900 + (i / 2) * 480, 2400, 420);
        ++i;
    }
    at("List1").move(5400, 900, 3900, 2820);
    at("Label6").move(240, 3900, 9060, 300);
    at("Label2").move(240, 4260, 9060, 900);
    at("Frame4").move(240, 5280, 4560, 1800);
    at("Label5").move(360, 5400, 4320, 300);
    at("Text3").move(360, 5820, 1500, 420);
    at("Command2").move(2040, 5820, 2640, 420);
    at("Frame7").move(4920, 5280, 4380, 1800);
    at("Label7").move(5040, 5400, 4140, 300);
    at("Label9").move(5040, 5760, 4140, 300);
    at("SUPERVISOR").move(5040, 6180, 2100, 420);
    at("Label8").move(7260, 6240, 1920, 300);
    for (const char* c : {"Text1", "Text3", "SUPERVISOR"}) at(c).setTabStop(true);
}

// ---- Opening -----------------------------------------------------------------------------------

void Form_TipoCartao::openForPayment(Amount amount, Amount alreadyPaid) {
    // Both openers set the mode fields before showModal, because onLoad and onActivate read them.
    // A form still loaded is unloaded first.
    if (loaded()) unload();
    administrative = false;
    cappta.adminMenu = false;
    amountToPay = amount;
    paidHere = alreadyPaid;
    showModal();
}

void Form_TipoCartao::openAdministrative() {
    if (loaded()) unload();
    administrative = true;
    cappta.adminMenu = true;
    // Administrative use charges nothing, so the amount limits checked in payment mode do not
    // apply.
    amountToPay = paidHere = Amount{};
    showModal();
}

void Form_TipoCartao::onLoad() {
    // Makes the service start in onActivate run once per load, not on every activation.
    startPending_ = true;
    operationRunning = false;
    numberFor_ = NumberFor::None;
    auto& list = listBox("List1");
    list.clear();
    if (paidHere > Amount{}) list.addItem(card_text::VALOR_PAGO + amount_entry::show(paidHere));
    // The box offers what is left: with 100.00 to pay and 40.00 already paid it shows 60.00, while
    // Label4 shows 100.00.
    textBox("Text1").setText(amount_entry::show(amountToPay - paidHere));
    label("Label4").setText(amount_entry::show(amountToPay));
    // The next coupon number is the COO in the NFC-e counter INI plus 1.
    cappta.nextCoupon = plat::ValInt(plat::LER_INI("COO", "CUPOM", sale_.sync.nfceCounterFile)) + 1;
    status("");
    label("Label6").setText("");
    for (const auto& b : kButtons) button(b.name).setEnabled(true);
    for (const char* c : {"Frame4", "Label5", "Text3", "Command2", "Frame7", "Label7", "Label9", "Label8", "SUPERVISOR"})
        at(c).setVisible(false);
}

void Form_TipoCartao::onActivate() {
    selectAmount();
    // Every activation re-selects the amount. The start-up below runs only on the first activation
    // after a load.
    if (!startPending_) return;
    startPending_ = false;
    if (administrative) {
        // In administrative mode the charging buttons are disabled and the amount fields emptied.
        // No card service configuration is made here.
        for (const char* b : {"cmdParceladoLoja", "cmdParceladoAdm", "cmdDebito", "cmdCredito"}) button(b).setEnabled(false);
        setCaption(card_text::MENU_ADM);
        textBox("Text1").setText("");
        label("Label4").setText("");
        return;
    }
    setCaption(card_text::CAPTION);
    for (const char* b : {"cmdReimpressaoAmbas", "cmdReimpressaoCliente", "cmdReimpressaoLoja"})
        button(b).setEnabled(false);
    cappta.AUTENTICAR_TEF(ctx_.store.cnpjDigits, ctx_.tillNumber, ctx_.SETUP2.raw(S2::CARD_CLIENT_KEY.index));
    status(card_text::INICIANDO);
    // When configuration fails the form waits 15 seconds, puts the fixed grid's cursor on its card
    // row, and hides without going through Back, so paidHere and the mode are not reset.
    if (!cappta.CONFIGURAR_TEF(false)) {
        ctx_.clock.sleepMs(15000);
        if (paymentGridInUse(ctx_) == PaymentGrid::Fixed) sale_.grid("GRID_PAGAMENTO").setActiveCell(2, 1);
        sale_.showStatus(card_text::PAGAMENTO_CARTAO);
        hide();
        return;
    }
    status("");
}

void Form_TipoCartao::selectAmount() {
    textBox("Text1").setFocus();
    amountSelected_ = true;
}

void Form_TipoCartao::status(const std::string& text) { label("Label2").setText(plat::Left(text, 149)); }

// ---- Keys ----------------------------------------------------------------------------------------

void Form_TipoCartao::amountKeyUp(int& keyCode, int) {
    // The release of a key that a frame took (its Esc or Enter brought the focus back here).
    if (keyCode == frameKey_) {
        // A frame's Enter or Esc is handled on key-down and returns the focus to Text1, whose
        // key-up then sees the same key. Swallowing it once keeps, for example, an Esc that closed
        // the number frame from also leaving the form.
        frameKey_ = 0;
        return;
    }
    switch (keyCode) {
    case kF2: payInOne(true); break;
    case kF3: payInOne(false); break;
    case kF4: askInstalments(NumberFor::StoreInstalments); break;
    case kF5: askInstalments(NumberFor::AdminInstalments); break;
    case kF7: askReprint(NumberFor::ReprintBoth); break;
    case kF8: askReprint(NumberFor::ReprintCustomer); break;
    case kF9: askReprint(NumberFor::ReprintStore); break;
    case kF10: SenhaSupervisor2("Estorno de Cartao", "ESTORNO_DE_CARTAO"); break;
    case kF11: selectAmount(); break;
    case vk::F12:
        // Leaving is blocked while an operation runs. Esc also requires that nothing was charged
        // in this window, while F12 does not.
        if (!operationRunning) Back();
        break;
    case vk::Escape:
        if (!operationRunning && listBox("List1").listCount() == 0) Back();
        break;
    default: break;
    }
}

// Returns the typed amount, or nullopt after a message and re-selection of the box. With 100.00 to
// pay, 40.00 already paid and 70.00 typed, the amount is refused. In administrative mode there is
// no ceiling.
std::optional<Amount> Form_TipoCartao::amountToCharge() {
    const auto a = amount_entry::read(plat::Trim(textBox("Text1").text()));
    if (!a || *a <= Amount{}) {
        ctx_.ui.msgBox(card_text::VALOR_INVALIDO, kBoxTitle, ui::Buttons::OK, ui::Icon::Critical);
        selectAmount();
        return std::nullopt;
    }
    // More than is left to pay is never sent to the card.
    if (!administrative && *a > amountToPay - paidHere) {
        ctx_.ui.msgBox(card_text::ULTRAPASSADO, kBoxTitle, ui::Buttons::OK, ui::Icon::Critical);
        selectAmount();
        return std::nullopt;
    }
    return a;
}

void Form_TipoCartao::payInOne(bool debit) {
    // No charge is made in administrative mode, while an operation runs, or when fromSaleScreen is
    // set.
    if (administrative || cappta.fromSaleScreen || operationRunning) return;
    const auto a = amountToCharge();
    if (!a) return;
    label("Label6").setText(debit ? "Selecionado DEBITO" : "Selecionado CREDITO");
    button(debit ? "cmdDebito" : "cmdCredito").setBackColor(kGreen);
    button(debit ? "cmdCredito" : "cmdDebito").setBackColor(kLightGreen);
    // Credit in one payment clears any instalment number left in the number box.
    if (!debit) textBox("Text3").setText("");
    // The lambda captures by reference, which holds because runPayment calls it before returning.
    runPayment(*a, "", debit ? kDebitKind : kCreditKind, [&] {
        if (debit) cappta.PAGAR_DEBITO(*a);
        else cappta.PAGAR_CREDITO(*a, false, 0, 0);
    });
}

void Form_TipoCartao::runPayment(Amount amount, const std::string& instalments, const char* kind,
                                  const std::function<void()>& pay) {
    // operationRunning makes the keys and buttons that check it ignore presses while pay() runs.
    // Voltar is disabled, and VerificarStatus enables it again.
    operationRunning = true;
    chargingKind_ = kind;
    button("cmdVoltar").setEnabled(false);
    // VerificarStatus reads amountBox back as the amount approved, and chargingKind_ as the kind
    // of card recorded for the sale.
    cappta.amountBox = amount;
    cappta.instalments = instalments;
    pay();
    operationRunning = false;
    VerificarStatus();
}

void Form_TipoCartao::numberFrame(const std::string& prompt, bool lastButton) {
    // Command2 is shown only for control numbers, where F1 means the last transaction.
    for (const char* c : {"Frame4", "Label5", "Text3"}) at(c).setVisible(true);
    label("Label5").setText(prompt);
    button("Command2").setVisible(lastButton);
    textBox("Text3").setText("");
    textBox("Text3").setFocus();
}

void Form_TipoCartao::closeNumberFrame() {
    for (const char* c : {"Frame4", "Label5", "Text3", "Command2"}) at(c).setVisible(false);
    numberFor_ = NumberFor::None;
    selectAmount();
}

void Form_TipoCartao::askInstalments(NumberFor which) {
    // The amount is checked before the frame opens, and instalments checks it again, since the box
    // can change while the frame is open.
    if (administrative || cappta.fromSaleScreen || operationRunning || !amountToCharge()) return;
    numberFor_ = which;
    numberFrame(card_text::DIGITE_PARCELAS, false);
    cappta.TOCAR_AUDIO_TEF("DIGITE_O_NUMERO_DE_PARCELAS");
}

void Form_TipoCartao::askReprint(NumberFor which) {
    // Reprints are refused while a coupon is being paid; they are available only from the
    // administrative menu.
    if (!administrative) {
        ctx_.ui.msgBox(card_text::CUPOM_ABERTO, "Aviso", ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    numberFor_ = which;
    numberFrame(std::string(card_text::DIGITE_CONTROLE) + ".", true);
}

void Form_TipoCartao::numberKeyDown(int& keyCode, int) {
    if (keyCode == vk::Escape) {
        frameKey_ = keyCode;
        closeNumberFrame();
        return;
    }
    // Only Enter and F1 act; any other key goes to the box unchanged. F1 does nothing for
    // instalments.
    const bool enter = keyCode == vk::Return, last = keyCode == vk::F1;
    if (!enter && !last) return;
    frameKey_ = keyCode;
    keyCode = 0;
    switch (numberFor_) {
    case NumberFor::StoreInstalments:
        if (enter) ParceladoLoja();
        break;
    case NumberFor::AdminInstalments:
        if (enter) ParceladoADM();
        break;
    case NumberFor::Reversal: {
        const std::string control = last ? cappta.lastControl : plat::Trim(textBox("Text3").text());
        // An empty control number leaves the frame open for another try.
        if (control.empty()) {
            ctx_.ui.msgBox(card_text::CONTROLE_VAZIO, kBoxTitle, ui::Buttons::OK, ui::Icon::Exclamation);
            return;
        }
        reverse(control);
        break;
    }
    case NumberFor::ReprintBoth:
    case NumberFor::ReprintCustomer:
    case NumberFor::ReprintStore: reprint(last); break;
    case NumberFor::None: break;
    }
}

void Form_TipoCartao::ParceladoLoja() { instalments(true); }
void Form_TipoCartao::ParceladoADM() { instalments(false); }

void Form_TipoCartao::instalments(bool store) {
    const std::string typed = plat::Trim(textBox("Text3").text());
    // One to three characters, all digits. With the store limit set to 10, "12" is refused, and
    // "3" is sent as "03".
    const bool digits = !typed.empty() && typed.size() <= 3 && plat::DigitsOnly(typed) == typed;
    const int64_t n = digits ? plat::ValInt(typed) : 0;
    const int64_t most = store ? ctx_.SETUP1.integer(S1::MAX_STORE_INSTALMENTS) : 99;
    if (n < 1 || n > most) {
        ctx_.ui.msgBox(card_text::PARCELAS_INVALIDAS, "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Critical);
        textBox("Text3").setText("");
        return;
    }
    const auto a = amountToCharge();
    if (!a) return;
    label("Label6").setText(std::string(store ? "Selecionado PARCELADO LOJA" : "Selecionado PARCELADO ADM ") +
                            plat::Format(n, "00") + " parcelas");
    closeNumberFrame();
    runPayment(*a, plat::Format(n, "00"), kCreditKind, [&] {
        cappta.PAGAR_CREDITO(*a, true, static_cast<int>(n),
                             store ? plat::card::kInstalmentsByStore : plat::card::kInstalmentsByAdministrator);
    });
}

void Form_TipoCartao::reprint(bool last) {
    const NumberFor which = numberFor_;
    // Reprinting both copies sets both flags; each single reprint sets only its own.
    const bool customer = which != NumberFor::ReprintStore, store = which != NumberFor::ReprintCustomer;
    if (last) {
        // From the copies kept by the last print: the store copy first.
        if (store) ReimprimirTefPdv(ctx_, sale_, false);
        if (customer) ReimprimirTefPdv(ctx_, sale_, true);
        closeNumberFrame();
        return;
    }
    const std::string control = plat::Trim(textBox("Text3").text());
    if (control.empty()) {
        ctx_.ui.msgBox(card_text::CONTROLE_VAZIO, kBoxTitle, ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    // Codes 1, 2 and 3 ask the card service for both copies, the customer copy or the store copy.
    const int copies = which == NumberFor::ReprintBoth ? 1 : which == NumberFor::ReprintCustomer ? 2 : 3;
    operationRunning = true;
    cappta.REIMPRIMIR_TEF(false, control, copies);
    operationRunning = false;
    if (cappta.approved) {
        // Only the copies asked for reach the printer.
        if (store) Na_marra_Tef_Loja(ctx_, sale_);
        if (customer) Na_marra_Tef_Cliente(ctx_, sale_);
        (void)plat::files::remove(plat::joinPath(ctx_.printFolder, kStoreVoucherFile));  // absent is the usual case; a failure is in the problems log
        (void)plat::files::remove(plat::joinPath(ctx_.printFolder, kCustomerVoucherFile));  // as above
        closeNumberFrame();
    } else {
        // A refused reprint empties the control number and keeps the frame open.
        textBox("Text3").setText("");
    }
    VerificarStatus();
}

void Form_TipoCartao::reverse(const std::string& control) {
    // The frame closes before the call, so VerificarStatus re-selects the amount afterwards. In
    // payment mode the receipts are left to the payment's own printing.
    closeNumberFrame();
    operationRunning = true;
    cappta.ESTORNAR_TEF(control, adminPassword());
    operationRunning = false;
    VerificarStatus();
    if (cappta.approved && administrative) {
        Na_marra_Tef_Loja(ctx_, sale_);
        Na_marra_Tef_Cliente(ctx_, sale_);
    }
}

// ---- Supervisor ------------------------------------------------------------------------------------

void Form_TipoCartao::SenhaSupervisor2(const std::string& operation, const std::string& sound) {
    // Nothing opens while an operation runs. The sounds play only when SETUP2's sound option is
    // on.
    if (operationRunning) return;
    const int mode = static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE));
    label("Label9").setText(identificationPrompt(mode));
    if (ctx_.SETUP2.is(S2::SOUNDS)) {
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        cappta.TOCAR_AUDIO_TEF(sound);
    }
    for (const char* c : {"Frame7", "Label7", "Label9", "SUPERVISOR"}) at(c).setVisible(true);
    label("Label8").setVisible(false);
    label("Label7").setText(operation);
    timer("Timer1").setEnabled(true);
    textBox("SUPERVISOR").setText("");
    textBox("SUPERVISOR").setFocus();
    label("Label6").setText("Selecionado ESTORNO");
}

void Form_TipoCartao::supervisorKeyDown(int& keyCode, int) {
    if (keyCode == vk::Return) {
        frameKey_ = keyCode;
        keyCode = 0;
        // Both keys are recorded in frameKey_ so that their release on Text1 is ignored.
        sai2();
    } else if (keyCode == vk::Escape) {
        frameKey_ = keyCode;
        keyCode = 0;
        for (const char* c : {"Frame7", "Label7", "Label9", "Label8", "SUPERVISOR"}) at(c).setVisible(false);
        timer("Timer1").setEnabled(false);
        selectAmount();
    }
}

void Form_TipoCartao::sai2() {
    const int mode = static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE));
    // Looks the typed code up in the operator list with "S", the identification mode and the
    // service password offset.
    const auto person = identify(readOperatorList(), "S", typedCode(textBox("SUPERVISOR").text()), mode,
                                 readServiceSettings().passwordOffset);
    // A wrong code keeps the frame open with the field emptied, the message shown and the error
    // sound played.
    if (!person) {
        label("Label8").setText(card_text::ERRADO);
        label("Label8").setVisible(true);
        status(card_text::ERRADO);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        textBox("SUPERVISOR").setText("");
        return;
    }
    // The supervisor's name is kept on cappta for the reversal. The number frame then asks for the
    // control number, with F1 for the last transaction.
    cappta.supervisor = person->name;
    for (const char* c : {"Frame7", "Label7", "Label9", "Label8", "SUPERVISOR"}) at(c).setVisible(false);
    timer("Timer1").setEnabled(false);
    numberFor_ = NumberFor::Reversal;
    numberFrame(card_text::DIGITE_CONTROLE, true);
}

// ---- Outcome and back ------------------------------------------------------------------------------

int Form_TipoCartao::cardRow() const {
    // On the fixed grid the card is always row 1; on the modality grid it is the row the payment
    // state recorded.
    return paymentGridInUse(ctx_) == PaymentGrid::Fixed ? 1 : sale_.payment.cardRow;
}

ui::Grid& Form_TipoCartao::gridInUse() const {
    return sale_.grid(paymentGridInUse(ctx_) == PaymentGrid::Fixed ? "GRID_PAGAMENTO" : "GRID_PAG_MODALIDADES");
}

void Form_TipoCartao::VerificarStatus() {
    auto& box = textBox("Text1");
    auto& list = listBox("List1");
    button("cmdVoltar").setEnabled(true);
    // In administrative mode an approval changes no totals. The status line is cleared only when
    // the operation was not a reversal.
    if (cappta.approved && administrative) {
        if (!cappta.reversal) status("");
        cappta.reversal = false;
        selectAmount();
        return;
    }
    if (cappta.approved && cappta.reversal) {
        const Amount reversed = cappta.reversedAmount;
        // The sale's card total goes down by the reversal unless fromSaleScreen is set. The box
        // grows by the same amount: 40.00 left plus a 60.00 reversal shows 100.00.
        if (!cappta.fromSaleScreen) sale_.cardPaidAmount -= reversed;
        // What this screen and its row had approved goes down by the reversal too.
        paidHere -= reversed;
        sale_.payment.sentToCard[cardRow()] -= reversed;
        status("Estorno efetivado no valor: " + amount_entry::show(reversed));
        status("Estorno efetivado!");
        box.setText(amount_entry::show(amount_entry::value(box.text()) + reversed));
        list.addItem(card_text::VALOR_ESTORNO + plat::Format(-reversed, "0.00"));
        cappta.reversal = false;
        selectAmount();
        return;
    }
    // Each approval adds to three totals. With 100.00 to pay, approvals of 60.00 and then 40.00
    // leave 40.00 and then 0.00 in the box, and the second one reaches the check that closes the
    // form.
    if (cappta.approved) {
        const Amount paid = cappta.amountBox;
        sale_.cardPaidAmount += paid;
        paidHere += paid;
        sale_.payment.sentToCard[cardRow()] += paid;
        sale_.payment.cardKind = chargingKind_;  // the NFC-e names the card's kind by it
        list.addItem(card_text::VALOR_PAGO + amount_entry::show(paid));
        box.setText(amount_entry::show(amountToPay - paidHere));
        if (label("Label2").text() != "Aprovado sem número de controle: guarde o comprovante.") status("");
        label("Label6").setText("");
        textBox("Text3").setText("");
        selectAmount();
    } else {
        const std::string said = label("Label2").text();
        // The failure is recognised by the text the card service left on the status line.
        if (plat::InStr(said, card_text::OUTRO_PAGAMENTO) > 0) cappta.DESFAZER_TEF();
        if (plat::InStr(said, card_text::CONEXAO) > 0) {
            // A connection failure switches card payment off in SETUP2 and sets the counter, so
            // that Back shows the card service as unavailable.
            ctx_.SETUP2.set(S2::TEF, "N");
            sale_.payment.tefUnavailableCounter = 1;
            Back();
            return;
        }
        button("cmdDebito").setEnabled(!administrative);
        selectAmount();
    }
    // The form closes by itself once this window has charged exactly what was asked. An empty
    // amount to pay never closes it.
    if (!administrative && paidHere == amountToPay && amountToPay > Amount{}) Back();
}

void Form_TipoCartao::Back() {
    auto& st = sale_.payment;
    if (st.tefUnavailableCounter == 0) {
        if (administrative) {
            sale_.showStatus(status_text::CAIXA_LIVRE);
        } else {
            auto& grid = gridInUse();
            const int row = cardRow();
            // The card row shows the total sent to the card for that row, reversals already
            // deducted.
            if (row >= 1) grid.setCell(row, 2, amount_entry::show(st.sentToCard[row]));
            // The comparison is made on the shown two-decimal texts. When the card covers the
            // whole sale, the cursor goes to the balance row and autoFinish is set.
            if (amount_entry::show(sale_.cardPaidAmount) == amount_entry::show(sale_.openSale.total())) {
                grid.setActiveCell(2, grid.maxRows());
                st.autoFinish = true;
            }
        }
    } else {
        sale_.showStatus(card_text::INDISPONIVEL);
        st.tefUnavailable = true;
        // With the card service unavailable, the cursor goes back to the card row so that another
        // tender can be typed.
        if (cardRow() >= 1) gridInUse().setActiveCell(2, cardRow());
    }
    // Whatever the outcome, leaving drops this window's paid amount and the administrative mode
    // before hiding.
    paidHere = Amount{};
    administrative = false;
    cappta.adminMenu = false;
    hide();
}

}  // namespace till
