/*
 * Plays the till's WAV files from the data folder: both kinds need sounds on plus their own SETUP2
 * switch, and a configured sound's file name is the SETUP1 text with ".WAV" added.
 */
#include "startup/sounds.h"

#include <string>

#include "startup/baspdv.h"
#include "core/setup_index.h"

namespace till {

bool soundsOn(const Context& ctx) { return !ctx.SETUP2.is(S2::SOUNDS, "N"); }

void playVoicePrompt(Context& ctx, std::string_view file) {
    if (soundsOn(ctx) && ctx.SETUP2.is(S2::VOICE_PROMPTS)) ctx.sound.play(std::string(kDataFolder) + std::string(file));
}

void playConfiguredSound(Context& ctx, const SetupKey& soundName) {
    if (soundsOn(ctx) && ctx.SETUP2.is(S2::CONFIGURED_SOUNDS))
        ctx.sound.play(std::string(kDataFolder) + ctx.SETUP1.text(soundName) + ".WAV");
}

}  // namespace till
