#include "sale/item_removal.h"

#include <memory>

#include "journal/sale_journal.h"
#include "core/setup_index.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/complaints.h"
#include "sale/descp.h"
#include "sale/input_interpreter.h"
#include "sale/item_lines.h"
#include "sale/print_queue.h"
#include "sale/sale_discounts.h"
#include "sale/supervisor_check.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

using plat::Amount;

std::string removalLine(int64_t itemNumber, Amount value) {
    return std::string(removal_text::EXCLUIDO_O_ITEM) + plat::Format(itemNumber, "000") + " " +
           plat::PadLeft(plat::Format(value, "0.00"), 10);
}

namespace {

// The events of List1 and the choice of an item in it (removal or item discount).
class ItemChoice {
public:
    ItemChoice(Context& ctx, ABERTO& sale) : ctx_(ctx), sale_(sale) {}

    void VAI_EXCLUIR_PRODUTO();
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void keyUp(int& keyCode);
    void click();

private:
    bool discount() const { return sale_.NOME_DA_ACAO == kItemDiscountAction; }
    ui::ListBox& list() const { return sale_.listBox("List1"); }
    ui::TextBox& box() const { return sale_.textBox("Text1", 0); }
    bool lookUp() const { return plat::UCase(plat::Trim(box().text())) == "C"; }

    // Moves the selection as the key says, the list's own way, with Click kept quiet.
    void move(int keyCode);
    void escape();
    void enter();
    // The choice is over: the action and any discount request dropped.
    void endChoice();
    void backToBox();
    // The steps of a removal; false when its journal record could not be written.
    bool journalRemoval(const SaleItem& item);
    void CANCELA_ITEM_LPT1() {}  // the NFC-e shows the removal: nothing is printed
    void CANCELA_ITEM_NAO_FISCAL(const SaleItem& item);
    void sellAgain(const SaleItem& item);
    void rewriteRecoveryCopy();

