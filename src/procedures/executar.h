#pragma once
// `executar`: what the sale screen does with the choice left by the exit menu SAIDA in the
// authorisation flag. 2001 switches the till off (ends the program, or shuts the computer down
// with SETUP1[14]), 2003 takes an X reading, 2004 the Z, 2006 logs the operator out back to the
// closed-till screen; 2005 (cancelled) and anything else do nothing. Each asks a supervisor when
// its switch is on (the Z always); the notice posted meanwhile is withdrawn whatever the answer.
// The flag ends at 0.
#include "core/context.h"

namespace till {

class ABERTO;

inline constexpr const char* kContinueText = "C O N T I N U E";
inline constexpr const char* kXReadingText = "RELATÓRIO 'X'";
inline constexpr const char* kZReadingText = "RELATÓRIO 'Z'";

void executar(Context& ctx, ABERTO& sale);

}  // namespace till
