#pragma once
// The resend of the NFC-e issued in offline contingency (NFCE_ENVIAR_CONTINGENCIA), run by the
// X reading in NFC-e mode (and so by the Z's X too): when SETUP2[41] is "S" (or, within the Z,
// SETUP2[48]) and the authority's service answers, every note of C:\VARELO\CONTINGENCIA\ goes
// to the monitor ("NFe.EnviarNFe(...,1,0,,,1)"), oldest first. What the authority answers
// decides where the file goes:
//   authorised              copied whole to ENVIADAS\<period>\ and nfces\, then removed;
//   "Rejeicao:"             the monitor's reading of it into PROBLEMAS (arquivo_nfe_<now>.ini,
//                           SUPORTEN4 RETORNO), a line in \problemas\Rejeicao_MM_YYYY.TXT, the
//                           XML itself copied whole to PROBLEMAS, then removed;
//   CFOP, BC ICMS, certificate: a line in the reason's log, copied whole to PROBLEMAS, removed;
//   any other reason        stays for the next X;
//   no reason, a network error on the second line: logged, the service asked again; up: the
//                           note is sent again, at most SETUP2[49] + 2 times, then a copy goes
//                           to PROBLEMAS and the note stays; down: the resend stops there.
// A file leaves the folder only once its copies are checked whole. Files not named by a valid
// access key stay and are logged; a note past 24 hours is still sent, and logged. Whatever
// happens, but for a service found down at the start, the offline customer count of the
// counter file is set to SETUP2[14] + 1.
//
// After every sale and at activation the sale screen's status line warns while a note has
// waited more than 20 hours (contingencyAgeWarning).
#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal {

// The logs of the resend (problem lines: now + " NFE " + number + " " + reason).
inline constexpr const char* kResendErrorsLog = "c:\\varelo\\problemas\\erros_nfces.txt";
// The network failures, by the key's period: this name + period + ".txt".
inline constexpr const char* kResendNetworkLog = "c:\\varelo\\problemas\\Erro Interno 10060_10054_10091_11004_40001";

// Binds NFCE_ENVIAR_CONTINGENCIA and contingencyAgeWarning.
void attachContingencyResend(till::Context& ctx, till::ABERTO& sale);

void NFCE_ENVIAR_CONTINGENCIA(till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal
