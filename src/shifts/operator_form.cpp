/*
 * The operator check. On load it sets the prompt from SETUP1's identification mode and puts the
 * service start text, selected, in the box. `sai` cleans the typed text, looks it up in the
 * operator list and leaves the name, code and flag in the context before handing over to the
 * derived form's `identified` or `refused`.
 */
#include "shifts/operator_form.h"

#include "shifts/service_mode.h"
#include "shifts/staff_list.h"
#include "core/setup_index.h"

namespace till {

OperatorForm::OperatorForm(Context& ctx, std::string name) : IdentificationForm(ctx, std::move(name), "OPERADOR(A)") {}

void OperatorForm::onLoad() {
    setPrompt(identificationPrompt(static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE))));
    resetBox(serviceStartText(readServiceSettings()));
}

void OperatorForm::sai() {
    const ServiceSettings service = readServiceSettings();
    // The order matters: the reader suffix is dropped first, then a service command may replace
    // the text, and only then does the box show the numeric form.
    std::string text = dropReaderSuffix(box().text());
    if (auto changed = applyServiceCommand(text, service)) text = *changed;
    // Only the box shows the reduced form; `identify` below gets the text as it was before
    // `numericText`.
    box().setText(numericText(text));
    selectBoxText();
    // The flag is set to refused before the lookup, so any failure leaves it at 0.
    ctx_.authorisationFlag = auth::Refused;
    const int mode = static_cast<int>(ctx_.SETUP1.integer(S1::IDENTIFICATION_MODE));
    const auto person = identify(readOperatorList(), "O", text, mode, service.passwordOffset);
    if (!person) {
        showWrong(true);
        refused();
        return;
    }
    ctx_.operatorName = person->name;
    ctx_.operatorCode = person->code;
    showWrong(false);
    ctx_.authorisationFlag = auth::Identified;
    identified();
}

}  // namespace till
