#pragma once
// The customer data form DADOSCLI ("Digite os dados do cliente"), opened from the sale screen
// (F8): the grid grid1 with the customer's name (row 1), address (row 2, printed by the DANFE),
// CPF (row 3) and CNPJ (row 4) under their edit masks, and row 5 where Enter confirms. Leaving
// the CPF or CNPJ row checks the document (fiscal/customer_document.h): a wrong one is cleared
// with its message and the cursor goes back to it; a row holding only its mask is cleared
// silently. The confirmation checks both again, fills Context::customer (elements 1 to 4; the
// document text is the CNPJ when one is typed, else the CPF, as in the NFC-e) and closes.
#include <string>

#include "core/context.h"
#include "ui/form.h"

namespace fiscal {

inline constexpr const char* kCustomerHeading = "Digite os dados do cliente";
inline constexpr const char* kWrongCpf = "ATENÇÃO, O CPF ESTÁ INCORRETO, REDIGITE.";
inline constexpr const char* kWrongCnpj = "ATENÇÃO, O CNPJ ESTÁ INCORRETO, REDIGITE.";
inline constexpr const char* kCpfMask = "999.999.999-99";
inline constexpr const char* kCnpjMask = "99.999.999/9999-99";

namespace customer_row {
inline constexpr int Name = 1, Address = 2, Cpf = 3, Cnpj = 4, Confirm = 5;
}

class DADOSCLI : public ui::Form {
public:
    explicit DADOSCLI(till::Context& ctx);
    void onActivate() override;

    // grid1's events.
    void grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void grid1_KeyDown(int& keyCode);
    void grid1_KeyPress(int& keyAscii);
    void grid1_Confirm(int flag);

private:
    // Checks the document of row 3 or 4; false (cell cleared, message shown, cursor back on the
    // row) when it is wrong.
    bool checkDocument(int row);
    // The row's text, "" when blank or only its mask.
    std::string typed(int row) const;

    till::Context& ctx_;
};

// Opens the form modally (the sale screen's DADOSCLI).
void openCustomerData(till::Context& ctx);

}  // namespace fiscal
