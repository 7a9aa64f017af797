#pragma once
// The amount forms of the cash movements: `sangria` ("SANGRIA", a withdrawal) and `supri`
// ("SUPRIMENTO", a supply). One amount box Text3(0), OK and Cancelar; shown modally, they leave
// the amount taken in `taken` (nullopt after Cancelar or an amount refused by the withdrawal
// limit; 0 when the box was 0 or empty).
//
// The box takes a plain amount: digits, one decimal separator ("," or "."), two decimals at most,
// up to 99999999.99. Anything else puts the payment grid's "VALOR INVÁLIDO" or "VALOR ACIMA DE
// 99999999.99" in the box and the form stays open; a negative amount empties the box. Releasing
// the keypad's decimal key (code 110) turns the commas of the box into points.
//
// The withdrawal also checks the limit SETUP1[86] ("INCORRETO", the movement is cancelled) and,
// with the cash of the day kept (SETUP1[89] "S"), the cash in the drawer ("Valor MAIOR do que tem
// em caixa", stays open). Each of these counts an error; with SETUP1[81] above 0, reaching the
// error limit (3 to 5, drawn anew each time) plays the "you already erred" warning.
#include <optional>
#include <string>

#include "platform/amount.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

namespace cash_text {
inline constexpr const char* INCORRETO = "INCORRETO";
inline constexpr const char* MAIOR_QUE_O_CAIXA = "Valor MAIOR do que tem em caixa";
}  // namespace cash_text

class CashAmountForm : public ui::Form {
public:
    CashAmountForm(Context& ctx, const char* name, const char* caption, bool withdrawal);
    void onLoad() override;

    std::optional<plat::Amount> taken;

    // The error limit of the withdrawal form: 0 until the first draw; kept for the run.
    int errorLimit() const { return errorLimit_; }
    int errors() const { return errors_; }

private:
    void ok();
    void cancel();
    // Shows a refusal in the box, selected: the next key typed replaces it.
    void refuse(const char* text);
    bool withdrawalChecks(plat::Amount amount);
    void countError();
    void close(std::optional<plat::Amount> amount);
    ui::TextBox& box() const { return textBox("Text3", 0); }

    Context& ctx_;
    bool withdrawal_;
    bool selected_ = false;
    int errors_ = 0;
    int errorLimit_ = 0;
};

class sangria : public CashAmountForm {
public:
    explicit sangria(Context& ctx) : CashAmountForm(ctx, "sangria", "SANGRIA", true) {}
};

class supri : public CashAmountForm {
public:
    explicit supri(Context& ctx) : CashAmountForm(ctx, "supri", "SUPRIMENTO", false) {}
};

}  // namespace till
