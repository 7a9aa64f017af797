#pragma once
// The product list browser ("LISTAGEM"): the one-row search grid GRID500 over the product list
// GRID_LISTAGEM. Typing in a column of the search grid finds the first product whose text in
// that column begins with it; Enter on a product hands its code to the input box.
//
// The list grid shows one page of the product base at a time (its row headers are the product
// rows), so a base of any size is browsed without copying it into the grid.
#include <functional>
#include <string>

#include "sale/product_base.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

// What the browser needs from the sale screen. A hook left empty skips its step.
struct ProductBrowserHooks {
    // The sale screen: its Frame1 is hidden while the browser has the focus and shown again
    // when it closes (unless SETUP2[6] is 2).
    ui::Form* saleScreen = nullptr;
    // CUPOM_STATUS, read when a product is chosen: 2 (blocked) refuses the choice.
    std::function<int()> CUPOM_STATUS;
    // Enter on a product while the till is blocked: the input box emptied and the blocked
    // message of the input interpreter.
    std::function<void()> blockedMessage;
    // The current product moved: NOME_DA_ACAO emptied.
    std::function<void()> rowMoved;
    // A key pressed on the list: VAI_LER_A_PRIMEIRA_VEZ := 1.
    std::function<void()> listKey;
};

// What the browser leaves when it closes.
struct ProductBrowserChoice {
    bool chosen = false;     // Enter on a product; false after Esc
    ProductRow row = 0;             // the product chosen
    std::string code;        // its code for the input box, as a number without leading zeros
    std::string statusText;  // the first 30 characters of its display text, trimmed
};

class LISTAGEM : public ui::Form {
public:
    explicit LISTAGEM(Context& ctx);
    void onActivate() override;

    // Prepares a browsing session: the search grid emptied, the last product current.
    void open(const ProductBase& base, ProductBrowserHooks hooks);
    const ProductBrowserChoice& choice() const { return choice_; }

    ProductRow currentRow() const { return current_; }
    ProductRow topRow() const { return top_; }
    int pageRows() const { return pageRows_; }
    bool rowHighlighted() const { return highlighted_; }
    // Makes `row` the current product (clamped to the list), scrolling the page to it.
    void moveToRow(ProductRow row);

private:
    void GRID500_KeyDown(int& keyCode, int shift);
    void GRID500_KeyUp(int& keyCode, int shift);
    void GRID_LISTAGEM_KeyDown(int& keyCode, int shift);
    void searchTyped();
    void choose();
    void close();
    void fillPage();
    void showFrame1(bool show);
    bool largeLayout() const;

    Context& ctx_;
    const ProductBase* base_ = nullptr;
    ProductBrowserHooks hooks_;
    ProductBrowserChoice choice_;
    ProductRow current_ = 0;
    ProductRow top_ = 1;
    int pageRows_ = 1;
    bool highlighted_ = false;
};

// Opens the browser modally over the sale screen and returns what it leaves. The caller then
// puts the chosen code into the input box, or, after Esc, empties the status line and clears
// the in-progress mark, and restarts its timers.
ProductBrowserChoice showProductBrowser(Context& ctx, const ProductBase& base, ProductBrowserHooks hooks);

}  // namespace till