    Context& ctx_;
    ABERTO& sale_;
    bool choosing_ = false;  // a supervisor authorised the choice of an item
    bool moving_ = false;    // the program moves the selection: Click does not take the focus
};

void ItemChoice::VAI_EXCLUIR_PRODUTO() {
    const bool forDiscount = discount();
    const char* reason = forDiscount ? removal_text::DESCONTO_DO_ITEM : removal_text::EXCLUSAO_DE_ITEM;
    sale_.setLetreiro(reason);
    sale_.timer("Timer3").setEnabled(true);
    ctx_.authorisationFlag = auth::Refused;
    if (!supervisorAuthorises(ctx_, sale_, reason, forDiscount ? kItemDiscountNotice : kItemRemovalNotice,
                              S1::ERROR_SOUND, forDiscount ? "DESCONTO_NO_PRODUTO.WAV" : "EXCLUSAO_DE_ITEM.WAV")) {
        playVoicePrompt(ctx_, "ATENCAO_OPERACAO_CANCELADA.WAV");
        sale_.showStatus(removal_text::PODE_CONTINUAR_DOTS);
        endChoice();
        box().setText("");
        playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
        box().setFocus();
        return;
    }
    // A club customer's item is sold again by the club registration, which asks its own flag.
    if (forDiscount && !sale_.openSale.customer().name.empty()) sale_.registration.clubItemDiscount = true;
    choosing_ = true;
    playVoicePrompt(ctx_, "ESCOLHA_PELO_NOME.wav");
    list().setFocus();
    sale_.showStatus(removal_text::SELECIONE);
}

void ItemChoice::keyDown(int& keyCode, int shift) {
    switch (keyCode) {
    case ui::vk::Up:
    case ui::vk::Down:
    case ui::vk::Home:
    case ui::vk::End:
        move(keyCode);
        break;
    case ui::vk::Escape: escape(); break;
    case ui::vk::Return:
        if (choosing_) enter();
        break;
    default: return;
    }
    keyCode = 0;
    (void)shift;
}

// Keyboards without arrows (SETUP2[54] "S"): "s" moves down, "9" up.
void ItemChoice::keyPress(int& keyAscii) {
    if (!ctx_.SETUP2.is(S2::NO_ARROW_KEYBOARD)) return;
    if (keyAscii == 's' || keyAscii == 'S') move(ui::vk::Down);
    else if (keyAscii == '9') move(ui::vk::Up);
    else return;
    keyAscii = 0;
}

void ItemChoice::move(int keyCode) {
    moving_ = true;
    list().defaultKeyDown(keyCode, 0);
    moving_ = false;
}

// Shows the item chosen so far: its description and number (cut to 30 characters in the large
// layout); any other line as it stands.
void ItemChoice::keyUp(int& keyCode) {
    if (!choosing_ || keyCode == ui::vk::Escape || keyCode == ui::vk::Return) return;  // Enter's answer stays
    const std::string line = list().text();
    std::string shown = plat::Trim(line);
    if (const int64_t number = itemNumberOfLine(line)) {
        if (!plat::Trim(plat::Mid(line, 43, 4)).empty()) return;
        shown = plat::Trim(plat::Mid(line, 21, 20)) + "-" + plat::Left(line, 4);
    }
    if (ctx_.SETUP2.integer(S2::SCREEN_SIZE) == 2) shown = plat::Left(shown, 30);
    sale_.showStatus(shown);
}

// A click on the list hands the focus back to the input box (the choice is left), unless the
// program itself moved the selection or the list shows the receipt look-up.
void ItemChoice::click() {
    if (moving_ || lookUp() || !list().hasFocus()) return;
    endChoice();
    box().setFocus();
}

void ItemChoice::escape() {
    sale_.showStatus("");
    if (lookUp()) {
        list().clear();
        sale_.showStatus(status_text::CAIXA_LIVRE);
    } else {
        sale_.showStatus(removal_text::CONTINUE_A_VENDER);
        playVoicePrompt(ctx_, "ATENCAO_OPERACAO_CANCELADA.WAV");
        playVoicePrompt(ctx_, "CONTINUE_A_VENDER.WAV");
    }
    endChoice();
    backToBox();
}

void ItemChoice::endChoice() {
    choosing_ = false;
    sale_.NOME_DA_ACAO.clear();
    sale_.registration.itemDiscountRequested = false;
    sale_.registration.clubItemDiscount = false;
}

void ItemChoice::backToBox() {
    box().setText("");
    box().setFocus();
}

void ItemChoice::enter() {
    const std::string line = list().text();
    const int64_t number = itemNumberOfLine(line);
    const SaleItem* chosen = number > 0 ? sale_.openSale.item(number) : nullptr;
    if (!chosen) {
        sale_.showStatus(removal_text::ESCOLHA_PELA_DESCRICAO);
        playVoicePrompt(ctx_, "ATENCAO_ESCOLHA_PELO_NOME.wav");
        sale_.CONTADOR_DE_ERROS();
        return;
    }
    if (discount() && chosen->discounted) {
        sale_.showStatus(removal_text::JA_COM_DESCONTO);
        playVoicePrompt(ctx_, "ESTE_PRODUTO_JA_TEVE_DESCONTO.WAV");
        return;
    }
    if (chosen->removed) {
        sale_.showStatus(removal_text::JA_EXCLUIDO);
        playVoicePrompt(ctx_, "O_PRODUTO_JA_FOI_RETIRADO.WAV");
        return;
    }
    const SaleItem item = *chosen;
    const bool forDiscount = discount();
    choosing_ = false;
    // The journal first: a removal it does not hold changes nothing.
    if (!journalRemoval(item)) {
        endChoice();
        box().setText("");
        box().setFocus();
        return;
    }
    // A sale discount still pending was reckoned on the items as they were: it is taken back, as
    // Esc does, and given again on the new total.
    if (sale_.openSale.undoTotalDiscount()) sale_.totalDiscountPercent = Amount{};
    sale_.openSale.takeOff(item.number);
    sale_.showTotal();
    rewriteRecoveryCopy();
    if (ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "S")) CANCELA_ITEM_LPT1();
    else if (!plat::Trim(ctx_.SETUP2.text(S2::PRINTER_MODE)).empty()) CANCELA_ITEM_NAO_FISCAL(item);
    if (forDiscount) {
        sellAgain(item);
        return;
    }
    sale_.showStatus(status_text::PODE_CONTINUAR);
    endChoice();
    backToBox();
    playVoicePrompt(ctx_, "PRODUTO_RETIRADO.WAV");
    playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
}

