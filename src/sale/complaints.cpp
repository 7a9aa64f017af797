/*
 * Builds and drives the complaints panel on the sale screen. attachComplaints creates the hidden
 * grid and wires its focus and key handlers, and emptyPanel resets it to the header row with the
 * cursor on the first entry row. The Esc handler runs closePanel, which calls Reclamacao to write
 * the rows and resets, hides and refocuses only when that write succeeded. panel looks the grid up
 * by name on every call, so attachComplaints must have added it first.
 */
#include "sale/complaints.h"

#include <string>
#include <vector>

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "sale/print_queue.h"

namespace till {

namespace {

// The reference dynamic_cast throws std::bad_cast if the control named grid_reclamacao is not a
// ui::Grid.
ui::Grid& panel(const ABERTO& sale) { return dynamic_cast<ui::Grid&>(*sale.find("grid_reclamacao")); }

void emptyPanel(ui::Grid& grid) {
    grid.clear();
    grid.setMaxRows(kComplaintRows);
    // Row 0 holds the header and rows 1 to kComplaintRows take entries, which is why the cursor
    // starts at (1, 1).
    grid.setCell(0, 1, complaints_text::HEADER);
    grid.setActiveCell(1, 1);
}

void closePanel(Context& ctx, ABERTO& sale) {
    // A failed write returns here, before the grid is emptied, so the typed rows stay for another
    // Esc.
    if (!Reclamacao(ctx, sale)) return;
    ui::Grid& grid = panel(sale);
    emptyPanel(grid);
    grid.setVisible(false);
    sale.showStatus(ctx.SETUP1.is(S1::LOCK_AFTER_SALE) ? status_text::CAIXA_BLOQUEADO : status_text::CAIXA_LIVRE);
    sale.textBox("Text1", 0).setFocus();
}

}  // namespace

bool Reclamacao(Context& ctx, ABERTO& sale) {
    const ui::Grid& grid = panel(sale);
    std::vector<std::string> lines;
    // Starts at row 1 to skip the header. Blank rows are dropped; operator " 12 " with text "
    // leite " gives "12:leite".
    for (int row = 1; row <= grid.maxRows(); ++row) {
        const std::string text = plat::Trim(grid.cell(row, 1));
        if (!text.empty()) lines.push_back(plat::Trim(ctx.operatorCode) + ":" + text);
    }
    // Nothing typed counts as success, so Esc on an empty panel simply closes it.
    if (lines.empty()) return true;
    sale.showStatus(complaints_text::PRODUTO_OU_RECLAMACAO);
    return plat::files::appendLines(journal::complaintsJournal(ctx.tillNumber, ctx.clock.now()), lines);
}

void attachComplaints(Context& ctx, ABERTO& sale) {
    auto& grid = sale.add<ui::Grid>("grid_reclamacao");
    grid.setMaxCols(1);
    grid.setColWidth(1, 60);
    grid.enterAction = ui::Grid::EnterAction::Down;
    emptyPanel(grid);
    grid.setVisible(false);
    // Each time the grid gets the focus it is laid exactly over the item list List1.
    grid.onGotFocus = [&sale, &grid] {
        const ui::Control& items = sale.listBox("List1");
        grid.move(items.left(), items.top(), items.width(), items.height());
    };
    grid.onKeyPress = [&ctx, &sale](int& keyAscii) {
        // Only Esc (27) acts, and it is consumed by setting the key to 0.
        if (keyAscii != 27) return;
        keyAscii = 0;
        closePanel(ctx, sale);
    };

    // The diagnostic list printed (its Click refills it first).
    auto& diagnostics = sale.listBox("List8");
    diagnostics.onDblClick = [&sale, &diagnostics] { printOnPrinter(sale.printerPath, diagnostics.items()); };
}

}  // namespace till
