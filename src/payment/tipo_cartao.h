#pragma once
// Form_TipoCartao: the card payment screen ("Pagamento Via TEF"). Opened by VAI_VER_TEF from a
// payment grid for the amount of the card row (payment mode), or by Insert with no sale open as
// the TEF administrative menu ("Menu ADM TEF": reprints and reversals). The operator chooses in
// the amount box Text1: F2 debit, F3 credit, F4 / F5 credit in instalments (store / card
// administrator, count typed in the number frame Frame4), F7-F9 reprints, F10 reversal after a
// supervisor (frame Frame7), F11 the amount box, F12 back. After each operation VerificarStatus
// reads the outcome from the card module (payment/cappta.h), keeps the sale's card totals and
// lists what was done in List1; Back writes the approved amount into the grid's card row.
#include <functional>
#include <optional>
#include <string>

#include "payment/cappta.h"
#include "platform/amount.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

class ABERTO;

// The card kinds the sale keeps (PaymentState::cardKind): instalments are credit.
inline constexpr const char* kCreditKind = "CRÉDITO";
inline constexpr const char* kDebitKind = "DÉBITO";

namespace card_text {
inline constexpr const char* CAPTION = "Pagamento Via TEF";
inline constexpr const char* MENU_ADM = "Menu ADM TEF";
inline constexpr const char* ACIONANDO = "ACIONANDO CARTÃO, AGUARDE...";
inline constexpr const char* INICIANDO = "Iniciando TEF...";
inline constexpr const char* PAGAMENTO_CARTAO = "Pagamento Cartão";
inline constexpr const char* INDISPONIVEL = "Serviço TEF indisponível.";
inline constexpr const char* ULTRAPASSADO = "Valor ultrapassado.";
inline constexpr const char* VALOR_INVALIDO = "Valor inválido.";
inline constexpr const char* PARCELAS_INVALIDAS = "Número de parcelas inválida!";
inline constexpr const char* CUPOM_ABERTO = "Operação não pode ser realizada com cupom aberto!";
inline constexpr const char* DIGITE_PARCELAS = "Digite o número de parcelas e tecle(enter)";
inline constexpr const char* DIGITE_CONTROLE = "Digite o número do controle e tecle(enter)";
inline constexpr const char* CONTROLE_VAZIO = "Digite o número do controle.";
inline constexpr const char* VALOR_PAGO = "Valor pago:  ";
inline constexpr const char* VALOR_ESTORNO = "Valor EST.:  ";
inline constexpr const char* CONEXAO = "verifique sua conexão";
inline constexpr const char* OUTRO_PAGAMENTO = "Detectamos que outro pagamento estava em executação";
inline constexpr const char* ERRADO = "Errado!";
inline constexpr const char* JA_APROVADO = "CARTÃO JÁ APROVADO NESTA VENDA: ";
}  // namespace card_text

class Form_TipoCartao : public ui::Form {
public:
    explicit Form_TipoCartao(Context& ctx);
    void onLoad() override;
    void onActivate() override;

    // Shows the screen modally for `amount` (payment mode), `alreadyPaid` of it approved before
    // a restart; or as the administrative menu.
    void openForPayment(plat::Amount amount, plat::Amount alreadyPaid = {});
    void openAdministrative();

    void VerificarStatus();
    void ParceladoLoja();
    void ParceladoADM();
    void SenhaSupervisor2(const std::string& operation, const std::string& sound);
    void sai2();
    // Back (F12).
    void Back();

    Cappta cappta;
    bool administrative = false;   // opened as "Menu ADM TEF"
    bool operationRunning = false;
    const char* chargingKind_ = "";  // of the payment in progress
    plat::Amount amountToPay;
    plat::Amount paidHere;         // approved since the screen was opened
    // Card payments of the open sale found again after a restart, not yet given to a card row.
    plat::Amount restoredPaid;

private:
    enum class NumberFor { None, StoreInstalments, AdminInstalments, Reversal, ReprintBoth, ReprintCustomer, ReprintStore };
    void buildControls();
    void layout();
    void amountKeyUp(int& keyCode, int shift);
    void numberKeyDown(int& keyCode, int shift);
    void supervisorKeyDown(int& keyCode, int shift);
    // The amount of the box when it may be charged; otherwise a message and nullopt.
    std::optional<plat::Amount> amountToCharge();
    // Debit, or credit in one instalment, of the amount box.
    void payInOne(bool debit);
    // Runs a payment of `amount` on the client (Back disabled meanwhile), then VerificarStatus.
    // `kind`: kCreditKind or kDebitKind, kept as the sale's card kind once approved.
    void runPayment(plat::Amount amount, const std::string& instalments, const char* kind,
                    const std::function<void()>& pay);
    void askInstalments(NumberFor which);
    void instalments(bool store);
    void askReprint(NumberFor which);
    void reprint(bool last);
    void reverse(const std::string& control);
    void numberFrame(const std::string& prompt, bool lastButton);
    void closeNumberFrame();
    void status(const std::string& text);
    // Focuses the amount box with its text selected (the next character typed replaces it).
    void selectAmount();
    int cardRow() const;
    ui::Grid& gridInUse() const;

    Context& ctx_;
    ABERTO& sale_;
    NumberFor numberFor_ = NumberFor::None;
    bool startPending_ = false;  // the activation that authenticates has not run yet
    bool lit_ = false;           // the blinking reason of the supervisor frame
    bool amountSelected_ = false;
    int frameKey_ = 0;  // a key of a frame whose release the amount box must not take
};

}  // namespace till
