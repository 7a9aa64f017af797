#pragma once
// The operator check shared by OP_FECH (opening the till) and OPERAD (the operator asked for
// again during a sale): the badge reader's suffix, the service word, the reduction of the text
// to its number (left selected in the box), then the operators of SETUP3.CFG by card code and
// by password as SETUP1[28] allows. Identified: operator name and code, flag 1. Refused:
// "ERRADO", flag 0; what follows is the form's own.
#include <string>

#include "shifts/identification_form.h"

namespace till {

class OperatorForm : public IdentificationForm {
protected:
    OperatorForm(Context& ctx, std::string name);
    void onLoad() override;
    void sai() final;
    virtual void identified() = 0;
    virtual void refused() = 0;
};

}  // namespace till
