/*
 * Drives a modal product browser: a one-row search grid over a list grid that shows only one page
 * of the product base, with column 0 holding each product's row number. open sizes both grids for
 * the screen setting, resets the choice and makes the last product current. fillPage redraws the
 * page from top_, current_ and highlighted_, which moveToRow keeps consistent. Keys on the search
 * grid run a prefix search or pass focus to the list; keys on the list move the current row,
 * choose it or go back to the search. choose fills choice_ and close hides the form, which ends
 * showModal in showProductBrowser.
 */
#include "sale/listagem.h"

#include <algorithm>

#include "platform/text.h"
#include "core/setup_index.h"
#include "ui/keys.h"

namespace till {

namespace {

constexpr ui::Color kLightYellow = ui::colors::Yellow;  // QBColor(14)
constexpr ui::Color kWindow = ui::colors::White;
constexpr int kSearchHeight = 420;
// Twips per point.
constexpr int kTwipsPerPoint = 20;

int digitCount(uint64_t v) {
    int n = 1;
    while (v >= 10) { v /= 10; ++n; }
    return n;
}

}  // namespace

// Both grids share the list view's column count. The focus hooks bound here hide the sale screen's
// Frame1 while either grid has focus, and show it again on leaving unless the large layout is on.
LISTAGEM::LISTAGEM(Context& ctx) : ui::Form(ctx.ui, "LISTAGEM"), ctx_(ctx) {
    setCaption("LISTAGEM");
    controlBox = false;
    fixedBorder = true;

    auto& search = add<ui::Grid>("GRID500");
    search.setMaxCols(ProductBase::ListView::maxCols());
    search.setMaxRows(1);
    search.setRowHeight(0, 0);  // no caption row: the search row is what shows
    search.enterAction = ui::Grid::EnterAction::None;
    search.setTabIndex(0);
    search.onKeyDown = [this](int& keyCode, int shift) { GRID500_KeyDown(keyCode, shift); };
    search.onKeyUp = [this](int& keyCode, int shift) { GRID500_KeyUp(keyCode, shift); };
    search.onGotFocus = [this] {
        grid("GRID500").setBackColor(kLightYellow);
        showFrame1(false);
    };
    search.onLostFocus = [this] {
        grid("GRID500").setBackColor(kWindow);
        showFrame1(!largeLayout());
    };

    auto& list = add<ui::Grid>("GRID_LISTAGEM");
    list.setMaxCols(ProductBase::ListView::maxCols());
    list.editable = false;
    list.setTabIndex(1);
    list.setFontName("Courier New");
    list.setCell(0, 1, "DESCRIÇÃO");
    list.onKeyDown = [this](int& keyCode, int shift) { GRID_LISTAGEM_KeyDown(keyCode, shift); };
    list.onGotFocus = [this] { showFrame1(false); };
    list.onLostFocus = [this] { showFrame1(!largeLayout()); };

    // Column widths in characters: the display text, second code, two flags, tax code, record.
    const double widths[] = {78, 14, 2, 2, 3, 60};
    // Columns start at 1 because column 0 holds the row number, so widths[c - 1] pairs column 1
    // with the first width.
    for (int c = 1; c <= ProductBase::ListView::maxCols(); ++c) {
        search.setColWidth(c, widths[c - 1]);
        list.setColWidth(c, widths[c - 1]);
    }
}

// The large layout is chosen when SCREEN_SIZE of SETUP2 is 2. It selects the taller, wider
// geometry in open and keeps Frame1 hidden on close.
bool LISTAGEM::largeLayout() const { return ctx_.SETUP2.integer(S2::SCREEN_SIZE) == 2; }

// Without a sale screen hook nothing happens, and a screen with no Frame1 is ignored.
void LISTAGEM::showFrame1(bool show) {
    if (!hooks_.saleScreen) return;
    if (ui::Control* frame = hooks_.saleScreen->find("Frame1")) frame->setVisible(show);
}

void LISTAGEM::open(const ProductBase& base, ProductBrowserHooks hooks) {
    base_ = &base;
    hooks_ = std::move(hooks);
    choice_ = {};

    // The list at top 1365 twips, 9000 high (large layout), or at top 1380, 5340 high; the
    // search grid just above it.
    const bool large = largeLayout();
    const int listTop = large ? 1365 : 1380;
    const int listHeight = large ? 9000 : 5340;
    const int width = large ? 14500 : 12000;
    const int rowPoints = large ? 18 : 12;
    // The form starts kSearchHeight above the list, so the search grid sits directly on top of it:
    // the large layout gives top 945 and height 9420.
    move(0, listTop - kSearchHeight, width, kSearchHeight + listHeight);
    auto& search = grid("GRID500");
    auto& list = grid("GRID_LISTAGEM");
    search.move(0, 0, width, kSearchHeight);
    list.move(0, kSearchHeight, width, listHeight);
    // This is the number of rows that fit at rowPoints points each, less one, with a minimum of
    // one. Large: 9000 / (18 × 20) = 25, giving 24 rows; small: 5340 / (12 × 20) = 22, giving 21
    // rows.
    pageRows_ = std::max(1, listHeight / (rowPoints * kTwipsPerPoint) - 1);
    for (int r = 1; r <= pageRows_; ++r) list.setRowHeight(r, rowPoints);

    search.clear();
    search.setActiveCell(1, 1);
    list.setActiveCell(1, 1);
    current_ = base.rows();
    // Scrolls so the last product ends the page: 100 rows with 21 page rows give top 80, showing
    // rows 80–100. An empty base gives top 1, current 0 and no highlight.
    top_ = std::max<ProductRow>(1, current_ - pageRows_ + 1);
    highlighted_ = current_ > 0;
    fillPage();
}

void LISTAGEM::onActivate() { grid("GRID500").setFocus(); }

void LISTAGEM::fillPage() {
    auto& list = grid("GRID_LISTAGEM");
    if (!base_) {
        list.setMaxRows(0);
        return;
    }
    const auto view = base_->GRID_LISTAGEM();
    // Counts the rows left from top_ to the end of the base, capped at one page: top 80 of 100
    // rows shows 21, and a top past the end shows none.
    const int shown = int(std::clamp<ProductRow>(base_->rows() - top_ + 1, 0, pageRows_));
    list.setMaxRows(shown);
    for (int r = 1; r <= shown; ++r) {
        const ProductRow row = top_ + r - 1;
        list.setCell(r, 0, std::to_string(row));
        for (int c = 1; c <= ProductBase::ListView::maxCols(); ++c) list.setCell(r, c, view.cell(row, c));
        const bool lit = highlighted_ && row == current_;
        list.setRowColors(r, lit ? kLightYellow : kWindow, ui::colors::Black);
    }
    // The active cell follows the current product only when it lies on the page, keeping the
    // active column but never going below column 1.
    if (current_ >= top_ && current_ < top_ + shown) list.setActiveCell(std::max(1, list.activeCol()), int(current_ - top_ + 1));
}

void LISTAGEM::moveToRow(ProductRow row) {
    if (!base_ || base_->empty()) return;
    // Targets out of range stop at the first or last product, so Page Up near the top lands on row
    // 1. top_ then moves just enough to keep current_ on the page: current 79 with top 80 makes
    // top 79.
    row = std::clamp<ProductRow>(row, 1, base_->rows());
    // rowMoved fires only for a real move, and before current_ changes.
    if (row != current_ && hooks_.rowMoved) hooks_.rowMoved();
    current_ = row;
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + pageRows_) top_ = current_ - pageRows_ + 1;
    highlighted_ = true;
    fillPage();
}

