/*
 * Runs the item discount dialog. ask stores the sale screen and item total, picks the initial
 * kind, and blocks in showModal until enter or the Esc branch hides the form. taken_ is the only
 * result: ask resets it, only an accepted entry or Esc sets it, and ask reads it after showModal
 * returns. A dialog closed without an accepted value therefore answers 0. percent_ follows the
 * option clicked last.
 */
#include "sale/descp.h"

#include "core/setup_index.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

using plat::Amount;

descp::descp(Context& ctx) : ui::Form(ctx.ui, "descp"), ctx_(ctx) {
    setCaption(descp_text::CAPTION);
    controlBox = false;
    fixedBorder = true;
    move(2000, 3500, 4800, 2400);

    auto& label = add<ui::Label>("Label2");
    label.setFontSize(14);
    label.setFontBold(true);
    label.setAlignment(ui::Align::Right);
    label.move(240, 120, 4200, 390);

    auto& box = add<ui::TextBox>("Text1");
    box.setFontSize(14);
    box.setFontBold(true);
    box.setAlignment(ui::Align::Right);
    box.move(240, 600, 4200, 450);
    box.onKeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::vk::Return) {
            keyCode = 0;
            enter();
        } else if (keyCode == ui::vk::Escape) {
            keyCode = 0;
            // Esc stores zero rather than leaving taken_ empty; ask answers 0 either way.
            taken_ = Amount{};
            hide();
        }
    };

    const char* captions[] = {"em &Percentual", "em &Valor"};
    for (int i = 0; i < 2; ++i) {
        auto& option = add<ui::Button>("Option1", i);
        option.setText(captions[i]);
        option.setTabStop(false);
        option.move(240 + i * 2160, 1320, 2040, 420);
        // Index 0 is the percent option. Focus goes back to the box so typing can continue.
        option.onClick = [this, i] {
            choose(i == 0);
            entry().setFocus();
        };
    }
}

ItemDiscountAnswer descp::ask(ABERTO& sale, Amount value) {
    sale_ = &sale;
    value_ = value;
    taken_.reset();
    move(sale.left() + 2000, sale.top() + 3500);
    choose(ctx_.SETUP1.is(S1::DISCOUNT_IN_PERCENT, "P"));
    label("Label2").setText(plat::Format(value, "0.00"));
    entry().setText("");
    entry().setFocus();
    showModal();
    // The "%" marker follows the kind shown last, even when the answer is 0 after Esc.
    return {taken_.value_or(Amount{}), percent_ ? "%" : ""};
}

void descp::choose(bool percent) {
    percent_ = percent;
    for (int i = 0; i < 2; ++i)
        button("Option1", i).setBackColor((i == 0) == percent ? ui::colors::Yellow : ui::colors::ButtonFace);
}

void descp::refuse(const std::string& message) {
    ctx_.ui.msgBox(message, descp_text::TITLE, ui::Buttons::OK, ui::Icon::Exclamation);
    entry().setText("");
    entry().setFocus();
}

void descp::enter() {
    const auto typed = Amount::parse(plat::Trim(plat::Replace(entry().text(), ",", ".")));
    if (!typed || *typed < Amount{}) return refuse(descp_text::NOT_AN_AMOUNT);
    // One hundredth in raw units (kScale / 100), the margin that keeps a value discount strictly
    // below the item total.
    const Amount hundredth = Amount::fromRaw(Amount::kScale / 100);
    // Both limits are checked on the amount rounded to two decimals, and that rounded amount is
    // what is kept.
    const Amount d = typed->rounded(2);
    if (percent_ && d > *Amount::parse("99.99")) return refuse(descp_text::PERCENT_LIMIT);
    // Example: an item total of 10.00 allows at most 9.99. Typing 10 is refused with the message
    // ending "9.99, CONFIRA.".
    if (!percent_ && d > value_ - hundredth)
        return refuse(std::string(descp_text::VALUE_LIMIT) + plat::Format(value_ - hundredth, "0.00") + ", CONFIRA.");
    // Reached only for an accepted value; the hide below ends showModal in ask.
    taken_ = d;
    if (sale_) sale_->showStatus(status_text::PODE_CONTINUAR);
    playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
    hide();
}

ItemDiscountAnswer askItemDiscount(Context& ctx, ABERTO& sale, Amount itemTotal) {
    return ctx.form<descp>().ask(sale, itemTotal);
}

}  // namespace till
