/*
 * Builds the form where a salesperson or waiter types a number, checked against the SETUP5.CFG
 * list. On a match, sai stores the number and name in the context and in VENDEDOR.TXT, then
 * unloads. Otherwise the form shows the wrong-entry state, plays a prompt and clears the box, so
 * the person can try again.
 */
#include "shifts/vend_garc.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shifts/service_mode.h"
#include "shifts/staff_list.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

VEND_GARC::VEND_GARC(Context& ctx) : IdentificationForm(ctx, "VEND_GARC", "Nº DO VENDEDOR") {}

// In service mode the box starts with the test password. Otherwise it starts empty.
void VEND_GARC::onLoad() { resetBox(serviceStartText(readServiceSettings())); }

void VEND_GARC::onActivate() {
    const std::string mode = ctx_.SETUP1.text(S1::SALESPERSON_MODE);
    // A mode other than "V" or "G" leaves the label as it was and plays no prompt.
    if (mode == "V") {
        label("Label1").setText("Nº DO VENDEDOR");
        playVoicePrompt(ctx_, "NUMERO_DO_VENDEDOR.WAV");
    } else if (mode == "G") {
        label("Label1").setText("Nº DO GARÇON");
        playVoicePrompt(ctx_, "NUMERO_DO_GARCON.WAV");
    }
    // The caption copies the label, so it follows the mode chosen above.
    setCaption(label("Label1").text());
}

void VEND_GARC::sai() {
    const auto lines = plat::files::readLines(kSalespersonList);
    if (!lines) {
        ctx_.ui.msgBox("PRECISA USAR O MAPEADOR E CADASTRAR PELO MENOS UM VENDEDOR OU GARÇON.", "Quelmar Sistemas",
                       ui::Buttons::OK, ui::Icon::Critical);
        ctx_.ui.end();
    }
    const std::string typed = box().text();
    // The number saved is the typed number without leading zeros. Typing "07" gives 7, which is
    // written back as "07".
    const int64_t number = plat::ValInt(numericText(typed));
    ctx_.authorisationFlag = auth::Refused;
    for (const auto& line : *lines) {
        // The line's number is its first two characters.
        if (!codeMatches(plat::Left(line, 2), typed)) continue;
        // The name is taken from the fourth character on, after the two-digit number and one
        // separator character.
        ctx_.salespersonName = plat::Mid(line, 4);
        ctx_.salespersonNumber = number;
        ctx_.authorisationFlag = auth::Identified;
        (void)plat::files::writeLines(kSalespersonFile, {plat::Format(number, "00"), ctx_.salespersonName});  // the salesperson holds for this run; failure logged
        unload();
        return;
    }
    showWrong(true);
    playVoicePrompt(ctx_, "NUMERO_INCORRETO.WAV");
    box().setText("");
}

}  // namespace till
