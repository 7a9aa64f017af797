#pragma once
// FUNC: an employee who buys at the till types his password. The form copies the sale screen's
// employee list (List3, filled from FUNC.TXT) into its hidden List1 when it loads; one check,
// then it closes: flag 1 with the employee's number and name, or "ERRADO" and flag 0.
#include "shifts/identification_form.h"

namespace till {

class FUNC : public IdentificationForm {
public:
    explicit FUNC(Context& ctx);
    void onLoad() override;

private:
    void sai() override;
};

}  // namespace till
