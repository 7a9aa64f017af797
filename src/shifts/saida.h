#pragma once
// SAIDA ("Diversos"): the menu of the DIVERSOS key. It only leaves the chosen option's code in
// the authorisation flag (2006 operator exit, 2001 switch off, 2003 X reading, 2004 Z reading,
// 2005 cancelled); the sale screen's `executar` carries it out. "&Fechar Aplicação" ends the
// program after a confirmation.
//
// The options Option1(i) are buttons: a click selects one (shown highlighted), Up and Down move
// the selection, OK (Enter) takes it, Cancelar (Esc) cancels.
#include <string>

#include "core/context.h"
#include "ui/form.h"

namespace till {

class SAIDA : public ui::Form {
public:
    explicit SAIDA(Context& ctx);
    void onLoad() override;
    void onKeyDown(int& keyCode, int shift) override;

    static constexpr const char* kExitCaption = "&Saída operador(a): ";  // + the current operator
    // The options by index, with their codes.
    struct Option {
        int index;
        const char* caption;
        int code;
    };
    static constexpr Option kOptions[] = {
        {0, "&DESLIGAR PDV", auth::MenuSwitchOff},
        {2, "EMITIR &X", auth::MenuXReading},
        {3, "EMITIR &Z", auth::MenuZReading},
        {4, kExitCaption, auth::MenuOperatorExit},
    };
    int selected() const { return selected_; }

private:
    void select(int index);
    void moveSelection(int step);
    Context& ctx_;
    int selected_ = 4;
};

}  // namespace till
