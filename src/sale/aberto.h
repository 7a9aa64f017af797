#pragma once
// The sale screen (form ABERTO): the till while it is open for selling. The closed-till screen
// shows it once an operator has opened the till; it stays up until the till is closed or the
// program ends. Everything the operator does while selling goes through its input box Text1(0).
//
// Its load and activation check the start of the day (a Z already issued today blocks selling,
// a new day asks for date and time), create the payment forms, read the key map and continue a
// sale left unfinished by a restart (the recovery copy TEMP.TXT). The sale itself is the member
// openSale (sale/open_sale.h); the screen's own state lives here as members.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "sale/payment_state.h"
#include "sale/input_state.h"
#include "sale/item_registration.h"
#include "sale/open_sale.h"
#include "sale/print_queue.h"
#include "sale/procurar.h"
#include "sale/status_line.h"
#include "sale/product_base.h"
#include "core/context.h"
#include "startup/key_map.h"
#include "startup/setup_loader.h"
#include "ui/form.h"

namespace fiscal {
struct NfceBuild;
}

namespace till {

// Values of CUPOM_STATUS.
namespace cupom {
inline constexpr int LIVRE = 0;      // no sale open
inline constexpr int ABERTO = 1;     // a sale (receipt) is open
inline constexpr int BLOQUEADO = 2;  // no selling for the rest of the run (Z issued or pending)
}  // namespace cupom

// Status texts of the screen's own lifecycle.
namespace status_text {
inline constexpr const char* CAIXA_LIVRE = "CAIXA LIVRE";
inline constexpr const char* CAIXA_BLOQUEADO = "CAIXA BLOQUEADO (ESC)";
inline constexpr const char* Z_EMITIDO = "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ";
inline constexpr const char* EMITIR_Z = "EMITIR REDUÇÃO ´Z´";
inline constexpr const char* AGUARDE = "AGUARDE...";
inline constexpr const char* CRIANDO_FORMAS = "CRIANDO FORMAS DE PAGAMENTO";
inline constexpr const char* CONTINUE_A_VENDA = "CONTINUE A VENDA ANTERIOR";
inline constexpr const char* PODE_CONTINUAR = "PODE CONTINUAR";
inline constexpr const char* REFAZENDO = "REFAZENDO A VENDA";
inline constexpr const char* ENVIANDO = "Enviando movimento aguarde.";
inline constexpr const char* PRECISA_REINICIAR = "PRECISA REINICIAR O PDV.";
inline constexpr const char* REGIME_TRIBUTARIO =
    "Precisa ir na configuração geral e escolher o regime tributário do cliente, 1, 2 ou 3";
}  // namespace status_text

// Procedures of other parts of the till that the sale screen calls at its load, activation and
// timers. Each is set by the part that provides it, in its one attachXxx function; one left
// empty is skipped when called, and named in the problems log when the screen is wired.
struct SaleScreenCalls {
    std::function<void()> ABRE_GAVETA_LPT1;         // drawer, NFC-e mode
    std::function<void()> ABRE_GAVETA_NAO_FISCAL;   // drawer, non-fiscal mode
    std::function<void()> CHECA_STATUS_DA_GAVETA;   // drawer watch
    std::function<void()> X_LPT1;                   // X reading, NFC-e mode
    std::function<void()> X_NAO_FISCAL;             // X reading, non-fiscal mode
    std::function<void()> STATUS_DO_SERVICO;        // service label and cash limit
    std::function<void()> ATUALIZA_VENDAS;          // journal transfer to the server
    std::function<void()> VENDER;                   // one item of the item print queue
    std::function<void()> CupomSorteio;             // raffle voucher after a sale
    std::function<void()> reimpressao;              // reprint of the last NFC-e
    // Called by the input interpreter (sale/input_interpreter.h).
    std::function<void()> PROCURA_ORCAMENTO;            // loads the quote "-" + number as items
    std::function<void()> FECHAR_CUPOM_EM_DINHEIRO;     // cash closing with the amount in the box
    std::function<void()> PAGAMENTOS;                   // opens the payment grid
    std::function<void()> DESCONTAR_A_CADA_5_PRODUTOS;  // the bag discount
    std::function<void()> VAI_VER_DESCONTO;             // prepares the box for a total discount
    std::function<void()> VAI_EXCLUIR_PRODUTO;          // item removal or item discount (NOME_DA_ACAO)
    std::function<bool()> EXECUTA_EXCLUSAO_DO_CUPOM;    // cancels the last receipt: true when done
    std::function<void()> IMPRIMIR_FICHA_PDV;           // the customer registration form
    std::function<void()> balanca;                      // reads the scale
    std::function<void()> BALANCA_DIRETO;               // the scale key: direct weighing
    std::function<void()> executar;                     // carries out the exit menu's choice
    std::function<void()> DADOSCLI;                     // the customer data dialog, modal
    std::function<void()> Form_TipoCartao;              // the card-type screen, modal
    std::function<void()> supri;                        // supply dialog, voucher and journal record
    std::function<void()> sangria;                      // withdrawal dialog, voucher and journal record
    // The card client reverses the payment of a control number typed on the sale screen:
    // true when it then asks for the vouchers, which printCardVouchers prints.
    std::function<bool(const std::string&)> controlNumber;
    std::function<void()> printCardVouchers;

