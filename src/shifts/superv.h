#pragma once
// superv: a supervisor authorises a guarded action. The caller sets the action text (shown
// blinking), clears the authorisation flag and shows the form modally (askSupervisor); then
// reads the flag: 1 a supervisor of SETUP3.CFG identified (supervisorName), 0 refused or
// cancelled, 11 the emergency drawer gesture (F5 pressed and released in the box until the
// whole run's count of F5 events passes 40).
#include <string>

#include "shifts/identification_form.h"

namespace till {

class superv : public IdentificationForm {
public:
    explicit superv(Context& ctx);
    void onLoad() override;
    void onActivate() override;

    // The notices of this form (shifts/notices.h): the emergency notice, code 19.
    void MENSAGENS();
    void APAGAR_MENSAGEM();

    static constexpr int kEmergencyCount = 40;
    static constexpr int kBlinkMs = 1000;

private:
    void sai() override;
    void boxKeyDown(int& keyCode, int shift) override;
    void boxKeyUp(int& keyCode, int shift) override;
    void emergencyKey(bool keyUp);
    void blink();
    bool lit_ = false;
};

// Shows the supervisor form for `actionText`: the flag is cleared first, and holds the answer
// when this returns.
void askSupervisor(Context& ctx, const std::string& actionText);

}  // namespace till
