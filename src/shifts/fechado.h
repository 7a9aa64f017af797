#pragma once
// The closed-till screen: the first window of the program and the state of a till nobody has
// opened. Its load finishes the start-up; from it an operator opens the till.
#include "core/context.h"
#include "ui/form.h"

namespace till {

class FECHADO : public ui::Form {
public:
    explicit FECHADO(Context& ctx);
    void onLoad() override;
    void onActivate() override;
    void onUnload(int& cancel) override;

    // The opening sequence: supervisor (when required), operator, then the sale screen.
    void acionar_senha();
    // Notices of this screen for the back office (shifts/notices.h).
    void MENSAGENS();
    void APAGAR_MENSAGEM();

private:
    void Text1_KeyDown(int& keyCode, int shift);
    void playVoice(const std::string& file);
    Context& ctx_;
};

}  // namespace till
