#pragma once
// Notices for the back office: while a guarded step waits for a supervisor the till posts a row
// in table TABESTATLOG of the notices database (server folder + "DADOS\AVISOS.mdb", a SQLite
// AVISOS.db) and withdraws it when the step is over. The notice to post is the program-wide
// noticeNumber / noticeCode / noticeQuantity of the context; the key of the row posted last
// is lastNoticeKey.
//
// Each of the closed-till screen, the supervisor form and the sale screen posts and withdraws
// in its own way:
//
//   closed-till screen  when SETUP1[number] is "S"         CODIGO, VALOR, QUANTIDADE (0/1)
//   supervisor form     always (the emergency gesture)     CODIGO, VALOR 19, HORA, QUANTIDADE 2
//   sale screen         when SETUP1[number] is a number    CODIGO, VALOR, HORA, QUANTIDADE (1 when
//                       above 0                            the line has a "1"), TIPO DO PAGAMENTO
//
// The sale screen withdraws under the same switch it posts with (a number above 0), so a notice
// it posts is always withdrawn. Nothing is posted nor withdrawn while the server cannot be
// reached (CONECTADO "NAO"); a database that cannot be opened or written is skipped, after one
// more attempt, and never stops the till.
#include <string>

#include "core/context.h"

namespace till::notices {

// A notice: its number (the SETUP1 line that switches it on) and its code (column VALOR).
struct Notice {
    int number;
    int code;
};

inline constexpr Notice CALL_MANAGER{49, 0};       // "CHAMA A GERÊNCIA" key, no supervisor form
inline constexpr Notice CANCEL_RECEIPT{50, 2};     // "CANCELAR CUPOM"
inline constexpr Notice ITEM_DISCOUNT{52, 3};      // "DESCONTO NO ITEM"
inline constexpr Notice TOTAL_DISCOUNT{53, 4};     // "DESCONTO NO TOTAL"
inline constexpr Notice BAG_DISCOUNT{54, 5};       // "DESCONTO SACOLA"
inline constexpr Notice SPECIAL_PRODUCT{55, 6};    // "Produto Especial"
inline constexpr Notice QUANTITY_ABOVE_LIMIT{55, 21};  // item registration, second case
inline constexpr Notice MAXIMUM_EXCEEDED{56, 7};   // "VALOR MÁXIMO EXCEDIDO"
inline constexpr Notice PRODUCT_NOT_FOUND{57, 8};  // "Produto Inexistente" / "VENDA BLOQUEADA"
inline constexpr Notice OPEN_DRAWER{58, 9};        // "ABRIR GAVETA"
inline constexpr Notice SWITCH_OFF{59, 10};        // "DESLIGAR O PDV"
inline constexpr Notice RETURN_OF_GOODS{60, 11};   // "DEVOLUÇÃO"
inline constexpr Notice SEVERAL_TENDERS{60, 23};   // closing with several tenders
inline constexpr Notice START_OF_WORK{61, 12};     // "INICIAR TRABALHO"
inline constexpr Notice OPERATOR_EXIT{62, 13};     // "SAÍDA OPERADOR(A)"
inline constexpr Notice CASH_SUPPLY{63, 14};       // "SUPRIMENTO"
inline constexpr Notice CASH_WITHDRAWAL{64, 15};   // "SANGRIA"
inline constexpr Notice OTHER_TENDERS{65, 16};     // "OUTROS PAGAMENTOS"
inline constexpr Notice SERVICE_STATE{65, 22};     // service state check
inline constexpr Notice X_READING{66, 17};         // "RELATÓRIO X"
inline constexpr Notice Z_READING{67, 18};         // "REDUÇÃO Z"
inline constexpr Notice DRAWER_LEFT_OPEN{20, 0};   // the drawer timer ran out
// Code of the emergency drawer gesture in the supervisor form (no switch line).
inline constexpr int kEmergencyCode = 19;

// The notices database under the server folder.
std::string databasePath(const Context& ctx);

// Sets the notice the next post writes (quantity: closed-till notices only).
void set(Context& ctx, Notice n, int quantity = 0);

void postFromClosedTill(Context& ctx);
void withdrawFromClosedTill(Context& ctx);
void postFromSupervisor(Context& ctx);
void withdrawFromSupervisor(Context& ctx);
void postFromSaleScreen(Context& ctx);
void withdrawFromSaleScreen(Context& ctx);

}  // namespace till::notices
