#pragma once
// Reading the checkout scale from the sale screen: `balanca` (the scale key, and the automatic
// weighing of item registration), the direct weighing `BALANCA_DIRETO`, and the serial printer
// port `abre_serial` / `fecha_serial`. A reading sets ABERTO::scaleReading for its duration
// (the cash closing ignores Enter meanwhile) and clears it on every way out; while it runs only
// Esc acts on the sale screen, and stops it. A weight goes into the input box as kilograms and
// "*" ("1.250*") unless the box already holds text; no weight leaves the reason in the status
// line.
#include "sale/scale_protocol.h"
#include "core/context.h"

namespace till {

class ABERTO;

// One reading of the given scale on the sale screen: true when a weight was read (written into
// the box, unless the box held text); otherwise the reason is on the status line and in
// ABERTO::scaleNoWeight.
bool readScaleIntoBox(Context& ctx, ABERTO& sale, ScaleFamily family);
// Reads the scale the setup names (Filizola first, SETUP2[31]; else Toledo, SETUP2[30]), with the
// reading flag up; a reading that failed without a reason when no scale is attached.
ScaleReading readAttachedScale(Context& ctx, ABERTO& sale);

void balanca(Context& ctx, ABERTO& sale);
void balanca_toledo(Context& ctx, ABERTO& sale);
void balanca_filizola(Context& ctx, ABERTO& sale);
// Direct weighing: "COLOQUE O PRODUTO NA BALANÇA", the reading(s), then "PREÇO UNITÁRIO"
// (SETUP2[32] "P") or "CÓDIGO DO PRODUTO". Blocked by a Z: the blocked message.
void BALANCA_DIRETO(Context& ctx, ABERTO& sale);
void BALANCA_TOLEDO_DIRETO(Context& ctx, ABERTO& sale);
void BALANCA_FILIZOLA_DIRETO(Context& ctx, ABERTO& sale);

// The serial printer port: when the printer path is COMn (SETUP2[26] "N..." or containing "S",
// SETUP2[37] above 0), port n is opened at SETUP2[37] and closed again. False with the reason in
// the status line when it cannot be opened.
bool abre_serial(Context& ctx, ABERTO& sale);
void fecha_serial();
void FECHA_PORTA_SERIAL();

// Binds the scale, scale-label and quote procedures to the sale screen's calls (balanca,
// BALANCA_DIRETO, PROCURAR_ETIQUETA_DE_BALANCA, PROCURA_ORCAMENTO).
void attachScalesAndQuotes(Context& ctx, ABERTO& sale);

}  // namespace till
