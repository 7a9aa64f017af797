#pragma once
// What the status line of the sale screen (Label1(0)) shows, as the procedures that branch on it
// know it: a kind set where the text is shown (ABERTO::showStatus), never read back from the
// label.
#include <string>

namespace till {

enum class StatusShown {
    Other,
    Free,                   // "CAIXA LIVRE"
    CardWarning,            // "AVISANDO QUE É CARTÃO", left by a closing paid by card
    ControlNumberPrompt,    // "Digite o número de controle (Enter)"
    DiscountValuePrompt,    // holds "DIGITE O DESCONTO"
    DiscountPercentPrompt,  // holds "DIGITE PERC. DESCONTO"
    ChoosePayment,          // holds "ESCOLHA FORMA DE PAGAMENTO"
};

// Kind of a status text.
StatusShown statusKindOf(const std::string& text);

namespace status_text {
inline constexpr const char* AVISANDO_CARTAO = "AVISANDO QUE É CARTÃO";
}  // namespace status_text

}  // namespace till