void LISTAGEM::GRID500_KeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vk::Escape) {
        keyCode = 0;
        close();
    }
}

void LISTAGEM::GRID500_KeyUp(int& keyCode, int shift) {
    // Once Escape in key-down has hidden the form, the matching key-up does nothing.
    if (!visible()) return;
    if (keyCode == ui::vk::Up || keyCode == ui::vk::Down) {
        grid("GRID_LISTAGEM").setFocus();
        return;
    }
    searchTyped();
}

void LISTAGEM::searchTyped() {
    // Every keystroke first unlights the row; only a found match lights it again through
    // moveToRow, so an empty or unmatched search leaves no highlight.
    highlighted_ = false;
    fillPage();
    auto& search = grid("GRID500");
    const int col = search.activeCol();
    const std::string text = plat::Trim(search.cell(1, col));
    if (text.empty() || !base_) return;
    // The search column is the search grid's active column. A findPrefix result of 0 means no
    // match and leaves the current row as it was.
    if (const ProductRow row = base_->findPrefix(col, text)) moveToRow(row);
}

void LISTAGEM::GRID_LISTAGEM_KeyDown(int& keyCode, int shift) {
    // listKey runs for every key, including those the switch lets through.
    if (hooks_.listKey) hooks_.listKey();
    const bool ctrl = shift & ui::mod::Ctrl;
    switch (keyCode) {
    case ui::vk::Up: moveToRow(current_ - 1); break;
    case ui::vk::Down: moveToRow(current_ + 1); break;
    case ui::vk::Prior: moveToRow(current_ - pageRows_); break;
    case ui::vk::Next: moveToRow(current_ + pageRows_); break;
    case ui::vk::Home:
        // Home and End act only with Ctrl. Without it they, like the default keys, return before
        // keyCode is zeroed, so the grid still receives them.
        if (!ctrl) return;
        moveToRow(1);
        break;
    case ui::vk::End:
        if (!ctrl) return;
        moveToRow(base_ ? base_->rows() : 0);
        break;
    case ui::vk::Return: choose(); break;
    case ui::vk::Escape: {
        auto& search = grid("GRID500");
        search.setActiveCell(1, 1);
        search.setFocus();
        break;
    }
    default: return;
    }
    // Zeroing keyCode keeps the grid from handling a key this method has already acted on.
    keyCode = 0;
}

