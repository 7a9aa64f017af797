#pragma once
// The X and Z readings of the sale screen, and the customer registration form.
//
// An X recounts the day's journal into the running totals (journal/readings_tally.h) and prints
// them through the print folder (composed in acbr_comando_X.txt, copied over the print file), or,
// with SETUP1[83] "S", copies that printout to the server as PDV_nn_DE_<date and time>.RLX
// instead. The layout follows the payment grid (classic or modalities) and the printer (80 or
// 58 mm); the direct-print X goes straight to a printer the till drives itself. With SETUP1[78]
// "S" no X prints at all.
//
// The Z asks for a confirmation (No preselected), marks the day as reduced (the till sells no
// more today), prints the reading titled "Z" (once or twice), sends the journals to the server,
// runs the number-adjusting pass, may switch the computer off, and ends the program. With
// SETUP1[75] "S" it first asks for a day to reprint: a real date not after today is set as the
// program's clock for the reprint only, and that day's journal is tallied without touching the
// running totals of any day.
#include "core/context.h"

namespace till {

class ABERTO;

// What the operator is told when a reading could not be sent or reprinted.
inline constexpr const char* kXNotSent = "ATENÇÃO, O 'X' NÃO FOI ENVIADO PARA O SERVIDOR.";
inline constexpr const char* kNoDayToReprint = "NÃO HÁ MOVIMENTO NESTE DIA PARA IMPRIMIR O 'Z': ";  // + date
inline constexpr const char* kZDateQuestion = "Se quiser, digite a data do 'Z' para imprimir.";
inline constexpr const char* kMarkerFile = "C:\\VARELO\\DADOS\\FISCAL\\RETORNO.TXT";

void X_LPT1(Context& ctx, ABERTO& sale);         // chooses the variant
void X_LPT1_novo(Context& ctx, ABERTO& sale);    // modalities, 80 mm (58 mm: X_LPT1_NOVO_W)
void X_LPT1_NOVO_W(Context& ctx, ABERTO& sale);  // modalities, 58 mm
void X_Pos58(Context& ctx, ABERTO& sale);        // classic, 58 mm
void X_NAO_FISCAL(Context& ctx, ABERTO& sale);   // direct print of the running totals
// The tallies into the day's running totals (classic and modalities); nothing changes when
// there is no journal today.
void X_listar(Context& ctx, ABERTO& sale);
void x_listar_novo(Context& ctx, ABERTO& sale);
void Z_LPT1(Context& ctx, ABERTO& sale);
void IMPRIMIR_FICHA_PDV(Context& ctx, ABERTO& sale);

// The server copy of an X taken now: server folder + "LOG\CAIXA001\PDV_01_DE_05_03_2019_14_22_10.RLX".
std::string serverReadingFile(const Context& ctx);

// Binds the readings, the registration form and the exit menu's `executar` to the sale screen.
void attachReadings(Context& ctx, ABERTO& sale);

}  // namespace till
