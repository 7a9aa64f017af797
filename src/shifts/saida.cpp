/*
 * The DIVERSOS menu. It builds one button per entry of `kOptions`, keeps the chosen index in
 * `selected_` and highlights it. OK copies that option's code into the authorisation flag,
 * Cancelar writes the cancelled code, and both unload the form. Up and Down are caught by the form
 * through key preview and move the selection around the visible options.
 */
#include "shifts/saida.h"

#include <iterator>

#include "core/setup_index.h"
#include "ui/keys.h"

namespace till {

SAIDA::SAIDA(Context& ctx) : ui::Form(ctx.ui, "SAIDA"), ctx_(ctx) {
    setCaption("Diversos");
    controlBox = false;
    fixedBorder = true;
    keyPreview = true;
    move(3600, 2400, 4800, 3600);

    int top = 240;
    // The indices are 0, 2, 3 and 4, with no option 1; the buttons stack 480 apart from 240 down.
    for (const auto& o : kOptions) {
        auto& option = add<ui::Button>("Option1", o.index);
        option.setText(o.caption);
        option.setTabStop(false);
        option.setAlignment(ui::Align::Left);
        option.move(240, top, 4200, 390);
        option.onClick = [this, index = o.index] { select(index); };
        top += 480;
    }

    auto& ok = add<ui::Button>("Command1");
    ok.setText("OK");
    ok.isDefault = true;
    ok.move(240, 2280, 1320, 420);
    ok.onClick = [this] {
        // When no option matches `selected_`, the flag keeps whatever it held before.
        for (const auto& o : kOptions)
            if (o.index == selected_) ctx_.authorisationFlag = o.code;
        unload();
    };

    auto& cancel = add<ui::Button>("Command2");
    cancel.setText("Cancelar");
    cancel.isCancel = true;
    cancel.move(1740, 2280, 1320, 420);
    cancel.onClick = [this] {
        ctx_.authorisationFlag = auth::MenuCancelled;
        unload();
    };

    auto& quit = add<ui::Button>("Command3");
    quit.setText("&Fechar Aplicação");
    quit.move(240, 2880, 4200, 420);
    quit.onClick = [this] {
        // "Não" is the default answer, so a stray Enter does not close the program.
        if (ctx_.ui.msgBox("Tem certeza que deseja fechar o aplicatido do PDV?", "PdvN4", ui::Buttons::YesNo,
                           ui::Icon::Question, ui::DefaultButton::Second) == ui::Answer::Yes)
            ctx_.ui.end();
    };
}

void SAIDA::onLoad() {
    // The exit caption is rebuilt on every load with the current sale-screen operator.
    button("Option1", 4).setText(std::string(kExitCaption) + ctx_.saleScreenOperator);
    // The X option is hidden when X printouts are off, and `moveSelection` then skips it.
    button("Option1", 2).setVisible(!ctx_.SETUP1.is(S1::NO_X_PRINTOUT));
    // Each showing starts on the operator-exit option with the focus on OK.
    select(4);
    button("Command1").setFocus();
}

void SAIDA::select(int index) {
    selected_ = index;
    for (const auto& o : kOptions) {
        auto& option = button("Option1", o.index);
        option.setBackColor(o.index == index ? ui::colors::Yellow : ui::colors::ButtonFace);
    }
}

// Finds the selected option's place in `kOptions` and steps around the array with wrap-around,
// taking the first visible button. From index 0, Up gives ((0 − 1) % 4 + 4) % 4 = 3, which is
// index 4. With X hidden, Down from index 0 skips index 2 and lands on index 3. When nothing is
// visible the selection stays.
void SAIDA::moveSelection(int step) {
    const int n = static_cast<int>(std::size(kOptions));
    int at = 0;
    while (at < n && kOptions[at].index != selected_) ++at;
    for (int k = 1; k <= n; ++k) {
        const auto& o = kOptions[((at + step * k) % n + n) % n];
        if (button("Option1", o.index).visible()) {
            select(o.index);
            return;
        }
    }
}

void SAIDA::onKeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vk::Up || keyCode == ui::vk::Down) {
        moveSelection(keyCode == ui::vk::Up ? -1 : 1);
        // The key is zeroed so the focused button does not also act on the arrow.
        keyCode = 0;
    }
}

}  // namespace till
