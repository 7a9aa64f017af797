#pragma once
// The help screen: the key map shown to the operator, two column pairs of label and action.
#include "core/context.h"
#include "ui/form.h"

namespace till {

class Ajuda : public ui::Form {
public:
    explicit Ajuda(Context& ctx);
    void onLoad() override;

private:
    void fillGrid();
    void close();
    Context& ctx_;
};

}  // namespace till
