#pragma once
// The input interpreter of the sale screen: the three keyboard events of the input box Text1(0).
// What is typed there, and which key ends it, is the till's command language:
//
//   KeyPress  filters characters (a comma becomes a point, "+" is refused during a sale, the
//             alternative keyboard's letters and keypad keys);
//   KeyDown   takes Enter, Esc and typed entries: the locks, the special words ("C", "CAD",
//             "CAL"), "+" customer codes, "-" quote numbers, the total discount typed after
//             its prompt, the cash received, and item codes (PROCURAR);
//   KeyUp     takes the function keys: the key is looked up in the key table (TECLADO.TXT) and
//             its action name runs through the dispatch table (`actions()`).
//
// The interpreter keeps no state of its own beyond the flags of the sale screen (ABERTO) and
// ABERTO::input; an InputInterpreter is made for each event. Procedures of other parts of the
// till that it calls and that are not there yet are hooks of ABERTO::calls: an empty one is
// skipped.
#include <optional>
#include <string>
#include <vector>

#include "shifts/notices.h"
#include "core/context.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "ui/control.h"

namespace till {

class ABERTO;
namespace journal {
struct CashMovement;
}

// Texts the interpreter shows or recognises.
namespace input_text {
inline constexpr const char* NUMERO_DE_CONTROLE = "Digite o número de controle (Enter)";
inline constexpr const char* IMPRIMINDO = "Imprimindo...";
inline constexpr const char* DIGITE_O_CPF = "DIGITE O CPF OU CNPJ";
inline constexpr const char* CLIENTE_MAIS = "CLIENTE MAIS";
inline constexpr const char* USE_AS_SETAS = "USE AS SETAS";
inline constexpr const char* FUNCIONARIO_NAO_IDENTIFICADO = "FUNCIONÁRIO NÃO IDENTIFICADO";
inline constexpr const char* ESCOLHA_FORMA = "ESCOLHA FORMA DE PAGAMENTO";
inline constexpr const char* SEM_IMPRESSORA = "SEM IMPRESSORA (ENTER)";
inline constexpr const char* DIGITE_PERC_DESCONTO = "DIGITE PERC. DESCONTO";
inline constexpr const char* DIGITE_O_DESCONTO = "DIGITE O DESCONTO";
inline constexpr const char* NAO_CADASTRADO = "NÃO CADASTRADO";
inline constexpr const char* BEM_VINDO = "Bem vindo ";
inline constexpr const char* ORCAMENTO_SO_CONECTADO = "ORÇAMENTO SÓ CONECTADO...";
inline constexpr const char* COD_ERRADO = "CÓD.ERRADO ";
inline constexpr const char* TROCO = "TROCO";
inline constexpr const char* SEM_PRECO = "SEM PREÇO";
inline constexpr const char* V_INCORRETO = "V.INCORRETO";
inline constexpr const char* DESCONTO_NO_TOTAL = "DESCONTO NO TOTAL";
inline constexpr const char* CHAMANDO_A_GERENCIA = "CHAMANDO A GERÊNCIA";
inline constexpr const char* CUPOM_ABERTO = "ATENÇÃO, O CUPOM ESTÁ ABERTO.";
inline constexpr const char* SO_POSSO_CANCELAR = "SÓ POSSO CANCELAR UM CUPOM QUANDO ESTIVER FECHADO...";
inline constexpr const char* SUPRIMENTO = "SUPRIMENTO";
inline constexpr const char* SANGRIA = "SANGRIA";
inline constexpr const char* DADOS_DO_CLIENTE = "DIGITE OS DADOS DO CLIENTE";
inline constexpr const char* CONSULTA_PRECO = "CONSULTA PREÇO";
inline constexpr const char* CONSULTA_CUPOM = "CONSULTA CUPOM";
inline constexpr const char* COLOQUE_NA_BALANCA = "COLOQUE O PRODUTO NA BALANÇA";
inline constexpr const char* AGORA_O_CODIGO = "AGORA O CÓDIGO DO PRODUTO";
inline constexpr const char* PAGAMENTO_EM_DINHEIRO = "PAGAMENTO EM DINHEIRO";
inline constexpr const char* RECEBIDO = "RECEBIDO ";
inline constexpr const char* CUPOM_JA_CANCELADO = "CUPOM JÁ FOI CANCELADO";
inline constexpr const char* CANCELAR_CUPOM = "CANCELAR CUPOM";
inline constexpr const char* CANC_CUPOM = "CANC.CUPOM";
inline constexpr const char* ABRIR_GAVETA = "ABRIR GAVETA";
inline constexpr const char* AGUARDE = "AGUARDE...";
inline constexpr const char* USE_AS_SETAS_ENTER_ESC = "USE AS SETAS, ENTER OU ESC";
}  // namespace input_text

// Values of PAGAMENTO_EM while the box takes the cash received or a receipt cancellation.
namespace payment_mode {
inline constexpr const char* DINHEIRO = "DINHEIRO";
inline constexpr const char* CANCELAR_CUPOM = "CANCELAR CUPOM";
}  // namespace payment_mode

// The action name of the key that prepares the hidden series-99 toggle (SETUP2[51] "S"): after
// a key bound to it, each key released with no sale open switches the training series on or off.
inline constexpr const char* kSeriesToggleAction = "SERIE 99";
// The receipt log of a month, listed by the receipt look-up "C": log_MM_yyyy.txt.
std::string receiptLogOfMonth(const plat::DateTime& day);
// The customer base searched by "+" entries.
inline constexpr const char* kCustomerBase = "C:\\VARELO\\dados\\basecliente.txt";
// The quote entry ("-" + number) is not offered while this file exists.
inline constexpr const char* kPafMarker = "c:\\paf.txt";

// Virtual-key codes the interpreter knows beyond ui::vk.
namespace input_key {
inline constexpr int Numpad2 = 98, Numpad3 = 99, Numpad4 = 100, Numpad6 = 102, Numpad8 = 104;
// The keypad decimal key, and the code it is looked up under in the key table (the Brazilian
// keyboard's keypad point).
inline constexpr int KeypadDecimal = 110, KeypadDecimalInTable = 194;
inline constexpr int F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F8 = 119, F9 = 120, F10 = 121, F11 = 122;
}  // namespace input_key

// Alternative keyboard (SETUP2[54] "S"), KeyDown: "F" is F5, F9 is F4, space is Page Down, the
// keypad decimal key is F9 and keypad 3 is F11; keypad 4, 6, 2, 8, 3 and the decimal key are
// marked in `keypadMark` for the KeyPress that follows. Returns the key code to go on with.
int alternativeKeyDown(int keyCode, int& keypadMark);
// Alternative keyboard, KeyPress after a marked keypad key: keypad 4 types "*", keypad 6 "+",
// the others type nothing. Returns the character code to go on with.
int alternativeKeyPress(int keyAscii, int keypadMark);
// Alternative keyboard, KeyUp. F6 becoming Insert sets `paymentShortcut`.
int alternativeKeyUp(int keyCode, bool& paymentShortcut);
// The action of a key in the key table: rows are scanned in order, stopping at the first row
// whose code is 0 (a blank or unreadable line); "" when no row has the key.
std::string actionOfKey(const std::vector<KeyBinding>& keyTable, int keyCode);

// A supervisor authorisation asked by an action (AUTHORISE).
struct Authorisation {
    std::string title;                        // the action text the supervisor form shows
    std::optional<notices::Notice> notice{};  // raised for the back office meanwhile
    std::string prompt{};                     // voice prompt after the sound; "" for none
    bool cancelledPrompt = false;             // refused: ATENCAO_OPERACAO_CANCELADA.WAV too
    SetupKey sound = S1::ERROR_SOUND;         // the configured sound played first
    bool stopsReplay = false;                 // Timer1 is stopped during the dialog too
};

// When a row of the dispatch table applies, by CUPOM_STATUS.
enum class When {
    Any,
    SaleOpen,         // 1
    NoSale,           // 0
    NotBlocked,       // 0 or 1
    NoSaleOrBlocked,  // 0 or 2
};

class InputInterpreter {
public:
    InputInterpreter(Context& ctx, ABERTO& screen);

    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);

