#pragma once
// The price-check screens: PESQUISA (from the sale screen) and PESQ_FECH (from the closed-till
// screen) look a scanned code up in the server's copy of the product base and show its
// description and price. Both are this form with small differences.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "ui/form.h"

namespace till {

// A record of the server's base whose code matches.
struct PriceCheckMatch {
    std::string description;  // columns 24-63 trimmed
    int64_t priceCents = 0;
};

// The server's copy of the product base: SETUP2[3] + "BASEPDV.TXT".
std::string serverProductBase(const Context& ctx);
// The records of the base at `path` whose first 13 characters equal the typed code formatted
// "0000000000000" (a code of digits is padded with zeros to 13; other text is compared as it
// stands), in file order. Every line is compared, the first one included. Empty when the file
// cannot be read. The base is read once and kept while its file stays the same.
std::vector<PriceCheckMatch> priceCheckMatches(std::string_view path, std::string_view typedCode);

class PriceCheckForm : public ui::Form {
public:
    // Text of the label while the screen waits for a code.
    static constexpr const char* kIdleText = "PASSE O CÓDIGO DE BARRAS NO LEITOR";
    // The clearing timer's interval, in milliseconds.
    static constexpr int kClearInterval = 2000;
    // How long PESQUISA stays after a search during a sale (SETUP1[79] "S"), in milliseconds.
    static constexpr int64_t kSaleStayMs = 5000;

    void onActivate() override;

    // The search (Enter with a code in the first box).
    void search();

protected:
    // `closedTill`: the PESQ_FECH variant.
    PriceCheckForm(Context& ctx, std::string name, bool closedTill);
    // Esc in the first box.
    virtual void escape() = 0;
    // After a search: true when the form closes by itself.
    virtual bool closesAfterSearch() const { return false; }

    Context& ctx_;

private:
    void Text1_KeyDown(int& keyCode, int shift);
    void Text1_KeyPress(int& keyAscii);
    void Timer2_Timer();
    void selectCode();
    std::string valuePrefix() const;
    void showIdle();

    bool closedTill_;
    bool codeSelected_ = false;  // the first box's text is selected: typing replaces it
    int resultRows_ = 0;         // rows shown in the results grid by the last search
    int ticks_ = 0;              // clearing-timer ticks since the search
};

// PESQUISA: the price check of the sale screen.
class PESQUISA : public PriceCheckForm {
public:
    explicit PESQUISA(Context& ctx);
    // The sale screen's ULTIMO_PRODUTO ("0" after Esc) and whether a sale is open; set before
    // each showing.
    std::string* ULTIMO_PRODUTO = nullptr;
    bool saleOpen = false;

private:
    void escape() override;
    bool closesAfterSearch() const override;
};

// Shows PESQUISA modally over the sale screen. `ULTIMO_PRODUTO` is the sale screen's variable
// (Esc sets it to "0"); `saleOpen`: a receipt is open (CUPOM_STATUS 1).
void showPriceCheck(Context& ctx, std::string& ULTIMO_PRODUTO, bool saleOpen);

}  // namespace till
