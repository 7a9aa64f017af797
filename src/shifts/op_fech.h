#pragma once
// OP_FECH: the operator who opens the till identifies himself. Shown modally by the closed-till
// screen; it returns only after a success. The third failure shows the price-lookup screen and
// ends the program ("3 x PESQUISA").
#include "shifts/operator_form.h"

namespace till {

class OP_FECH : public OperatorForm {
public:
    explicit OP_FECH(Context& ctx);
    void onLoad() override;
    void onActivate() override;

    static constexpr int kAttempts = 3;

private:
    void identified() override;
    void refused() override;
    int failures_ = 0;
};

}  // namespace till
