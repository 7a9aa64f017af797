/*
 * Drives the shared-code choice form. The caller empties the grid with clearChoices, adds rows
 * with addChoice and shows the form. onLoad places the form and pauses sale screen timers, and
 * onActivate focuses the grid and may choose at once from presetPrice. The key handlers end the
 * choice through choose, or by hiding with chosenRow 0. The product-list row travels in hidden
 * column 5 and is read back as an integer when a row is chosen.
 */
#include "sale/especial.h"

#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace {
constexpr int kColumns = 5;
constexpr int kRowColumn = 5;  // the product-list row
constexpr int kPriceColumn = 2;
}  // namespace

ESPECIAL::ESPECIAL(Context& ctx) : ui::Form(ctx.ui, "ESPECIAL"), ctx_(ctx) {
    setCaption("PRODUTOS ESPECIAIS");
    controlBox = false;
    fixedBorder = true;
    move(0, 0, 9720, 6630);

    auto& grid = add<ui::Grid>("GRID_ESPECIAL");
    grid.setMaxCols(kColumns);
    grid.editable = false;
    grid.enterAction = ui::Grid::EnterAction::None;
    grid.setFontSize(12);
    grid.setColWidth(1, 40);
    grid.setColWidth(2, 10);
    grid.setColWidth(3, 10);
    // Columns 4 and 5 have width 0, so the product-list row is carried in the grid without being
    // shown.
    grid.setColWidth(4, 0);
    grid.setColWidth(5, 0);
    grid.move(0, 0, 9630, 6045);
    grid.setTabIndex(0);
    grid.onKeyDown = [this](int& keyCode, int shift) { gridKeyDown(keyCode, shift); };
    grid.onKeyPress = [this](int& keyAscii) { gridKeyPress(keyAscii); };

    auto& hint = add<ui::Label>("Label1");
    hint.setText("USE AS SETAS, ENTER OU ESC SAI");
    hint.setBackColor(ui::colors::Green);
    hint.setForeColor(ui::colors::White);
    hint.setFontSize(24);
    hint.setFontBold(true);
    hint.setAlignment(ui::Align::Center);
    hint.move(0, 6045, 9720, 585);
}

void ESPECIAL::clearChoices() {
    auto& grid = this->grid("GRID_ESPECIAL");
    grid.clear();
    grid.setMaxRows(0);
    grid.setActiveCell(1, 1);
}

void ESPECIAL::addChoice(const ProductRecord& record, ProductRow row) {
    auto& grid = this->grid("GRID_ESPECIAL");
    // Each row is appended after the last one, so clearChoices must run first for the choices to
    // start at row 1.
    const int r = grid.maxRows() + 1;
    grid.setMaxRows(r);
    plat::Amount factor = record.packageFactor();
    // A zero package factor is shown as 1.000.
    if (factor == plat::Amount{}) factor = plat::Amount::fromInt(1);
    grid.setCell(r, 1, record.description());
    grid.setCell(r, kPriceColumn, plat::Format(record.price(), "0.00"));
    grid.setCell(r, 3, plat::Format(factor, "0.000"));
    grid.setCell(r, kRowColumn, std::to_string(row));
}

int ESPECIAL::choices() const { return grid("GRID_ESPECIAL").maxRows(); }

// The form sits on the sale screen's corner; the sale screen's timers wait, but its clock runs.
void ESPECIAL::onLoad() {
    auto& sale = ctx_.form<ABERTO>();
    move(sale.left(), sale.top());
    // Timer3 keeps running while these four stop; only the blocking path in gridKeyPress
    // re-enables timers here.
    for (const char* name : {"Timer1", "Timer2", "Timer4", "Timer5"}) sale.timer(name).setEnabled(false);
    sale.timer("Timer3").setEnabled(true);
}

void ESPECIAL::onActivate() {
    auto& grid = this->grid("GRID_ESPECIAL");
    grid.setFocus();
    // A preset of zero or less means no automatic choice. The preset is cleared before the search,
    // so it acts on one activation only, even when no row matches.
    if (presetPrice <= plat::Amount{}) return;
    const plat::Amount price = presetPrice;
    presetPrice = plat::Amount{};
    for (int r = 1; r <= grid.maxRows(); ++r)
        if (plat::ValAmount(grid.cell(r, kPriceColumn)) == price) {
            choose(r);
            return;
        }
}

void ESPECIAL::choose(int gridRow) {
    // The product-list row is read back from the hidden column; hide then returns control to
    // whoever showed the form.
    chosenRow = plat::ValInt(grid("GRID_ESPECIAL").cell(gridRow, kRowColumn));
    hide();
}

void ESPECIAL::gridKeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vk::Return) {
        // Enter chooses the row under the cursor.
        choose(grid("GRID_ESPECIAL").activeRow());
    } else if (keyCode == ui::vk::Escape) {
        // Esc leaves with no product chosen.
        chosenRow = 0;
        hide();
    }
}

void ESPECIAL::gridKeyPress(int& keyAscii) {
    // A first key only moves the state to KeyPressed; Enter and Esc stay at KeyPressed and are
    // left to gridKeyDown. Only a further character key while KeyPressed goes on. After a block,
    // the next key starts over at KeyPressed.
    if (blocking != KeyPressed || keyAscii == ui::vk::Return || keyAscii == ui::vk::Escape) {
        blocking = KeyPressed;
        return;
    }
    // With this setting at 0 or below, the second key is ignored and the state stays KeyPressed.
    if (ctx_.SETUP1.integer(S1::CHOICE_SECOND_KEY_BLOCKS) <= 0) return;
    playConfiguredSound(ctx_, S1::WARNING_SOUND);
    playVoicePrompt(ctx_, "VENDA_BLOQUEADA.WAV");
    blocking = Blocked;
    chosenRow = 0;
    auto& sale = ctx_.form<ABERTO>();
    // All five sale screen timers run again, including those onLoad stopped, before the form hides
    // with no choice.
    for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"}) sale.timer(name).setEnabled(true);
    hide();
}

}  // namespace till
