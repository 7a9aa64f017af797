/*
 * The customer data form. The constructor builds grid1 with locked titles and masks, and routes
 * its events to the grid1_ handlers. openCustomerData copies Context::customer into column 2
 * before showing the form modally, and onActivate puts the cursor on the name. Leaving a document
 * row and confirming both go through checkDocument and typed. The confirmation rebuilds
 * Context::customer and hides the form; Esc hides it without changing anything.
 */
#include "fiscal/dadoscli.h"

#include "fiscal/customer_document.h"
#include "platform/text.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace fiscal {

namespace {
// Indexed by row: entry 0 is unused so that kTitles[row] lines up with rows 1 to 5.
const char* const kTitles[] = {"", "NOME", "ENDEREÇO", "CPF", "CNPJ", "CONFIRMA (ENTER)"};
}

DADOSCLI::DADOSCLI(till::Context& ctx) : ui::Form(ctx.ui, "DADOSCLI"), ctx_(ctx) {
    move(0, 0, 7905, 2295);
    controlBox = false;
    fixedBorder = true;
    auto& heading = add<ui::Label>("Label1");
    heading.setText(kCustomerHeading);
    heading.setBackColor(ui::colors::Yellow);
    heading.setFontSize(18);
    heading.setFontBold(true);
    heading.setAlignment(ui::Align::Center);
    auto& grid = add<ui::Grid>("grid1");
    grid.setMaxCols(2);
    grid.setMaxRows(customer_row::Confirm);
    grid.setColWidth(1, 12);
    grid.setColWidth(2, 40);
    for (int row = 1; row <= customer_row::Confirm; ++row) {
        grid.setCell(row, 1, kTitles[row]);
        grid.setCellLocked(row, 1, true);
    }
    // Row 5 holds no data; its value cell is locked so the row only receives Enter.
    grid.setCellLocked(customer_row::Confirm, 2, true);
    grid.setCellMask(customer_row::Cpf, 2, kCpfMask);
    grid.setCellMask(customer_row::Cnpj, 2, kCnpjMask);
    // Setting cancel keeps the cursor in the cell being left.
    grid.onLeaveCell = [this](int col, int row, int newCol, int newRow, bool& cancel) {
        grid1_LeaveCell(col, row, newCol, newRow, cancel);
    };
    grid.onKeyDown = [this](int& keyCode, int) { grid1_KeyDown(keyCode); };
    grid.onKeyPress = [this](int& keyAscii) { grid1_KeyPress(keyAscii); };
    grid.onConfirm = [this](int flag) { grid1_Confirm(flag); };
}

void DADOSCLI::onActivate() {
    auto& grid = this->grid("grid1");
    grid.setActiveCell(2, customer_row::Name);
    grid.setFocus();
}

std::string DADOSCLI::typed(int row) const {
    const auto& g = grid("grid1");
    const std::string text = g.cell(row, 2);
    const std::string mask = g.cellMask(row, 2);
    // An untouched masked cell holds the mask's empty form rather than "", so that text counts as
    // nothing typed, just like blanks.
    if (plat::Trim(text).empty() || (!mask.empty() && text == ui::Grid::emptyMask(mask))) return "";
    return text;
}

bool DADOSCLI::checkDocument(int row) {
    auto& g = grid("grid1");
    const std::string text = typed(row);
    if (text.empty()) {
        // Nothing typed is accepted, and the cell is emptied so that a mask-only leftover does not
        // stay shown.
        g.setCell(row, 2, "");
        return true;
    }
    const bool cnpj = row == customer_row::Cnpj;
    if (cnpj ? cnpjValid(text) : cpfValid(text)) return true;
    // The wrong text is cleared before the message, so the row is typed again from empty.
    g.setCell(row, 2, "");
    ctx_.ui.msgBox(cnpj ? kWrongCnpj : kWrongCpf);
    g.setActiveCell(2, row);
    g.setFocus();
    return false;
}

void DADOSCLI::grid1_LeaveCell(int, int row, int, int, bool& cancel) {
    if (row == customer_row::Cpf || row == customer_row::Cnpj) cancel = !checkDocument(row);
}

// Enter is taken on its way down, before the grid moves the cursor: Enter on the CNPJ row
// only goes to row 5.
void DADOSCLI::grid1_KeyDown(int& keyCode) {
    if (keyCode == ui::vk::Return && grid("grid1").activeRow() == customer_row::Confirm) {
        // Zeroing the code swallows the key so the grid does not act on it; confirm(0) raises
        // onConfirm with flag 0, the only flag grid1_Confirm acts on.
        keyCode = 0;
        grid("grid1").confirm(0);
    }
}

void DADOSCLI::grid1_KeyPress(int& keyAscii) {
    // 27 is Esc: the form closes and Context::customer keeps whatever it held before.
    if (keyAscii == 27) {
        keyAscii = 0;
        hide();
    }
}

void DADOSCLI::grid1_Confirm(int flag) {
    if (flag != 0) return;
    // Both rows are checked again here; a wrong one stops the confirmation with its message and
    // the cursor on that row.
    if (!checkDocument(customer_row::Cpf) || !checkDocument(customer_row::Cnpj)) return;
    auto& c = ctx_.customer;
    // Reset first, so that document and name stay empty when neither CPF nor CNPJ was typed.
    c = till::CustomerIdentification{};
    const auto& g = grid("grid1");
    c.element[1] = g.cell(customer_row::Name, 2);
    c.element[2] = g.cell(customer_row::Address, 2);
    // Read through typed, so a mask-only cell is stored as "".
    c.element[3] = typed(customer_row::Cpf);
    c.element[4] = typed(customer_row::Cnpj);
    // With both typed, the CNPJ wins; with only a CPF, the CPF is used; with neither, no document
    // or name is set.
    const std::string document = !c.element[4].empty() ? c.element[4] : c.element[3];
    if (!document.empty()) {
        c.document = document;
        c.name = c.element[1];
    }
    hide();
}

void openCustomerData(till::Context& ctx) {
    auto& form = ctx.form<DADOSCLI>();
    auto& grid = form.grid("grid1");
    // Rows 1 to 4 are filled from elements 1 to 4, so reopening the form shows the last confirmed
    // data.
    for (int row = 1; row < customer_row::Confirm; ++row) grid.setCell(row, 2, ctx.customer.element[size_t(row)]);
    form.showModal();
}

}  // namespace fiscal
