#pragma once
// VEND_GARC: the salesperson or waiter credited with the sale types his number (SETUP1[91] "V"
// salesperson, "G" waiter). The first line of SETUP5.CFG whose first two characters are that
// number gives the name; the number and name are also written to VENDEDOR.TXT. A number not in
// the list keeps the form open.
#include "shifts/identification_form.h"

namespace till {

inline constexpr const char* kSalespersonList = "C:\\VARELO\\DADOS\\SETUP5.CFG";
inline constexpr const char* kSalespersonFile = "C:\\VARELO\\DADOS\\VENDEDOR.TXT";

class VEND_GARC : public IdentificationForm {
public:
    explicit VEND_GARC(Context& ctx);
    void onLoad() override;
    void onActivate() override;

private:
    void sai() override;
};

}  // namespace till
