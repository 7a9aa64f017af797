#pragma once
// The till's two kinds of sound, both files in C:\VARELO\DADOS and both silent when SETUP2[21]
// is "N": voice prompts (fixed WAV names, also switched by SETUP2[24]) and the configured
// sounds named by SETUP1 lines (also switched by SETUP2[22]). A sound plays to its end.
#include <string_view>

#include "core/context.h"

namespace till {

// Sounds are not switched off (SETUP2[21], trimmed and upper-cased, is not "N").
bool soundsOn(const Context& ctx);
// Voice prompt C:\VARELO\DADOS\<file> ("SENHA_DO_OPERADOR.WAV"), when sounds are on and
// SETUP2[24] is "S".
void playVoicePrompt(Context& ctx, std::string_view file);
// Configured sound C:\VARELO\DADOS\ + SETUP1[line] + ".WAV" (S1::ERROR_SOUND, ...), when sounds
// are on and SETUP2[22] is "S".
void playConfiguredSound(Context& ctx, const SetupKey& soundName);

}  // namespace till