bool ItemChoice::journalRemoval(const SaleItem& item) {
    sale_.registration.takeMissingSaleRef();
    JournalWrite written = GRAVA_VENDAS(ctx_);
    if (written)
        written = writeToJournal(ctx_, journal::itemCancellationRecord(sale_.openSale.ref(), journalItemOf(item)));
    closeJournalChannel(ctx_);
    if (!written) sale_.showStatus(written.warning);
    return bool(written);
}

void ItemChoice::rewriteRecoveryCopy() {
    const OpenSale& sale = sale_.openSale;
    (void)sale_.registration.recoveryCopy.write(sale.lines(), sale.itemCount(), sale.total(),  // tried twice; failure logged and shown
                                                sale.taxAccumulator());
}

// The removal line after the items printed so far.
void ItemChoice::CANCELA_ITEM_NAO_FISCAL(const SaleItem& item) {
    sale_.printQueue.drainThrough(sale_.calls.VENDER);
    printOnPrinter(sale_.printerPath, {removalLine(item.number, item.total)});
}

// The item sold again, as registration reads an entry (quantity "*" code), so that it asks the
// discount; the new item's line is marked "DESC".
void ItemChoice::sellAgain(const SaleItem& item) {
    OpenSale& sale = sale_.openSale;
    const int64_t before = sale.itemCount();
    const std::string code = ctx_.SETUP0.is(S0::CODE_WITHOUT_CHECK_DIGIT) ? plat::Left(item.code, 12) : item.code;
    box().setText(plainNumber(item.quantity) + "*" + code);
    box().setFocus();
    PROCURAR(ctx_, sale_, box(), sale_.itemSearch);
    const SaleItem* sold = sale.itemCount() > before ? sale.item(sale.itemCount()) : nullptr;
    if (sold && sold->discount() > Amount{} && !sold->clubPrice && sale.markDiscounted(sold->number))
        rewriteRecoveryCopy();
    endChoice();
}

}  // namespace

void attachItemRemoval(Context& ctx, ABERTO& sale) {
    auto choice = std::make_shared<ItemChoice>(ctx, sale);
    sale.calls.VAI_EXCLUIR_PRODUTO = [choice] { choice->VAI_EXCLUIR_PRODUTO(); };
    auto& list = sale.listBox("List1");
    list.onKeyDown = [choice](int& keyCode, int shift) { choice->keyDown(keyCode, shift); };
    list.onKeyPress = [choice](int& keyAscii) { choice->keyPress(keyAscii); };
    list.onKeyUp = [choice](int& keyCode, int) { choice->keyUp(keyCode); };
    list.onClick = [choice] { choice->click(); };
    list.onDblClick = [choice] { choice->click(); };

    sale.calls.VAI_VER_DESCONTO = [&ctx, &sale] { VAI_VER_DESCONTO(ctx, sale); };
    sale.calls.DESCONTAR_A_CADA_5_PRODUTOS = [&ctx, &sale] { DESCONTAR_A_CADA_5_PRODUTOS(ctx, sale); };
    sale.calls.descp = [&ctx, &sale](Amount itemTotal) { return askItemDiscount(ctx, sale, itemTotal); };
    attachComplaints(ctx, sale);
}

}  // namespace till