    // Called by item registration (sale/item_registration.h).
    std::function<void()> ABRE_CUPOM_LPT1;              // receipt opening, NFC-e mode
    std::function<void()> ABRE_CUPOM_SO_NAO_FISCAL;     // receipt opening, non-fiscal mode
    std::function<void()> ABRECUPOM;                    // sale opening; empty: only its journal
                                                        // part (ItemRegistration::openSaleJournal)
    std::function<void()> PROCURAR_ETIQUETA_DE_BALANCA; // registration of a scale label in the box
    std::function<ItemDiscountAnswer(plat::Amount itemTotal)> descp;  // the item discount dialog

    // Called by the payment grids (payment/pagamentos.h).
    std::function<void(const PaymentHandOver&)> VAIPAGAR;       // closing after the fixed grid
    std::function<void(const PaymentHandOver&)> VAIPAGAR_NOVO;  // closing after the modality grid
    std::function<void()> VAI_VER_TEF;      // card payment of the active grid row (card screen)
    std::function<void()> ABREGAVETALOGO;   // opens the cash drawer at once
    // Called by the closings (payment/closing.h) in NFC-e mode: the builder of the note of the
    // store's tax regime (SETUP0[64] 1: nfce_crt_1; 2 or 3: NFCE_crt_3) and the printed end.
    std::function<void()> nfce_crt_1;
    std::function<void()> NFCE_crt_3;
    // The emission cycle the builders end with: sends the request built (or, when the build was
    // refused, takes the not-authorised way) and prints the DANFE (fiscal/nfce_request.h).
    std::function<void(fiscal::NfceBuild&)> nfceEmission;
    std::function<void()> TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1;
    // Called by the X and Z readings (shifts/readings.h): the resend of contingency notes and
    // the number-adjusting pass.
    std::function<void()> NFCE_ENVIAR_CONTINGENCIA;
    std::function<void()> INUTILIZAR_NOTAS_NAO_ENVIADAS;
    // At activation and after each sale: the status line's warning of contingency notes waiting
    // more than 20 hours.
    std::function<void()> contingencyAgeWarning;

    // Runs a procedure when it is set.
    static void run(const std::function<void()>& procedure) {
        if (procedure) procedure();
    }

    // Each member by name, bound or not (sale_screen_calls.cpp: a new member gets a line there).
    void forEach(const std::function<void(const char* name, bool bound)>& visit) const;
    std::vector<std::string> unbound() const;
    // One line in the problems log for each member still unbound once the screen is wired.
    void reportUnbound() const;
};

class ABERTO : public ui::Form {
public:
    explicit ABERTO(Context& ctx);
    void onLoad() override;
    void onActivate() override;
    void onUnload(int& cancel) override;

