/*
 * The employee password check. On load it fills the hidden List1 with employee entries: from the
 * sale screen's List3 when that screen is loaded and List3 is a list box, otherwise from
 * `readEmployeeList`. `sai` then matches the typed text against the entries' code part and closes
 * after that one check, whatever the result.
 */
#include "shifts/func.h"

#include "platform/text.h"
#include "shifts/sale_screen_link.h"
#include "shifts/staff_list.h"

namespace till {

FUNC::FUNC(Context& ctx) : IdentificationForm(ctx, "FUNC", "FUNCIONÁRIO") {
    auto& list = add<ui::ListBox>("List1");
    list.setVisible(false);
    list.setTabStop(false);
}

void FUNC::onLoad() {
    auto& list = listBox("List1");
    list.clear();
    // The sale screen's list once it is loaded; until then the same entries from FUNC.TXT.
    const auto& sale = saleScreen(ctx_);
    const ui::Control* saleList = sale.find("List3");
    // Both the loaded test and the kind test guard the `static_cast`, which is valid only for a
    // ListBox.
    if (sale.loaded() && saleList && saleList->kind() == ui::Kind::ListBox) {
        for (const auto& entry : static_cast<const ui::ListBox*>(saleList)->items()) list.addItem(entry);
    } else {
        for (auto& entry : readEmployeeList()) list.addItem(std::move(entry));
    }
    setPrompt("DIGITE A SENHA");
    resetBox();
}

void FUNC::sai() {
    const std::string typed = box().text();
    ctx_.authorisationFlag = auth::Refused;
    for (const auto& entry : listBox("List1").items()) {
        // Entries are read by position: the code from position 45 on, the name from the 39
        // characters at position 6, and the number from the first five.
        if (!codeMatches(plat::Mid(entry, 45), typed)) continue;
        ctx_.employeeName = plat::Trim(plat::Mid(entry, 6, 39));
        ctx_.employeeNumber = plat::ValInt(plat::Mid(entry, 1, 5));
        ctx_.authorisationFlag = auth::Identified;
        unload();
        return;
    }
    // With no match the flag stays `auth::Refused`, "ERRADO" is shown and the form still unloads.
    showWrong(true);
    unload();
}

}  // namespace till