    // The price check from the sale screen (form PESQUISA); a code it leaves in ULTIMO_PRODUTO
    // comes back into the input box.
    void VAI_PESQUISAR();
    // Asks a supervisor; false when refused (the status line and the box are then emptied).
    bool AUTHORISE(const Authorisation& a);

    // A row of the dispatch table: the first row whose action name equals NOME_DA_ACAO and
    // whose conditions hold runs.
    struct Action {
        const char* name;
        When when;
        bool (InputInterpreter::*also)() const;  // a further condition, or nullptr
        void (InputInterpreter::*run)();         // nullptr: the key does nothing
    };
    static const std::vector<Action>& actions();
    // Runs the action named NOME_DA_ACAO as the dispatch table says; true when a row applied.
    bool dispatch();

private:
    // ---- Helpers
    ui::TextBox& box() const;
    std::string statusLine() const;
    bool saleOpen() const;
    bool noSale() const;
    bool blocked() const;
    bool holds(When when) const;
    bool alternativeKeyboard() const;
    bool locked(int keyCode);  // ENTRADA_TRAVADA: the key is refused
    void emptyBox();
    void selectBox();
    void timersForDialog();    // Timer3 on, Timer5 off
    void timersAfterDialog();  // Timer3 and Timer5 on
    void blockedMessage();

    // ---- KeyDown steps (input_entries.cpp)
    bool cardControlNumber();
    bool specialWords();
    void receiptLookUp();
    void CAL();
    void escapeFirst();
    bool employeePurchase(int keyCode);
    bool lockedAfterSale(int keyCode);
    void escape();
    bool totalDiscountPrompted() const;
    void totalDiscountEntry();
    bool repeatLastItem();  // false when the key ends there
    void itemEntry();
    void customerIdentification(const std::string& text);
    void quoteRetrieval(const std::string& text);

    // ---- KeyUp (input_interpreter.cpp) and the dispatch table (input_actions.cpp)
    void seriesToggle();
    void afterAction();
    bool employeeSale() const;
    bool drawerTimerIdle() const;
    bool scaleKey() const;
    bool totalLineEmpty() const;
    void otherPayments();
    void cashKey();
    bool bagQuestion();
    void cashPayment();
    void totalDiscountKey();
    void itemDiscountKey();
    void callManager();
    void cancelItem();
    void drawerKey();
    void openDrawer(const journal::CashMovement& movement);
    void emergencyDrawer();
    void cancellationRefused();
    void cancelLastReceipt();
    void takeCancelledCashOff();
    void supplyKey();
    void withdrawalKey();
    void customerKey();
    void priceCheckKey();
    void productList();
    void helpKey();
    void menuKey();
    void discountPresetKey();
    void scaleReading();
    void reloadSetupKey();

    Context& ctx_;
    ABERTO& s_;
};

// Selects the text of the sale screen's input box: the next character typed replaces it.
void selectInputText(ABERTO& screen);

}  // namespace till
