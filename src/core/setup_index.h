#pragma once
// Every line of SETUP0, SETUP1 and SETUP2 that the till reads, by name. The configurator on the
// server writes these files line by line; the number of a line is all that tells its meaning,
// so it is written here once and nowhere else.
//
// Each key carries its reading rule (setup_table.h): Raw when the line is compared as it
// stands, Trim when it is trimmed first, Upper when it is trimmed and upper-cased (a lower-case
// "s" counts as "S"), Number for numbers (empty or non-numeric text is 0). A missing line reads
// as "", so a flag is off and a number is 0.
//
// A line that the till reads by two rules, or that means two different things, has one key per
// use: same index, another name, and a comment that says so. Names ending in _ANY_CASE are the
// same line read trimmed and upper-cased, where the till accepts either case.
#include <string_view>

#include "core/setup_table.h"

namespace till {

// A key with its name, for checks that walk every key of a table.
struct NamedSetupKey {
    std::string_view name;
    SetupKey key;
};

// ---------------------------------------------------------------------------------------------
// SETUP0: the store's general configuration (SETUP0.CFG, the first line is the version stamp).
namespace S0 {
inline constexpr Table TABLE = Table::SETUP0;

// Store identification, lines 1 to 10 (SETUPC.TXT may replace them when SETUP2[55] is "S").
// Name line of the store; the name on the X reading when SETUP1[92] is not 0.
inline constexpr SetupKey STORE_NAME_LINE{TABLE, 1, Read::Raw};
// Legal name (razão social) as typed: printed headers, the X reading when SETUP1[92] is 0, the
// customer registration form.
inline constexpr SetupKey LEGAL_NAME{TABLE, 2, Read::Raw};
// Same line as LEGAL_NAME, as the NFC-e issuer takes it: trimmed and upper-cased (accents are
// removed by the request builder).
inline constexpr SetupKey ISSUER_LEGAL_NAME{TABLE, 2, Read::Upper};
// CNPJ as typed ("12.345.678/0001-95"); the digits-only copy (",", ".", "-", "/" removed) names
// the NFC-e counter file and goes into every request. Last header line of the classic X.
inline constexpr SetupKey CNPJ{TABLE, 3, Read::Raw};
// State registration (IE) as typed, for the store identification.
inline constexpr SetupKey STATE_REGISTRATION{TABLE, 4, Read::Raw};
// Same line as STATE_REGISTRATION, trimmed for the NFC-e issuer (punctuation removed by the builder).
inline constexpr SetupKey ISSUER_STATE_REGISTRATION{TABLE, 4, Read::Trim};
// Street and number separated by a comma ("RUA DOS ANDRADAS, 1250"): the NFC-e issuer splits it at
// the first comma. First header line of the classic X.
inline constexpr SetupKey STREET_AND_NUMBER{TABLE, 5, Read::Raw};
// District (bairro). Second header line of the classic X.
inline constexpr SetupKey DISTRICT{TABLE, 6, Read::Raw};
// Same line as DISTRICT, trimmed for the NFC-e issuer (accents removed by the builder).
inline constexpr SetupKey ISSUER_DISTRICT{TABLE, 6, Read::Trim};
// City.
inline constexpr SetupKey CITY{TABLE, 7, Read::Raw};
// Same line as CITY, trimmed for the NFC-e issuer (accents removed by the builder).
inline constexpr SetupKey ISSUER_CITY{TABLE, 7, Read::Trim};
// State (UF), "SP".
inline constexpr SetupKey STATE{TABLE, 8, Read::Raw};
// Same line as STATE, trimmed for the NFC-e issuer.
inline constexpr SetupKey ISSUER_STATE{TABLE, 8, Read::Trim};
// Postal code (CEP); the NFC-e issuer takes it with ",", ".", "-" and "/" removed.
inline constexpr SetupKey POSTAL_CODE{TABLE, 9, Read::Raw};
// Free tenth line of the store identification (usually the phone), printed in receipt headers;
// third header line of the classic X.
inline constexpr SetupKey STORE_HEADER_LINE{TABLE, 10, Read::Raw};
// How many lines, from STORE_NAME_LINE on, make the store identification (1 to 10).
inline constexpr int IDENTIFICATION_LINES = 10;

// Text after "Trivano 2000 - " in the program caption; empty gives our own product caption.
inline constexpr SetupKey CAPTION_TEXT{TABLE, 21, Read::Trim};
// Tax regime (CRT): 1 Simples Nacional NFC-e, 2 or 3 regime normal; anything else stops the
// sale screen until the configurator sets it.
inline constexpr SetupKey TAX_REGIME{TABLE, 64, Read::Number};
// Kept with the store identification; nothing depends on it.
inline constexpr SetupKey STORE_SPARE_TEXT{TABLE, 66, Read::Raw};
// Kept as an amount with the store identification; nothing depends on it.
inline constexpr SetupKey STORE_SPARE_AMOUNT{TABLE, 80, Read::Number};
// "S": a quote's rows are deleted from ORCAMENTOS once it is loaded into the sale.
inline constexpr SetupKey DELETE_LOADED_QUOTE{TABLE, 88, Read::Raw};
// "S": no choice among products sharing a code (the last one is sold) and no "amount*17" entry.
inline constexpr SetupKey NO_SHARED_CODE_CHOICE{TABLE, 89, Read::Raw};
// "S": typing "B" only puts back the configured printer path.
inline constexpr SetupKey B_RESTORES_PRINTER{TABLE, 91, Read::Raw};
// Forced to "N" at every start. "S" switches the contingency NFC-e resend off and gives the
// discounted items of the regime-normal NFC-e the NCM "00000000". Shown in lower case at the
// start of the configuration line of the screens.
inline constexpr SetupKey RESEND_OFF{TABLE, 100, Read::Raw};
// Customer base: "S" club customers (club prices), "T" customer identified for the receipt only;
// either copies BASECLIENTE.TXT from the server with the product base.
inline constexpr SetupKey CUSTOMER_BASE{TABLE, 104, Read::Upper};
// "S" (with CUSTOMER_BASE "S"): "++" with no sale open prints the customer registration form.
inline constexpr SetupKey PRINT_CUSTOMER_FORM{TABLE, 107, Read::Upper};
// Expiry date of the digital certificate (dd/mm/yyyy); the sale screen warns when fewer than 16
// days remain.
inline constexpr SetupKey CERTIFICATE_EXPIRY{TABLE, 108, Read::Raw};
// "S": print the raffle voucher after each sale.
inline constexpr SetupKey RAFFLE_VOUCHER{TABLE, 109, Read::Raw};
// "S": codes are compared on their first 12 digits (typed without the check digit, which is then
// taken from the product record).
inline constexpr SetupKey CODE_WITHOUT_CHECK_DIGIT{TABLE, 111, Read::Raw};
// Payment grid by first letter: "N" the fixed grid (DINHEIRO, CARTAO, ...); anything else the
// modality grid; "S" also builds that grid and INI_LPT.INI from SETUP_M.CFG, and the NFC-e
// payments and the X/Z readings follow the modalities.
inline constexpr SetupKey PAYMENT_MODALITIES{TABLE, 113, Read::Raw};

inline constexpr NamedSetupKey ALL[] = {
    {"STORE_NAME_LINE", STORE_NAME_LINE},
    {"LEGAL_NAME", LEGAL_NAME},
    {"ISSUER_LEGAL_NAME", ISSUER_LEGAL_NAME},
    {"CNPJ", CNPJ},
    {"STATE_REGISTRATION", STATE_REGISTRATION},
    {"ISSUER_STATE_REGISTRATION", ISSUER_STATE_REGISTRATION},
    {"STREET_AND_NUMBER", STREET_AND_NUMBER},
    {"DISTRICT", DISTRICT},
    {"ISSUER_DISTRICT", ISSUER_DISTRICT},
    {"CITY", CITY},
    {"ISSUER_CITY", ISSUER_CITY},
    {"STATE", STATE},
    {"ISSUER_STATE", ISSUER_STATE},
    {"POSTAL_CODE", POSTAL_CODE},
    {"STORE_HEADER_LINE", STORE_HEADER_LINE},
    {"CAPTION_TEXT", CAPTION_TEXT},
    {"TAX_REGIME", TAX_REGIME},
    {"STORE_SPARE_TEXT", STORE_SPARE_TEXT},
    {"STORE_SPARE_AMOUNT", STORE_SPARE_AMOUNT},
    {"DELETE_LOADED_QUOTE", DELETE_LOADED_QUOTE},
    {"NO_SHARED_CODE_CHOICE", NO_SHARED_CODE_CHOICE},
    {"B_RESTORES_PRINTER", B_RESTORES_PRINTER},
    {"RESEND_OFF", RESEND_OFF},
    {"CUSTOMER_BASE", CUSTOMER_BASE},
    {"PRINT_CUSTOMER_FORM", PRINT_CUSTOMER_FORM},
    {"CERTIFICATE_EXPIRY", CERTIFICATE_EXPIRY},
    {"RAFFLE_VOUCHER", RAFFLE_VOUCHER},
    {"CODE_WITHOUT_CHECK_DIGIT", CODE_WITHOUT_CHECK_DIGIT},
    {"PAYMENT_MODALITIES", PAYMENT_MODALITIES},
};
inline constexpr int HIGHEST = 113;
}  // namespace S0

// ---------------------------------------------------------------------------------------------
// SETUP1: the store's sale-screen parameters (SETUP1.CFG, the first line is the version stamp).
// A notice number n is the line that switches that notice on (SETUP1[49] for notice 49).
namespace S1 {
inline constexpr Table TABLE = Table::SETUP1;

// The three message texts (message table entries 0 to 2).
// First message text.
inline constexpr SetupKey FIRST_MESSAGE{TABLE, 1, Read::Raw};
// Second message text: the status line when the first item of a sale is registered.
inline constexpr SetupKey SALE_START_MESSAGE{TABLE, 2, Read::Raw};
// Third message text: shown in the status line and printed (with three blanks after it) on receipts.
inline constexpr SetupKey RECEIPT_MESSAGE{TABLE, 3, Read::Raw};
// "S": after a sale the item list is cleared and hidden, the total line and the input box emptied.
inline constexpr SetupKey CLEAR_LIST_AFTER_SALE{TABLE, 5, Read::Raw};
// Picture file (under SETUP2[3]) for the background of the price check; empty for none.
inline constexpr SetupKey PRICE_CHECK_PICTURE{TABLE, 6, Read::Raw};
// Kept in a scratch value at each load; nothing depends on them.
inline constexpr SetupKey SCRATCH_A{TABLE, 7, Read::Raw};
inline constexpr SetupKey SCRATCH_B{TABLE, 8, Read::Raw};
// Currency text ("R$"): PREFIXO_VALOR is it plus a blank, shown before amounts in the input box and
// the total line; printed before "Val.Aprox.Tributos " on receipts and the DANFE.
inline constexpr SetupKey VALUE_PREFIX{TABLE, 11, Read::Raw};
// Passed as it stands to the discount dialog as its Tag ("P" = percentage).
inline constexpr SetupKey DISCOUNT_DIALOG_TAG{TABLE, 12, Read::Raw};
// Same line as DISCOUNT_DIALOG_TAG read trimmed and upper-cased: "P" discounts are typed in percent
// ("DIGITE PERC. DESCONTO", the box starts with "%"); anything else as a value.
inline constexpr SetupKey DISCOUNT_IN_PERCENT{TABLE, 12, Read::Upper};
// "N": scale labels are taken without checking their check digit (product number = positions 2-5
// plus a computed check digit); anything else checks it ("CÓD.ERRADO ").
inline constexpr SetupKey CHECK_LABEL_DIGIT{TABLE, 13, Read::Upper};
// Not 0: switching the till off from the menu also shuts Windows down; 0 only ends the program.
inline constexpr SetupKey SWITCH_OFF_SHUTS_DOWN{TABLE, 14, Read::Number};
// Code not found, product without price, wrong quantity: "S" supervisor ("Produto Inexistente")
// until authorised; "O" setup reload and operator identification until identified; "I" price 0
// keeps the description; anything else "INEXISTENTE " / "Achei: ... certo?" without locking.
inline constexpr SetupKey UNKNOWN_CODE_POLICY{TABLE, 15, Read::Upper};
// Contains "S": the drawer key opens the drawer without a supervisor.
inline constexpr SetupKey DRAWER_WITHOUT_SUPERVISOR{TABLE, 16, Read::Upper};
// "S": checked at the start of the item removal (VAI_EXCLUIR_PRODUTO) to choose its flow.
inline constexpr SetupKey ITEM_REMOVAL_VARIANT{TABLE, 17, Read::Upper};
// "S": cancelling a receipt needs a supervisor.
inline constexpr SetupKey CANCEL_NEEDS_SUPERVISOR{TABLE, 18, Read::Upper};
// "S": starting work at the closed-till screen needs a supervisor.
inline constexpr SetupKey START_NEEDS_SUPERVISOR{TABLE, 19, Read::Raw};
// "S": the operator exit of the menu needs a supervisor (notice 62, code 13).
inline constexpr SetupKey EXIT_NEEDS_SUPERVISOR{TABLE, 20, Read::Upper};
// "S": cash withdrawal (sangria) and supply (suprimento) need a supervisor (notices 64/15, 63/14).
inline constexpr SetupKey CASH_MOVEMENT_NEEDS_SUPERVISOR{TABLE, 21, Read::Upper};
// Read only by a menu branch that is never reached; no effect.
inline constexpr SetupKey UNUSED_MENU_FLAG{TABLE, 22, Read::Raw};
// "S": opening the payment grid needs a supervisor "OUTROS PAGAMENTOS" (notice 65, code 16).
inline constexpr SetupKey PAYMENT_GRID_NEEDS_SUPERVISOR{TABLE, 23, Read::Upper};
// "S": Enter repeats the last item; the help screen shows "ENTER repete / último produto".
inline constexpr SetupKey ENTER_REPEATS_ITEM{TABLE, 24, Read::Upper};
// "S": switching the till off from the menu needs a supervisor (notice 59, code 10); only then
// are the journals sent and the X printed first.
inline constexpr SetupKey SWITCH_OFF_NEEDS_SUPERVISOR{TABLE, 25, Read::Upper};
// "S": the X reading of the menu needs a supervisor (notice 66, code 17).
inline constexpr SetupKey X_NEEDS_SUPERVISOR{TABLE, 26, Read::Upper};
// How operators and supervisors identify themselves: 0 password or card, 1 password, 2 card.
inline constexpr SetupKey IDENTIFICATION_MODE{TABLE, 28, Read::Number};
// Amount limit (0 = none): payments (grid sum, or cash received) at or above it need a supervisor
// "VALOR MÁXIMO EXCEDIDO" (notice 56, code 7) when PAYMENT_LIMIT_ON; cash received at or above
// twice it asks "Valor recebido é muito grande, confirma?".
inline constexpr SetupKey PAYMENT_LIMIT{TABLE, 29, Read::Number};
// "S": PAYMENT_LIMIT is enforced.
inline constexpr SetupKey PAYMENT_LIMIT_ON{TABLE, 30, Read::Upper};
// "S": the till locks after each sale ("CAIXA BLOQUEADO (ESC)") until Esc.
inline constexpr SetupKey LOCK_AFTER_SALE{TABLE, 31, Read::Upper};
// "S": a product marked special (record column 193 = "1") needs a supervisor "Produto Especial"
// (notice 55, code 6).
inline constexpr SetupKey SPECIAL_NEEDS_SUPERVISOR{TABLE, 33, Read::Upper};
// Not empty: the NFC-e end of sale fills closing message lines 5 and 6 with CLOSING_MESSAGE_1 and
// CLOSING_MESSAGE_2 and line 7 with the approximate-tax text.
inline constexpr SetupKey CLOSING_MESSAGES_ON{TABLE, 34, Read::Trim};
// Sound names: C:\VARELO\DADOS\<name>.WAV, played with SETUP2[22] = "S" (and sounds not off).
// Warning sound (start of the Z, cash received short, contingency value limit, ...).
inline constexpr SetupKey WARNING_SOUND{TABLE, 35, Read::Raw};
// Attention sound (bag question, Esc refused, choice among products).
inline constexpr SetupKey ATTENTION_SOUND{TABLE, 36, Read::Raw};
// Error sound (supervisor needed, amount exceeded, cash short).
inline constexpr SetupKey ERROR_SOUND{TABLE, 37, Read::Raw};
// Sound of the screen going back to waiting after a sale.
inline constexpr SetupKey WAITING_SOUND{TABLE, 38, Read::Raw};
// Sound after each item.
inline constexpr SetupKey ITEM_SOUND{TABLE, 39, Read::Raw};
// "S": a discount on the whole sale needs a supervisor.
inline constexpr SetupKey TOTAL_DISCOUNT_NEEDS_SUPERVISOR{TABLE, 40, Read::Upper};
// Drawer left open: ticks of TIMER_GAVETA (65.535 s each) before notice 20 is posted.
inline constexpr SetupKey DRAWER_OPEN_TICKS{TABLE, 41, Read::Number};
// Above 0: a second character key in the product choice form blocks the sale ("VENDA BLOQUEADA").
inline constexpr SetupKey CHOICE_SECOND_KEY_BLOCKS{TABLE, 43, Read::Number};
// Same line as CHOICE_SECOND_KEY_BLOCKS, another use: above 0, a key refused while the till is
// locked after a sale plays the warning sound, at most this many times until Esc.
inline constexpr SetupKey LOCK_WARNINGS{TABLE, 43, Read::Number};
// "S": with payment modalities, every X after the first of the day counts only the current
// operator's records (never the Z).
inline constexpr SetupKey X_CURRENT_OPERATOR_ONLY{TABLE, 44, Read::Upper};
// Same line as X_CURRENT_OPERATOR_ONLY with another meaning, compared as it stands: "S" the DANFE
// prints the sale screen's note (Label5) after the emission line.
inline constexpr SetupKey DANFE_SCREEN_NOTE{TABLE, 44, Read::Raw};
// "S": the authorised switch-off of the menu prints an X first (NFC-e tills).
inline constexpr SetupKey SWITCH_OFF_PRINTS_X{TABLE, 45, Read::Raw};
// Same line as SWITCH_OFF_PRINTS_X with another meaning, trimmed and upper-cased: "S" the bag
// discount needs a supervisor "DESCONTO SACOLA" (notice 54, code 5).
inline constexpr SetupKey BAG_DISCOUNT_NEEDS_SUPERVISOR{TABLE, 45, Read::Upper};
// Bag discount granted for every 5 items; above 0 asks "USA NOSSA SACOLA? " at payment when at
// least 5 items are live and no discount was given.
inline constexpr SetupKey BAG_DISCOUNT{TABLE, 46, Read::Number};
// A product code that may be sold with decimals although its unit is a whole one (UN, PC, CX).
inline constexpr SetupKey DECIMAL_QUANTITY_CODE{TABLE, 47, Read::Number};
// "S": after the Z, Windows is switched off ("shutdown -f -s") and EU_DESLIGO.WAV plays.
inline constexpr SetupKey SHUTDOWN_AFTER_Z{TABLE, 48, Read::Raw};
// Notice 49 (calling the manager); 0 switches it off and the help leaves the Print Screen row empty.
inline constexpr SetupKey CALL_MANAGER_NOTICE{TABLE, 49, Read::Number};
// Notice 50: above 0 (with the server reachable) item removals and item discounts are logged
// (code 1 removal, 3 discount).
inline constexpr SetupKey ITEM_CHANGE_NOTICE{TABLE, 50, Read::Number};
// Drawer sound name (see the sound names above).
inline constexpr SetupKey DRAWER_SOUND{TABLE, 58, Read::Raw};
// Notice 60: above 0 posts notice 60 (code 23) and shows "AVISANDO QUE É CARTÃO" when the receipt
// closing lists a card amount.
inline constexpr SetupKey CARD_NOTICE{TABLE, 60, Read::Number};
// Closing message lines 5 and 6 of the NFC-e (with CLOSING_MESSAGES_ON).
inline constexpr SetupKey CLOSING_MESSAGE_1{TABLE, 68, Read::Raw};
inline constexpr SetupKey CLOSING_MESSAGE_2{TABLE, 69, Read::Raw};
// "S": the operator exit of the menu prints an X.
inline constexpr SetupKey EXIT_PRINTS_X{TABLE, 70, Read::Raw};
// Sync interval: the sale screen refreshes its setup and sends its journals to the server when
// the sync counter reaches this number (callers force it with +1, or +100 for the Z).
inline constexpr SetupKey SYNC_INTERVAL{TABLE, 71, Read::Number};
// "S": an X is printed at each operator's first login of the day.
inline constexpr SetupKey X_AT_FIRST_LOGIN{TABLE, 72, Read::Raw};
// "S": 58 mm cash-movement vouchers are printed twice.
inline constexpr SetupKey CASH_VOUCHER_TWICE{TABLE, 73, Read::Raw};
// "S": the drawer opens at each operator's first login of the day.
inline constexpr SetupKey DRAWER_AT_FIRST_LOGIN{TABLE, 74, Read::Raw};
// "S": the Z asks for a date and reprints the reading of that day.
inline constexpr SetupKey Z_ASKS_DATE{TABLE, 75, Read::Raw};
// "S": thanks prompts (OBRIGADO_POR_TER_VINDO, VOLTE_SEMPRE) after a sale, with SETUP2[23] "S".
inline constexpr SetupKey THANKS_PROMPTS{TABLE, 76, Read::Upper};
// "S": the Z is printed twice.
inline constexpr SetupKey Z_TWICE{TABLE, 77, Read::Raw};
// "S": no X printout at all ("EMITIR &X" hidden in the menu; the Z prints nothing either).
inline constexpr SetupKey NO_X_PRINTOUT{TABLE, 78, Read::Upper};
// "S": a price check during a sale needs a supervisor and closes itself after five seconds.
inline constexpr SetupKey PRICE_CHECK_NEEDS_SUPERVISOR{TABLE, 79, Read::Upper};
// Limit of the discount on the whole sale, in percent of the total; 0 = no limit.
inline constexpr SetupKey TOTAL_DISCOUNT_LIMIT{TABLE, 80, Read::Number};
// Above 0: spoken warnings when the operator keeps making mistakes.
inline constexpr SetupKey ERROR_WARNINGS{TABLE, 81, Read::Number};
// "S": the X is copied to the server as a .RLX file instead of being printed.
inline constexpr SetupKey X_TO_SERVER{TABLE, 83, Read::Upper};
// Quantity limit per item for whole units (0 = none; the product's own limit wins when above 0);
// above 0 the sale screen shows "QUANT. LIMITADA A n PRODUTOS".
inline constexpr SetupKey QUANTITY_LIMIT{TABLE, 84, Read::Number};
// "S": quantity limits are enforced (supervisor "Quantidade pedida: ...", notice 55/21).
inline constexpr SetupKey QUANTITY_LIMIT_ON{TABLE, 85, Read::Raw};
// Cash limit in the drawer (0 = none): a larger withdrawal is refused ("INCORRETO"); reaching it
// demands a withdrawal ("PRECISA FAZER A SANGRIA.", notice 65/22).
inline constexpr SetupKey CASH_LIMIT{TABLE, 86, Read::Number};
// "S": keep C:\VARELO\DADOS\DINHEIRO_ddMMyy.TXT, the cash of the day.
inline constexpr SetupKey CASH_OF_THE_DAY{TABLE, 89, Read::Trim};
// "S": after a sale the "PRODUTOS SUGERIDOS" panel is shown.
inline constexpr SetupKey SUGGESTED_PRODUCTS{TABLE, 90, Read::Raw};
// "V" salesperson or "G" waiter asked at the first item of a sale and recorded in the journal.
inline constexpr SetupKey SALESPERSON_MODE{TABLE, 91, Read::Upper};
// Not 0: the X reading's name line is SETUP0[1] (name line), 0: SETUP0[2] (legal name).
inline constexpr SetupKey X_NAME_LINE{TABLE, 92, Read::Number};
// Digits of the product number after the leading "2" of a scale label.
inline constexpr SetupKey LABEL_PRODUCT_DIGITS{TABLE, 93, Read::Number};
// "S": codes beginning with "2" are first looked up as ordinary products (VerificarPesavel).
inline constexpr SetupKey IN_STORE_CODE_CHECK{TABLE, 94, Read::Raw};
// Most instalments of the store's own credit.
inline constexpr SetupKey MAX_STORE_INSTALMENTS{TABLE, 95, Read::Number};
// "S": background-program mode: server files come from c:\varelo\robo\ (kept by Robo_caixa.exe),
// the journals go there, no link check, "R" at the end of the caption.
inline constexpr SetupKey ROBOT_MODE{TABLE, 96, Read::Raw};
// "N" or empty: the DANFE prints at once; anything else asks "Imprimir cupom?" (default No when it
// ends in "N").
inline constexpr SetupKey ASK_TO_PRINT{TABLE, 97, Read::Raw};
// "S": start Robo_caixa.exe when the closed-till screen loads the setup.
inline constexpr SetupKey START_ROBOT{TABLE, 98, Read::Raw};

inline constexpr NamedSetupKey ALL[] = {
    {"FIRST_MESSAGE", FIRST_MESSAGE},
    {"SALE_START_MESSAGE", SALE_START_MESSAGE},
    {"RECEIPT_MESSAGE", RECEIPT_MESSAGE},
    {"CLEAR_LIST_AFTER_SALE", CLEAR_LIST_AFTER_SALE},
    {"PRICE_CHECK_PICTURE", PRICE_CHECK_PICTURE},
    {"SCRATCH_A", SCRATCH_A},
    {"SCRATCH_B", SCRATCH_B},
    {"VALUE_PREFIX", VALUE_PREFIX},
    {"DISCOUNT_DIALOG_TAG", DISCOUNT_DIALOG_TAG},
    {"DISCOUNT_IN_PERCENT", DISCOUNT_IN_PERCENT},
    {"CHECK_LABEL_DIGIT", CHECK_LABEL_DIGIT},
    {"SWITCH_OFF_SHUTS_DOWN", SWITCH_OFF_SHUTS_DOWN},
    {"UNKNOWN_CODE_POLICY", UNKNOWN_CODE_POLICY},
    {"DRAWER_WITHOUT_SUPERVISOR", DRAWER_WITHOUT_SUPERVISOR},
    {"ITEM_REMOVAL_VARIANT", ITEM_REMOVAL_VARIANT},
    {"CANCEL_NEEDS_SUPERVISOR", CANCEL_NEEDS_SUPERVISOR},
    {"START_NEEDS_SUPERVISOR", START_NEEDS_SUPERVISOR},
    {"EXIT_NEEDS_SUPERVISOR", EXIT_NEEDS_SUPERVISOR},
    {"CASH_MOVEMENT_NEEDS_SUPERVISOR", CASH_MOVEMENT_NEEDS_SUPERVISOR},
    {"UNUSED_MENU_FLAG", UNUSED_MENU_FLAG},
    {"PAYMENT_GRID_NEEDS_SUPERVISOR", PAYMENT_GRID_NEEDS_SUPERVISOR},
    {"ENTER_REPEATS_ITEM", ENTER_REPEATS_ITEM},
    {"SWITCH_OFF_NEEDS_SUPERVISOR", SWITCH_OFF_NEEDS_SUPERVISOR},
    {"X_NEEDS_SUPERVISOR", X_NEEDS_SUPERVISOR},
    {"IDENTIFICATION_MODE", IDENTIFICATION_MODE},
    {"PAYMENT_LIMIT", PAYMENT_LIMIT},
    {"PAYMENT_LIMIT_ON", PAYMENT_LIMIT_ON},
    {"LOCK_AFTER_SALE", LOCK_AFTER_SALE},
    {"SPECIAL_NEEDS_SUPERVISOR", SPECIAL_NEEDS_SUPERVISOR},
    {"CLOSING_MESSAGES_ON", CLOSING_MESSAGES_ON},
    {"WARNING_SOUND", WARNING_SOUND},
    {"ATTENTION_SOUND", ATTENTION_SOUND},
    {"ERROR_SOUND", ERROR_SOUND},
    {"WAITING_SOUND", WAITING_SOUND},
    {"ITEM_SOUND", ITEM_SOUND},
    {"TOTAL_DISCOUNT_NEEDS_SUPERVISOR", TOTAL_DISCOUNT_NEEDS_SUPERVISOR},
    {"DRAWER_OPEN_TICKS", DRAWER_OPEN_TICKS},
    {"CHOICE_SECOND_KEY_BLOCKS", CHOICE_SECOND_KEY_BLOCKS},
    {"LOCK_WARNINGS", LOCK_WARNINGS},
    {"X_CURRENT_OPERATOR_ONLY", X_CURRENT_OPERATOR_ONLY},
    {"DANFE_SCREEN_NOTE", DANFE_SCREEN_NOTE},
    {"SWITCH_OFF_PRINTS_X", SWITCH_OFF_PRINTS_X},
    {"BAG_DISCOUNT_NEEDS_SUPERVISOR", BAG_DISCOUNT_NEEDS_SUPERVISOR},
    {"BAG_DISCOUNT", BAG_DISCOUNT},
    {"DECIMAL_QUANTITY_CODE", DECIMAL_QUANTITY_CODE},
    {"SHUTDOWN_AFTER_Z", SHUTDOWN_AFTER_Z},
    {"CALL_MANAGER_NOTICE", CALL_MANAGER_NOTICE},
    {"ITEM_CHANGE_NOTICE", ITEM_CHANGE_NOTICE},
    {"DRAWER_SOUND", DRAWER_SOUND},
    {"CARD_NOTICE", CARD_NOTICE},
    {"CLOSING_MESSAGE_1", CLOSING_MESSAGE_1},
    {"CLOSING_MESSAGE_2", CLOSING_MESSAGE_2},
    {"EXIT_PRINTS_X", EXIT_PRINTS_X},
    {"SYNC_INTERVAL", SYNC_INTERVAL},
    {"X_AT_FIRST_LOGIN", X_AT_FIRST_LOGIN},
    {"CASH_VOUCHER_TWICE", CASH_VOUCHER_TWICE},
    {"DRAWER_AT_FIRST_LOGIN", DRAWER_AT_FIRST_LOGIN},
    {"Z_ASKS_DATE", Z_ASKS_DATE},
    {"THANKS_PROMPTS", THANKS_PROMPTS},
    {"Z_TWICE", Z_TWICE},
    {"NO_X_PRINTOUT", NO_X_PRINTOUT},
    {"PRICE_CHECK_NEEDS_SUPERVISOR", PRICE_CHECK_NEEDS_SUPERVISOR},
    {"TOTAL_DISCOUNT_LIMIT", TOTAL_DISCOUNT_LIMIT},
    {"ERROR_WARNINGS", ERROR_WARNINGS},
    {"X_TO_SERVER", X_TO_SERVER},
    {"QUANTITY_LIMIT", QUANTITY_LIMIT},
    {"QUANTITY_LIMIT_ON", QUANTITY_LIMIT_ON},
    {"CASH_LIMIT", CASH_LIMIT},
    {"CASH_OF_THE_DAY", CASH_OF_THE_DAY},
    {"SUGGESTED_PRODUCTS", SUGGESTED_PRODUCTS},
    {"SALESPERSON_MODE", SALESPERSON_MODE},
    {"X_NAME_LINE", X_NAME_LINE},
    {"LABEL_PRODUCT_DIGITS", LABEL_PRODUCT_DIGITS},
    {"IN_STORE_CODE_CHECK", IN_STORE_CODE_CHECK},
    {"MAX_STORE_INSTALMENTS", MAX_STORE_INSTALMENTS},
    {"ROBOT_MODE", ROBOT_MODE},
    {"ASK_TO_PRINT", ASK_TO_PRINT},
    {"START_ROBOT", START_ROBOT},
};
inline constexpr int HIGHEST = 98;
}  // namespace S1

// ---------------------------------------------------------------------------------------------
// SETUP2: this till's own configuration (C:\VARELO\DADOS\SETUP2.CFG, never copied from the
// server; no stamp, line n is SETUP2[n]).
namespace S2 {
inline constexpr Table TABLE = Table::SETUP2;

// Till number: "000" in folder and file names (CAIXA001, counter file), "00" in texts.
inline constexpr SetupKey TILL_NUMBER{TABLE, 1, Read::Number};
// The server's data folder, ending with a backslash; DADOS\BASEPDV.TXT, DADOS\LOGO.BMP, ... and
// the probe DADOS\SETUP0.CFG are taken under it.
inline constexpr SetupKey SERVER_DATA_FOLDER{TABLE, 2, Read::Raw};
// Folder prefix of the screen pictures (LOGO.BMP, TELA0..P.JPG, PESQ0..JPG) and of the server's
// BASEPDV.TXT read by the price check.
inline constexpr SetupKey PICTURE_FOLDER{TABLE, 3, Read::Raw};
// Second destination of the journals, normally a removable drive, ending with a backslash;
// blank = none.
inline constexpr SetupKey SECOND_JOURNAL_FOLDER{TABLE, 4, Read::Raw};
// Screen size: 0 640x480, 1 800x600, 2 1024x768 (2 also selects the large layout of the sale screen).
inline constexpr SetupKey SCREEN_SIZE{TABLE, 6, Read::Number};
// Picture set 1 to 5; 0 draws one at random at each load.
inline constexpr SetupKey PICTURE_SET{TABLE, 7, Read::Number};
// "N": the mouse cursor is hidden on the sale screen.
inline constexpr SetupKey MOUSE_CURSOR{TABLE, 8, Read::Upper};
// Labels of the five payment forms (fixed grid order: cash, card, cheque, ticket, other).
inline constexpr SetupKey TENDER_LABEL[5] = {
    {TABLE, 9, Read::Trim},  {TABLE, 10, Read::Trim}, {TABLE, 11, Read::Trim},
    {TABLE, 12, Read::Trim}, {TABLE, 13, Read::Trim},
};
// Same line as TENDER_LABEL[4] used as a switch: when it is neither "05" nor "OUTROS", row 4 of the
// fixed payment grid reads "VALE DEV." (store credit for returned goods).
inline constexpr SetupKey RETURN_VOUCHER_SWITCH{TABLE, 13, Read::Trim};
// Offline mode: how many cash-only sales give their NFC-e number back before one keeps it; the
// contingency resend sets the count to this plus 1.
inline constexpr SetupKey OFFLINE_NUMBER_SKIP{TABLE, 14, Read::Number};
// Not 0: timers 2 and 4 stop while the price check is shown.
inline constexpr SetupKey PRICE_CHECK_STOPS_TIMERS{TABLE, 16, Read::Number};
// Same line as PRICE_CHECK_STOPS_TIMERS, another use: its first character is the serial port of
// the barcode reader of the price check.
inline constexpr SetupKey PRICE_CHECK_SCANNER_PORT{TABLE, 16, Read::Raw};
// "S": no fiscal printer behind the till: CNPJ stripped and SAINFE/ENTNFE cleared at activation,
// item lines built without the printer's item count.
inline constexpr SetupKey NO_FISCAL_PRINTER{TABLE, 17, Read::Raw};
// Same line as NO_FISCAL_PRINTER where the till accepts either case: skips the start-of-day check
// and the printer item check at registration.
inline constexpr SetupKey NO_FISCAL_PRINTER_ANY_CASE{TABLE, 17, Read::Upper};
// "A": a scale label's total is rounded to two decimals (otherwise cut like the label's amount).
inline constexpr SetupKey LABEL_TOTAL_ROUNDED{TABLE, 18, Read::Upper};
// Same line as LABEL_TOTAL_ROUNDED, another use: "T" a percentage discount on the whole sale is
// cut (not rounded) to two decimals.
inline constexpr SetupKey TOTAL_DISCOUNT_CUT{TABLE, 18, Read::Raw};
// "S": TEF card payments: Enter on the control-number prompt sends it to the card client, Insert
// with no sale opens the card screen, Activate confirms the fixed grid after a card payment.
inline constexpr SetupKey TEF{TABLE, 19, Read::Raw};
// Same line as TEF where the till accepts either case: leaving a card row of the payment grid
// with an amount starts the card payment screen. Changed at run time when TEF fails.
inline constexpr SetupKey TEF_ANY_CASE{TABLE, 19, Read::Upper};
// "13": the monitor's answers are read from [Items001] (XMotivo, NProt) instead of [RETORNO]/[NFE<n>].
inline constexpr SetupKey MONITOR_ANSWER_ITEMS{TABLE, 20, Read::Raw};
// "N": every voice prompt and configured sound is off.
inline constexpr SetupKey SOUNDS{TABLE, 21, Read::Upper};
// "S": the configured sounds of SETUP1 (warning, attention, error, item, drawer) play.
inline constexpr SetupKey CONFIGURED_SOUNDS{TABLE, 22, Read::Raw};
// "S": customer prompts: the welcome and thanks voices, and DESEJA_IMPRIMIR_O_CUPOM before
// "Imprimir cupom?".
inline constexpr SetupKey CUSTOMER_PROMPTS{TABLE, 23, Read::Raw};
// "S": the fixed voice prompts (amounts, completions, X reading, ...).
inline constexpr SetupKey VOICE_PROMPTS{TABLE, 24, Read::Raw};
// Same line as VOICE_PROMPTS read as a number: above 0 there is no printer item check at
// registration.
inline constexpr SetupKey VOICE_PROMPTS_NUMBER{TABLE, 24, Read::Number};
// Output override: "L" no printer (printing goes to C:\TRV\SEM_IMPRESSORA.TXT, TEF vouchers are
// not handed on); "S" no NFC-e: the sale prints a non-fiscal voucher (also used by the hidden
// series-99 toggle, which switches it between "S" and "N"; the cancellation voucher then skips
// protocol and key lines).
inline constexpr SetupKey OUTPUT_OVERRIDE{TABLE, 25, Read::Raw};
// Printer and fiscal mode, by its first letter: "S" NFC-e through ACBrMonitorPLUS; "N" non-fiscal
// receipts (with the start-of-day check when PRINTER_PATH is set); any other letter non-fiscal
// receipts written straight to PRINTER_PATH; blank nothing printed. Begins "SP" or ends "W":
// 58 mm layouts; from the second character "D"/"EL" and "W" as third character choose the
// DANFE width.
inline constexpr SetupKey PRINTER_MODE{TABLE, 26, Read::Raw};
// Same line as PRINTER_MODE where the till accepts either case ("n" for "N", "sp"/"w", the width
// letters).
inline constexpr SetupKey PRINTER_MODE_ANY_CASE{TABLE, 26, Read::Upper};
// "S" (with PRINTER_MODE "S" or "N"): the drawer opens at the cash closing.
inline constexpr SetupKey OPEN_DRAWER{TABLE, 27, Read::Raw};
// Same line as OPEN_DRAWER where the till accepts either case: the drawer key does nothing
// unless it is "S".
inline constexpr SetupKey OPEN_DRAWER_ANY_CASE{TABLE, 27, Read::Upper};
// Read only by a procedure that is never reached; no effect.
inline constexpr SetupKey UNUSED_CASH_LINE{TABLE, 28, Read::Raw};
// First character: port of the scale, 1 to 6 (Toledo P05.DLL port, Filizola COM port).
inline constexpr SetupKey SCALE_PORT{TABLE, 29, Read::Raw};
// First letter "S": a Toledo scale is attached.
inline constexpr SetupKey TOLEDO_SCALE{TABLE, 30, Read::Raw};
// First letter "S": a Filizola scale is attached; from the third character on, the serial speed.
inline constexpr SetupKey FILIZOLA_SCALE{TABLE, 31, Read::Raw};
// Code entry: "C" an entry without "*" is made 13 digits before the search; "P" after a direct
// weighing the box asks "PREÇO UNITÁRIO" instead of "CÓDIGO DO PRODUTO".
inline constexpr SetupKey CODE_ENTRY_MODE{TABLE, 32, Read::Upper};
// "MF": the Filizola answer's weight field has 10 characters (else 6).
inline constexpr SetupKey FILIZOLA_WIDE_ANSWER{TABLE, 34, Read::Raw};
// Scale key: "S" the operator weighs with the scale key; "N" weighable products start the scale
// reading themselves (the help then shows "Balança automática").
inline constexpr SetupKey SCALE_KEY{TABLE, 35, Read::Raw};
// Speed of the serial printer port; above 0 the port is opened.
inline constexpr SetupKey SERIAL_PRINTER_SPEED{TABLE, 37, Read::Number};
// ACBrMonitorPLUS folder (ENTNFE.TXT, SAINFE.TXT, ACBrMonitor.ini, envia.ini); must be set for NFC-e
// ("PRECISA LOCALIZAR O ACBrMonitorPLUS NO CONFIGURADOR NA LINHA 38.").
inline constexpr SetupKey MONITOR_FOLDER{TABLE, 38, Read::Raw};
// Above 0: the weight of a scale label is checked on the checkout scale, tolerance in percent
// (not for unit "UK").
inline constexpr SetupKey LABEL_WEIGHT_TOLERANCE{TABLE, 39, Read::Number};
// "S": every NFC-e is issued directly in offline contingency (tpEmis 9); also turns on the
// offline customer counter and the contingency value limit.
inline constexpr SetupKey ALWAYS_OFFLINE{TABLE, 40, Read::Raw};
// "S": contingency notes are resent at every X; also a condition of the offline customer counter.
inline constexpr SetupKey RESEND_AT_X{TABLE, 41, Read::Raw};
// NFC-e series (kept at start-up; "99" while in training); text() gives it trimmed for display.
inline constexpr SetupKey NFCE_SERIES{TABLE, 42, Read::Number};
// DANFE: "S" the monitor prints it with the emission; "N" the till prints it (also in
// contingency); anything else the contingency DANFE goes through the monitor's print command.
inline constexpr SetupKey MONITOR_PRINTS_DANFE{TABLE, 43, Read::Raw};
// "S": a condition of the offline customer counter; "N": the contingency resend does not
// transmit the files.
inline constexpr SetupKey RESEND_TRANSMITS{TABLE, 44, Read::Raw};
// Printer path of non-fiscal printing and of the direct-print X (a device or a file).
inline constexpr SetupKey PRINTER_PATH{TABLE, 45, Read::Raw};
// Above 0: feed lines at the end of X, Z, cash-movement and cancellation vouchers.
inline constexpr SetupKey FEED_LINES{TABLE, 46, Read::Number};
// "S": replay mode for quotes and forced NFC-e numbers ("-n" forces the number, series from the
// screen, no waiting for a free print folder, special products and receipt cancellation
// without the supervisor form, no item or greeting sounds).
inline constexpr SetupKey REPLAY_MODE{TABLE, 47, Read::Raw};
// Same line as REPLAY_MODE where the till accepts either case (loading ORCAMENTOS, special
// products, cancellation, item sound).
inline constexpr SetupKey REPLAY_MODE_ANY_CASE{TABLE, 47, Read::Upper};
// "S": contingency notes are resent when the X is part of the Z; also a condition of the
// offline customer counter.
inline constexpr SetupKey RESEND_AT_Z{TABLE, 48, Read::Raw};
// The five flags shown, each trimmed, in the configuration line of the screens (after
// SETUP0[100] in lower case): lines 40, 41, 44, 47 and 48.
inline constexpr SetupKey CONFIG_LINE_FLAGS[5] = {
    {TABLE, 40, Read::Trim}, {TABLE, 41, Read::Trim}, {TABLE, 44, Read::Trim},
    {TABLE, 47, Read::Trim}, {TABLE, 48, Read::Trim},
};
// Retries after a connection error before the NFC-e goes to contingency.
inline constexpr SetupKey CONNECTION_RETRIES{TABLE, 49, Read::Number};
// "N": TECLADO.TXT is rewritten with the default key map at every start; anything else keeps
// the store's own map.
inline constexpr SetupKey KEEP_KEY_MAP{TABLE, 50, Read::Raw};
// "S": the hidden series-99 (training) toggle is available.
inline constexpr SetupKey SERIES_TOGGLE{TABLE, 51, Read::Raw};
// Authentication key of the card client.
inline constexpr SetupKey CARD_CLIENT_KEY{TABLE, 52, Read::Raw};
// Card payments without TEF after a connection failure before TEF is tried again.
inline constexpr SetupKey TEF_RETRY_AFTER{TABLE, 53, Read::Number};
// "S": keyboard without arrows: the item list is moved by program ("s", "9" and the arrows).
inline constexpr SetupKey NO_ARROW_KEYBOARD{TABLE, 54, Read::Raw};
// Same line as NO_ARROW_KEYBOARD: "S" the input box remaps the keys of that keyboard ("F" is F5,
// space is Page Down, keypad 4 types "*", ...).
inline constexpr SetupKey ALTERNATIVE_KEYBOARD{TABLE, 54, Read::Raw};
// "S": the store identification (SETUP0[1..10]) comes from SETUPC.TXT.
inline constexpr SetupKey IDENTIFICATION_FROM_SETUPC{TABLE, 55, Read::Raw};

inline constexpr NamedSetupKey ALL[] = {
    {"TILL_NUMBER", TILL_NUMBER},
    {"SERVER_DATA_FOLDER", SERVER_DATA_FOLDER},
    {"PICTURE_FOLDER", PICTURE_FOLDER},
    {"SECOND_JOURNAL_FOLDER", SECOND_JOURNAL_FOLDER},
    {"SCREEN_SIZE", SCREEN_SIZE},
    {"PICTURE_SET", PICTURE_SET},
    {"MOUSE_CURSOR", MOUSE_CURSOR},
    {"TENDER_LABEL[0]", TENDER_LABEL[0]},
    {"TENDER_LABEL[1]", TENDER_LABEL[1]},
    {"TENDER_LABEL[2]", TENDER_LABEL[2]},
    {"TENDER_LABEL[3]", TENDER_LABEL[3]},
    {"TENDER_LABEL[4]", TENDER_LABEL[4]},
    {"RETURN_VOUCHER_SWITCH", RETURN_VOUCHER_SWITCH},
    {"OFFLINE_NUMBER_SKIP", OFFLINE_NUMBER_SKIP},
    {"PRICE_CHECK_STOPS_TIMERS", PRICE_CHECK_STOPS_TIMERS},
    {"PRICE_CHECK_SCANNER_PORT", PRICE_CHECK_SCANNER_PORT},
    {"NO_FISCAL_PRINTER", NO_FISCAL_PRINTER},
    {"NO_FISCAL_PRINTER_ANY_CASE", NO_FISCAL_PRINTER_ANY_CASE},
    {"LABEL_TOTAL_ROUNDED", LABEL_TOTAL_ROUNDED},
    {"TOTAL_DISCOUNT_CUT", TOTAL_DISCOUNT_CUT},
    {"TEF", TEF},
    {"TEF_ANY_CASE", TEF_ANY_CASE},
    {"MONITOR_ANSWER_ITEMS", MONITOR_ANSWER_ITEMS},
    {"SOUNDS", SOUNDS},
    {"CONFIGURED_SOUNDS", CONFIGURED_SOUNDS},
    {"CUSTOMER_PROMPTS", CUSTOMER_PROMPTS},
    {"VOICE_PROMPTS", VOICE_PROMPTS},
    {"VOICE_PROMPTS_NUMBER", VOICE_PROMPTS_NUMBER},
    {"OUTPUT_OVERRIDE", OUTPUT_OVERRIDE},
    {"PRINTER_MODE", PRINTER_MODE},
    {"PRINTER_MODE_ANY_CASE", PRINTER_MODE_ANY_CASE},
    {"OPEN_DRAWER", OPEN_DRAWER},
    {"OPEN_DRAWER_ANY_CASE", OPEN_DRAWER_ANY_CASE},
    {"UNUSED_CASH_LINE", UNUSED_CASH_LINE},
    {"SCALE_PORT", SCALE_PORT},
    {"TOLEDO_SCALE", TOLEDO_SCALE},
    {"FILIZOLA_SCALE", FILIZOLA_SCALE},
    {"CODE_ENTRY_MODE", CODE_ENTRY_MODE},
    {"FILIZOLA_WIDE_ANSWER", FILIZOLA_WIDE_ANSWER},
    {"SCALE_KEY", SCALE_KEY},
    {"SERIAL_PRINTER_SPEED", SERIAL_PRINTER_SPEED},
    {"MONITOR_FOLDER", MONITOR_FOLDER},
    {"LABEL_WEIGHT_TOLERANCE", LABEL_WEIGHT_TOLERANCE},
    {"ALWAYS_OFFLINE", ALWAYS_OFFLINE},
    {"RESEND_AT_X", RESEND_AT_X},
    {"NFCE_SERIES", NFCE_SERIES},
    {"MONITOR_PRINTS_DANFE", MONITOR_PRINTS_DANFE},
    {"RESEND_TRANSMITS", RESEND_TRANSMITS},
    {"PRINTER_PATH", PRINTER_PATH},
    {"FEED_LINES", FEED_LINES},
    {"REPLAY_MODE", REPLAY_MODE},
    {"REPLAY_MODE_ANY_CASE", REPLAY_MODE_ANY_CASE},
    {"RESEND_AT_Z", RESEND_AT_Z},
    {"CONFIG_LINE_FLAGS[0]", CONFIG_LINE_FLAGS[0]},
    {"CONFIG_LINE_FLAGS[1]", CONFIG_LINE_FLAGS[1]},
    {"CONFIG_LINE_FLAGS[2]", CONFIG_LINE_FLAGS[2]},
    {"CONFIG_LINE_FLAGS[3]", CONFIG_LINE_FLAGS[3]},
    {"CONFIG_LINE_FLAGS[4]", CONFIG_LINE_FLAGS[4]},
    {"CONNECTION_RETRIES", CONNECTION_RETRIES},
    {"KEEP_KEY_MAP", KEEP_KEY_MAP},
    {"SERIES_TOGGLE", SERIES_TOGGLE},
    {"CARD_CLIENT_KEY", CARD_CLIENT_KEY},
    {"TEF_RETRY_AFTER", TEF_RETRY_AFTER},
    {"NO_ARROW_KEYBOARD", NO_ARROW_KEYBOARD},
    {"ALTERNATIVE_KEYBOARD", ALTERNATIVE_KEYBOARD},
    {"IDENTIFICATION_FROM_SETUPC", IDENTIFICATION_FROM_SETUPC},
};
inline constexpr int HIGHEST = 55;
}  // namespace S2

}  // namespace till
