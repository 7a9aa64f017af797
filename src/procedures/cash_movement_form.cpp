/*
 * Builds the modal amount form shared by the withdrawal and supply movements and decides what it
 * leaves in `taken`. OK trims the box and turns commas into points, then lets amount_entry refuse
 * or value the text. For a withdrawal it runs the limit and cash-of-the-day checks before closing,
 * while Cancelar closes with nullopt. onLoad resets `taken`, the error count and the selection
 * flag on each showing, but errorLimit_ is kept across showings. A refusal written into the box
 * sets selected_, so the key handler clears it when the next key is typed.
 */
#include "procedures/cash_movement_form.h"

#include <random>

#include "payment/amount_entry.h"
#include "platform/text.h"
#include "sale/sale_screen_files.h"
#include "platform/files.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace {
// Code of the keypad's decimal key, checked when the key is released.
constexpr int kKeypadDecimal = 110;
}

CashAmountForm::CashAmountForm(Context& ctx, const char* name, const char* caption, bool withdrawal)
    : ui::Form(ctx.ui, name), ctx_(ctx), withdrawal_(withdrawal) {
    setCaption(caption);
    controlBox = false;
    fixedBorder = true;
    move(3600, 3000, 4200, 2160);

    auto& amount = add<ui::TextBox>("Text3", 0);
    amount.setFontSize(14);
    amount.setFontBold(true);
    amount.setAlignment(ui::Align::Right);
    amount.setTabStop(true);
    amount.move(240, 240, 3600, 450);
    // Over a selected refusal, any printable key or Backspace first empties the box, and Backspace
    // is then consumed so only the clearing happens; any key at all, Enter included, ends the
    // selection.
    amount.onKeyPress = [this](int& keyAscii) {
        if (selected_ && (keyAscii >= 32 || keyAscii == ui::vk::Back)) {
            box().setText("");
            if (keyAscii == ui::vk::Back) keyAscii = 0;
        }
        selected_ = false;
    };
    // setSelStart takes a character position, so the caret is put after the last code point rather
    // than the last byte.
    amount.onKeyUp = [this](int& keyCode, int) {
        if (keyCode != kKeypadDecimal) return;
        box().setText(plat::Replace(box().text(), ",", "."));
        box().setSelStart(static_cast<int>(ui::codePoints(box().text()).size()));
    };

    auto& okButton = add<ui::Button>("Command1");
    okButton.setText("OK");
    okButton.isDefault = true;
    okButton.move(240, 1080, 1680, 420);
    okButton.onClick = [this] { ok(); };

    auto& cancelButton = add<ui::Button>("Command2");
    cancelButton.setText("Cancelar");
    cancelButton.isCancel = true;
    cancelButton.move(2160, 1080, 1680, 420);
    cancelButton.onClick = [this] { cancel(); };
}

void CashAmountForm::onLoad() {
    taken.reset();
    errors_ = 0;
    selected_ = false;
    box().setText("");
    box().setFocus();
}

void CashAmountForm::refuse(const char* text) {
    box().setText(text);
    selected_ = true;
    box().setFocus();
}

void CashAmountForm::ok() {
    // Both separators reach amount_entry as one form: " 12,5 " becomes "12.5".
    const std::string typed = plat::Replace(plat::Trim(box().text()), ",", ".");
    // A null result means the amount is acceptable. NEGATIVE is matched by pointer, and only
    // empties the box; other refusals stay selected in it.
    if (const char* why = amount_entry::refusal(typed)) {
        if (why == amount_entry::NEGATIVE) {
            box().setText("");
            box().setFocus();
        } else {
            refuse(why);
        }
        return;
    }
    const plat::Amount amount = amount_entry::value(typed);
    // A false result means withdrawalChecks has already closed the form or left it open for
    // another amount.
    if (withdrawal_ && !withdrawalChecks(amount)) return;
    close(amount);
}

// False when the form is done with (closed as cancelled) or stays open for another amount.
bool CashAmountForm::withdrawalChecks(plat::Amount amount) {
    const plat::Amount limit = ctx_.SETUP1.amount(S1::CASH_LIMIT);
    // A limit of 0 or less means no limit, and an amount equal to the limit passes. Over it the
    // form closes with nullopt, so the movement writes nothing.
    if (limit > plat::Amount{} && amount > limit) {
        box().setText(cash_text::INCORRETO);
        ctx_.sound.play(std::string(kDataFolder) + "VALOR_NAO_PERMITIDO.WAV");
        countError();
        close(std::nullopt);
        return false;
    }
    // Unlike the limit, this refusal keeps the form open so a smaller amount can be typed.
    if (ctx_.SETUP1.is(S1::CASH_OF_THE_DAY)) {
        // A damaged value (in the problems log) lets nothing out.
        const plat::Amount cash = cashOfTheDay(ctx_.clock.now()).value_or(plat::Amount{});
        if (amount > cash) {
            refuse(cash_text::MAIOR_QUE_O_CAIXA);
            playVoicePrompt(ctx_, "VALOR_NAO_PERMITIDO.WAV");
            countError();
            return false;
        }
    }
    return true;
}

void CashAmountForm::countError() {
    // The limit is drawn on the first error, uniformly from 3 to 5.
    if (errorLimit_ == 0) errorLimit_ = std::uniform_int_distribution<int>(3, 5)(ctx_.random);
    ++errors_;
    // Errors are counted even when warnings are off. With a limit of 4, the fourth error plays
    // "..._4_VEZES.WAV", then the count restarts and a new limit is drawn.
    if (ctx_.SETUP1.integer(S1::ERROR_WARNINGS) > 0 && errors_ >= errorLimit_) {
        playVoicePrompt(ctx_, "PRESTE_ATENCAO_VOCE_JA_ERROU_" + std::to_string(errorLimit_) + "_VEZES.WAV");
        errors_ = 0;
        errorLimit_ = std::uniform_int_distribution<int>(3, 5)(ctx_.random);
    }
}

void CashAmountForm::cancel() { close(std::nullopt); }

void CashAmountForm::close(std::optional<plat::Amount> amount) {
    // An empty or 0 box closes with the "cancelled" prompt; a nullopt close (Cancelar or a limit
    // refusal) plays nothing here.
    if (amount && *amount <= plat::Amount{}) playVoicePrompt(ctx_, "ATENCAO_OPERACAO_CANCELADA.WAV");
    // `taken` is assigned only after unload() returns, so nothing unload triggers can leave
    // another value there.
    const auto keep = amount;
    unload();
    taken = keep;
}

}  // namespace till
