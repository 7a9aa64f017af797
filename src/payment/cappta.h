#pragma once
// moduloCappta: the till's thin layer over the card client (platform/card_client.h). Each
// payment, reprint or reversal is one client operation followed by the iteration loop, which
// shows the client's messages, answers its questions through input boxes, and, on an approval,
// keeps what the approval leaves (voucher files, the sale's control numbers, the TEF journal
// line), flushed, before the payment is confirmed to the client.
//
// Its callers are the card payment screen (payment/tipo_cartao.h), the reversal typed on the
// sale screen and the receipt cancellation; the screen reads `approved` and the reversal mark
// afterwards. The administrative password of the reversals and the bound of a client call are
// settings of C:\VARELO\DADOS\TEF.INI (section [TEF], SENHA_ADMINISTRATIVA and
// LIMITE_SEGUNDOS); neither the password nor the authentication key is ever shown or logged.
#include <functional>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "platform/card_client.h"
#include "core/context.h"

namespace till {

class ABERTO;

// The TEF files (print folder of the exchange; dados folder of the program; program folder).
inline constexpr const char* kCustomerVoucherFile = "viacliente.txt";
inline constexpr const char* kStoreVoucherFile = "vialoja.txt";
inline constexpr const char* kTefLogFile = "C:\\VARELO\\teflog.txt";

// The administrative password of the reversals: TEF.INI [TEF] SENHA_ADMINISTRATIVA, "brisol"
// when not set.
std::string adminPassword();

// The control numbers of the sale's card payments (zUltimaCartoesTef.txt), in order.
std::vector<std::string> saleCardControls();

class Cappta {
public:
    Cappta(Context& ctx, ABERTO& sale) : ctx_(ctx), sale_(sale) {}

    // What the module shows goes to the card screen's status label through this (the screen
    // sets it); `refreshScreen` repaints that screen before an answer is sent.
    std::function<void(const std::string&)> statusLabel;
    std::function<void()> refreshScreen;

    bool AUTENTICAR_TEF(const std::string& cnpj, const std::string& tillNumber, const std::string& key);
    bool CONFIGURAR_TEF(bool flag);
    void PAGAR_DEBITO(plat::Amount amount);
    void PAGAR_CREDITO(plat::Amount amount, bool instalments, int count, int type);
    // copies: 1 both, 2 customer, 3 store. True when the client accepted the request.
    bool REIMPRIMIR_TEF(bool lastTransaction, const std::string& controlNumber, int copies);
    void ESTORNAR_TEF(const std::string& controlNumber, const std::string& password);
    void DESFAZER_TEF();
    void ITERAR_TEF();
    void EXIBIR_TEXTO_TEF(const std::string& text);
    void RESPONDER_PERGUNTA_TEF(const std::string& question);
    void ESCOLHER_TRANSACAO_TEF(const std::vector<plat::card::Transaction>& transactions);
    void TRATAR_RECUSA_TEF(const std::string& reason, int code);
    void GRAVAR_COMPROVANTES_TEF(const plat::card::IterationResult& approval);
    void CONFIRMAR_TEF();
    void MOSTRAR_STATUS_TEF(const std::string& text);
    void TOCAR_AUDIO_TEF(const std::string& wavName);
    static std::string MENSAGEM_ERRO_TEF(int code);

    // ---- State (read and set by the card screen and the other callers) -------------------
    bool approved = false;          // the last operation was approved
    bool reversal = false;          // the reversal mark: the last approval was a reversal
    plat::Amount reversedAmount;    // its amount
    std::string reversedControl;    // the control number it reversed
    bool needsConfirmation = false; // a payment waits for its confirmation
    bool fromSaleScreen = false;    // messages go to the sale screen's status line
    bool adminMenu = false;         // the card screen is the administrative menu
    std::string lastControl;        // control number of the last approved transaction
    plat::Amount debitTotal, creditTotal;
    // Set by the caller before a payment: the amount it is for and its instalments ("06", or "").
    plat::Amount amountBox;
    std::string instalments;
    std::string supervisor;         // who authorised the reversal
    int64_t nextCoupon = 0;         // the TEF journal's coupon number

    // The loop asks the client at most this many times for one transaction.
    static constexpr int kMaxIterations = 2000;
    static constexpr int64_t kMessagePauseMs = 500;

private:
    enum class Operation { None, Payment, Reprint, Reversal };
    void startIteration(int code, Operation op);
    // A transaction that cannot go on (no answer, a broken answer): the code's text, nothing
    // approved, a payment waiting for confirmation undone.
    void abandon(int code);
    void writeJournalLine(const std::string& control, const std::string& type, const std::string& brand,
                          const std::string& instalmentPart, plat::Amount amount, bool isReversal);

    Context& ctx_;
    ABERTO& sale_;
    Operation op_ = Operation::None;
    bool promptCard_ = false, promptRemove_ = false, promptPassword_ = false;
};

}  // namespace till
