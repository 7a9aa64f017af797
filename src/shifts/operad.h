#pragma once
// OPERAD: the operator identifies himself again during a sale (shown modally by item
// registration). It closes after one check; the caller reads the authorisation flag (0: nobody
// identified, and the operator name is cleared).
#include "shifts/operator_form.h"

namespace till {

class OPERAD : public OperatorForm {
public:
    explicit OPERAD(Context& ctx);

private:
    void identified() override;
    void refused() override;
};

}  // namespace till
