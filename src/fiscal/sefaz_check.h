#pragma once
// The answer classifier used after an emission command.
#include <cstdint>

#include "core/context.h"

namespace fiscal {

// Outcomes of CONFERIR_RETORNO_SEFAZ.
namespace sefaz {
inline constexpr int Authorised = 0;     // XMotivo of [Envio] holds "AUTORIZADO"
inline constexpr int MonitorError = 1;   // the first line holds "ERRO"
inline constexpr int NotAuthorised = 2;  // anything else, a missing or empty answer included
}  // namespace sefaz

// Classifies the answer in the configured monitor folder (SETUP2[38]) for the note `number`.
// Not authorised: appends number ("000000000") + the trimmed XMotivo to
// "\problemas\" + till ("000") + today ("ddmmyyyy") + ".txt" and shows the XMotivo in an
// exclamation box titled "Sefaz".
int CONFERIR_RETORNO_SEFAZ(till::Context& ctx, int64_t number);

}  // namespace fiscal
