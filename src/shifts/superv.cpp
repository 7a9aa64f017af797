/*
 * Builds the supervisor authorisation form: a blinking action label, driven by a one-second timer,
 * above the base form's identification box. When the box is checked, sai identifies a supervisor
 * from the operator list. It writes the outcome to ctx_.authorisationFlag, and to supervisorName
 * on success, then unloads. F5 events in the box count toward the emergency drawer gesture in
 * ctx_.emergencyF5Count.
 */
#include "shifts/superv.h"

#include "shifts/sale_screen_link.h"
#include "shifts/notices.h"
#include "shifts/service_mode.h"
#include "shifts/staff_list.h"
#include "core/setup_index.h"
#include "ui/keys.h"

namespace till {

namespace {
// F1 plus 4 is F5. The default key map binds code 116 to the drawer.
constexpr int kF5 = ui::vk::F1 + 4;  // the drawer key
}

superv::superv(Context& ctx) : IdentificationForm(ctx, "superv", "SUPERVISOR") {
    auto& action = add<ui::Label>("Label2");
    action.setFontSize(12);
    action.setFontBold(true);
    action.setAlignment(ui::Align::Center);
    action.move(120, 540, 5160, 360);

    auto& blinker = add<ui::Timer>("Timer1");
    blinker.setInterval(kBlinkMs);
    blinker.onTimer = [this] { blink(); };
}

void superv::onLoad() {
    lit_ = false;
    // lit_ is cleared first so that the first blink() shows red with white letters.
    blink();
    resetBox();
}

void superv::onActivate() {
    // The prompt and action text are set on each activation, so a new askSupervisor call shows its
    // own action.
    setPrompt(identificationPrompt(static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE))));
    label("Label2").setText(ctx_.actionText);
}

// Red with white letters, then white with black letters.
void superv::blink() {
    lit_ = !lit_;
    auto& action = label("Label2");
    action.setBackColor(lit_ ? ui::colors::Red : ui::colors::White);
    action.setForeColor(lit_ ? ui::colors::White : ui::colors::Black);
}

void superv::sai() {
    const std::string typed = dropReaderSuffix(box().text());
    // The flag is set to refused before the search, so it stays refused when nobody matches.
    ctx_.authorisationFlag = auth::Refused;
    const int mode = static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE));
    // Only records of type "S" are searched. The offset is reread from the service settings on
    // each check.
    if (const auto person = identify(readOperatorList(), "S", typed, mode, readServiceSettings().passwordOffset)) {
        ctx_.supervisorName = person->name;
        ctx_.authorisationFlag = auth::Identified;
    }
    unload();
}

void superv::boxKeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vk::Escape) check();
    else if (keyCode == kF5) emergencyKey(false);
}

void superv::boxKeyUp(int& keyCode, int shift) {
    if (keyCode == kF5) emergencyKey(true);
}

namespace {
// The sale screen's replay timer stops while F5 is handled here.
void enableReplayTimer(Context& ctx, bool on) {
    if (ui::Control* t = saleScreen(ctx).find("Timer1"); t && t->kind() == ui::Kind::Timer) t->setEnabled(on);
}
}  // namespace

void superv::emergencyKey(bool keyUp) {
    enableReplayTimer(ctx_, false);
    // The counter lives in the context, so it keeps counting across showings of the form. Both
    // key-down and key-up add to it. When the count is 40, the next event makes it 41, which is
    // past kEmergencyCount, and the drawer gesture fires.
    if (++ctx_.emergencyF5Count <= kEmergencyCount) return;
    APAGAR_MENSAGEM();
    MENSAGENS();
    ctx_.authorisationFlag = auth::EmergencyDrawer;
    unload();
    // The replay timer is turned back on only when the gesture fires on a key-up.
    if (keyUp) enableReplayTimer(ctx_, true);
}

void superv::MENSAGENS() { notices::postFromSupervisor(ctx_); }
void superv::APAGAR_MENSAGEM() { notices::withdrawFromSupervisor(ctx_); }

void askSupervisor(Context& ctx, const std::string& actionText) {
    ctx.actionText = actionText;
    // The flag is cleared before the modal show, so closing the form without identifying anyone
    // reads as refused.
    ctx.authorisationFlag = auth::Refused;
    ctx.form<superv>().showModal();
}

}  // namespace till