    // The start-of-day check of the activation runs in one of two modes: A with NFC-e
    // (SETUP2[26] begins with "S"), B with non-fiscal receipts on a printer (SETUP2[26] "N" and
    // SETUP2[45] set); in neither when SETUP2[17] is "S".
    enum class DayCheckMode { None, A, B };
    DayCheckMode dayCheckMode() const;

    // Procedures of the screen.
    void ativar_aberto();
    // Puts LETREIRO into the status line; with no sale open and LETREIRO empty, "CAIXA LIVRE".
    void AVISO_DA_TELA();
    // LETREIRO := text, then shown.
    void setLetreiro(const std::string& text);
    // Full reset of the sale state (after a forced printing).
    void APAGAR_VARIAVEIS();
    // Reset after a sale has been paid.
    void ESVAZIAR_VARIAVEIS();
    // Counts one operator error; every `errorThreshold` errors a spoken warning (SETUP1[81] > 0).
    void CONTADOR_DE_ERROS();
    // Draws a new error threshold from 3 to 5.
    void sorteia();
    // Waits ESPERA seconds without processing events (timers do not fire meanwhile).
    void Tempo();
    void Tempo(double seconds);
    // Moves and resizes the controls for the 1024x768 layout (SETUP2[6] = 2).
    void AjustarResolucao();
    // The sale screen's setup refresh and link check (startup/setup_loader.h, server_link.h).
    void ATUALIZA_SETUP();
    void VERIFICA_CONEXAO();
    // The blocked message: "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ" and its voice prompt (with a Z
    // pending, "EMITIR REDUÇÃO ´Z´"); CUPOM_STATUS stays 2.
    void mensagemDeBloqueio();
    // The status line shows a text directly (LETREIRO unchanged).
    void showStatus(const std::string& text);
    // What the status line shows (the branches that depend on it read this, not the label).
    StatusShown statusShown() const { return statusShown_; }
    // The total line: "TOTAL: " + PREFIXO_VALOR + the sale total formatted "0.00".
    void showTotal();

    // Events of the input box Text1(0). KeyDown, KeyPress and KeyUp are the input interpreter's
    // (sale/input_interpreter.h); GotFocus continues a sale left in the recovery copy.
    void Text1_KeyDown(int& keyCode, int shift);
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyUp(int& keyCode, int shift);
    void Text1_GotFocus();

    // Timers.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void TIMER_GAVETA_Timer();
    // The diagnostic list List8 refilled with the state variables.
    void List8_MouseMove();

    // ---- State of the sale screen (read and written by the other sale procedures) -------------
    int CUPOM_STATUS = cupom::LIVRE;
    std::string LETREIRO;
    std::string NOME_DA_ACAO;
    std::string NOME_DA_ACAO_ANTERIOR;
    std::string PAGAMENTO_EM;         // "", "DINHEIRO", "CANCELAR CUPOM"
    std::string tipo_de_pagamento;    // "DINHEIRO" or ""
    std::string ULTIMO_PRODUTO;
    plat::Amount O_VALOR_RECEBIDO;
    std::string O_TROCO;
    int VAI_LER_A_PRIMEIRA_VEZ = 0;   // 1 once the recovery copy was read (or there was none)
    std::string PREFIXO_VALOR;        // SETUP1[11] + " "
    std::string FORMAS_CRIADAS;       // "1" once the payment forms exist
    bool TRAVADO_APOS_VENDA = false;
    bool ENTRADA_TRAVADA = false;
    // Set when the start-of-day check finds the last day on file not reduced (see ativar_aberto).
    bool Z_PENDENTE = false;
    // The X and Z readings (shifts/readings.h) for the rest of the run: the operator filter of the
    // modality X, and the text typed at the Z's date question.
    bool xOperatorFilter = false;
    std::string zDateText;