void LISTAGEM::choose() {
    // Ignores Enter on an empty base or when no product is current.
    if (!base_ || current_ < 1 || current_ > base_->rows()) return;
    if (hooks_.CUPOM_STATUS && hooks_.CUPOM_STATUS() == 2) {
        if (hooks_.blockedMessage) hooks_.blockedMessage();
        return;
    }
    const ProductRecord record = base_->record(current_);
    // Codes of up to five digits are typed without their check digit when SETUP0[111] is "S".
    const uint64_t code = record.codeValue();
    // Short codes of five digits or fewer, under the First12 code columns, use the leading value
    // of the 12-character code field. All other codes use the full code value.
    const bool withoutCheckDigit = codeColumnsFor(ctx_.SETUP0) == CodeColumns::First12 && digitCount(code) <= 5;
    choice_.chosen = true;
    choice_.row = current_;
    choice_.code = std::to_string(withoutCheckDigit ? leadingValue(record.bytes(layout::CODE_12)) : code);
    choice_.statusText = plat::Trim(plat::Left(base_->GRID_LISTAGEM().cell(current_, 1), 30));
    close();
}

void LISTAGEM::close() {
    showFrame1(!largeLayout());
    hide();
}

ProductBrowserChoice showProductBrowser(Context& ctx, const ProductBase& base, ProductBrowserHooks hooks) {
    // The form comes from the context and is reused. Because open resets choice_, a session closed
    // with Esc returns chosen false.
    auto& form = ctx.form<LISTAGEM>();
    form.open(base, std::move(hooks));
    form.showModal();
    return form.choice();
}

}  // namespace till