    // The five fixed tender names and their configured labels (SETUP2[9..13], trimmed).
    std::array<std::string, 5> tenderNames;
    std::array<std::string, 5> tenderLabels;
    // Per-tender accumulators of the sale (indices 0 to 10).
    std::array<plat::Amount, 11> tenderAccumulators{};
    // Total approved by card payments in this sale.
    plat::Amount cardPaidAmount;
    // The payment grids' working values and the tenders handed to the closing.
    PaymentState payment;
    // Flags and values of the input interpreter that other procedures read or set.
    bool employeeSale = false;           // an employee identified with "F" buys on account
    bool discountGranted = false;        // a discount was granted in this sale (Esc counts an error)
    bool paymentShortcut = false;        // Home (sale open) or the remapped F6 became Insert
    bool cardFromSaleScreen = false;     // Insert opened the card screen with no sale open
    plat::Amount totalDiscountPreset;    // "DESCONTO TOTAL" with no sale: the next sale's discount
    plat::Amount totalDiscountPercent;   // percentage typed for the total discount (0 for a value)
    int64_t quoteNumber = 0;             // "-" + number: the quote PROCURA_ORCAMENTO loads
    std::string cancellingSupervisor;    // who authorised the cancellation of the last receipt
    bool cancellationPreAuthorised = false;  // the cancellation needs no supervisor this time
    int lockMessageCount = 0;            // key presses refused by the lock after a sale
    InputInterpreterState input;         // the interpreter's own, between two key events
    // A scale reading is running (sale/balanca.h): the cash closing ignores Enter, and only Esc
    // acts on the screen, raising scaleStop.
    bool scaleReading = false;
    bool scaleStop = false;
    std::string scaleNoWeight;  // why the last reading into the box gave no weight ("" when it did)
    // During a scale reading a key is taken here (Esc stops the reading) and goes no further:
    // true, with the key set to 0.
    bool scaleKeyTaken(int& key);

    // Error counter of CONTADOR_DE_ERROS; the threshold is 0 until the first draw.
    int errorCount = 0;
    int errorThreshold = 0;
    // The key table: the key map TECLADO.TXT read at activation (at most 50 rows).
    std::vector<KeyBinding> keyTable;
    // Seconds Tempo waits.
    double ESPERA = 0;
    // Ticks of TIMER_GAVETA since the drawer opened; the flag Timer4 raises.
    int drawerTicks = 0;
    int timer4Flag = 0;

    // Kept by the load.
    plat::DateTime today;             // the date the screen was loaded
    std::string tefJournal;           // the card-payment journal of today
    std::string printerPath;          // SETUP2[45], or the no-printer file
    std::string versionText;          // major.revision + " PAF " (no " PAF " in NFC-e mode)
    std::string runningTotalsFile;    // the day's running totals chosen at activation

    // The setup refresh's state (sync counter, modalities, counter file) and the product list.
    SaleScreenSync sync;
    ProductBase productBase;
    ItemSearch itemSearch;  // what PROCURAR needs from this screen
    SaleScreenCalls calls;
    // The open sale (sale/open_sale.h): items, totals, tenders, receipt number and start; List1
    // shows its lines. Then the item registration and the item print queue.
    OpenSale openSale;
    ItemRegistration registration;
    PrintQueue printQueue;

private:
    void buildControls();
    void layoutStandard();
    // Load steps.
    void updateQuoteCheckDigits();
    void openCashMovements();
    void nameCounterFile();
    void CRIALISTAGEM();
    // Activation steps.
    void certificateWarning();
    void quantityHint();
    void checkStartOfDay(DayCheckMode mode);
    void askDateAndTime(DayCheckMode mode);
    void operatorOfTheDay(DayCheckMode mode);
    void readKeyTable();
    void restoreSale();
    void refillDiagnostics();

    Context& ctx_;
    std::unique_ptr<plat::Database> cashMovements_;   // MOVCX
    std::unique_ptr<plat::Database> quotes_;          // CLIENTES_LOJA, in replay mode
    bool productListRebuilt_ = false;                 // by the setup refresh of this load
    StatusShown statusShown_ = StatusShown::Other;
};

}  // namespace till
