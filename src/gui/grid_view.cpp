/*
 * Shows a ui::Grid in a QTableWidget: grid row 0 and column 0 become the table's headers, and grid
 * cells 1..n map to table indices 0..n-1. createGridView turns off Qt's selection, editing and
 * resizing, and installs a delegate that frames only the current cell. applyGrid then sizes rows
 * and columns, fills headers and items, and moves the current cell to the grid's active cell,
 * setting most properties only when they differ. Column widths come from columnWidths, which fits
 * small grids to their texts and then narrows columns toward the table's width; gridCellAt maps a
 * viewport point back to 1-based grid coordinates.
 */
#include "gui/grid_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "gui/units.h"

namespace gui {

namespace {

// Draws cells without Qt's focus and selection marks, and frames the active cell.
class ActiveCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // Selection and focus states are removed, so Qt draws no highlight or focus rectangle; the
        // frame below marks the current cell instead.
        o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        QStyledItemDelegate::paint(p, o, index);
        auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
        if (view && view->currentIndex() == index) {
            p->save();
            p->setPen(QPen(Qt::black, 2));
            p->setBrush(Qt::NoBrush);
            // The rectangle is inset by one pixel so the 2 px pen lies within the cell.
            p->drawRect(o.rect.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }
};

// Column headers as the grid shows them when none was set: A, B, ..., Z, AA, AB, ...
QString columnLetters(int col) {
    QString s;
    // This counts in base 26 with no zero digit, so A is 1 and Z is 26. Example: for column 28, 27
    // % 26 = 1 gives B, then n = 27 / 26 = 1 gives A, so the result is "AB". Column 0 gives an
    // empty string.
    for (int n = col; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

void setItem(QTableWidget& t, int row, int col, const QString& text, const QColor& back, const QColor& fore,
             Qt::Alignment align) {
    QTableWidgetItem* it = t.item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // New items are enabled but neither selectable nor editable.
        it->setFlags(Qt::ItemIsEnabled);
        t.setItem(row, col, it);
    }
    if (it->text() != text) it->setText(text);
    // The brush style is compared too, because the default item brush has no pattern, so a black
    // background would otherwise match it and never be set.
    if (it->background().color() != back || it->background().style() != Qt::SolidPattern) it->setBackground(back);
    if (it->foreground().color() != fore) it->setForeground(fore);
    if (it->textAlignment() != static_cast<int>(align)) it->setTextAlignment(align);
}

// The header's getter and setter are passed as member pointers, so one body serves both headers.
void setHeader(QTableWidgetItem* (QTableWidget::*get)(int) const, void (QTableWidget::*set)(int, QTableWidgetItem*),
               QTableWidget& t, int section, const QString& text) {
    QTableWidgetItem* it = (t.*get)(section);
    if (!it) {
        it = new QTableWidgetItem;
        (t.*set)(section, it);
    }
    if (it->text() != text) it->setText(text);
}

Qt::Alignment cellAlignment(ui::Align a) {
    switch (a) {
    case ui::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Grids up to this many rows have their columns fitted to their texts.
constexpr int kFittedRows = 200;

// Pixel widths of the columns (index 1 to cols): the grid's widths, widened so that no text of
// a small grid is cut, then narrowed where texts leave room so that the columns fit the table
// without a sideways scrollbar when they can.
template <class ColPx>
std::vector<int> columnWidths(const ui::Grid& g, const QTableWidget& t, ColPx colPx) {
    const int cols = g.maxCols();
    std::vector<int> width(static_cast<size_t>(cols) + 1, 0), need(static_cast<size_t>(cols) + 1, 0);
    for (int c = 1; c <= cols; ++c) width[c] = g.colWidth(c) > 0 ? colPx(c) : 0;
    // Grids with more rows keep the model's widths, which avoids measuring every cell on each
    // sync.
    if (g.maxRows() > kFittedRows) return width;
    const QFontMetrics cells(t.font()), heads(t.horizontalHeader()->font());
    for (int c = 1; c <= cols; ++c) {
        if (width[c] == 0) continue;
        int widest = heads.horizontalAdvance(qs(g.cell(0, c)));
        for (int r = 1; r <= g.maxRows(); ++r) widest = std::max(widest, cells.horizontalAdvance(qs(g.cell(r, c))));
        // The need is the widest text, header included, plus 10 px of margin.
        need[c] = widest + 10;
        width[c] = std::max(width[c], need[c]);
    }
    // room is the table's inner width, less the side header and any visible vertical scrollbar.
    int room = t.width() - 2 * t.frameWidth() - (g.colWidth(0) > 0 ? colPx(0) : 0);
    if (t.verticalScrollBar()->isVisible()) room -= t.verticalScrollBar()->width();
    int over = -room, slack = 0;
    for (int c = 1; c <= cols; ++c) {
        over += width[c];
        slack += width[c] - need[c];
    }
    // Nothing is cut when the columns already fit or no column is wider than its text needs.
    if (over <= 0 || slack <= 0) return width;
    const int take = std::min(over, slack);
    int taken = 0;
    for (int c = 1; c <= cols; ++c) {
        // Each column gives up a share of take proportional to its slack, and the last column
        // takes the rounding remainder. Example: slacks of 30 and 10 with 20 over: the first loses
        // 30*20/40 = 15 and the last loses 20-15 = 5.
        const int cut = c == cols ? take - taken : (width[c] - need[c]) * take / slack;
        // A column is never narrowed below its need.
        width[c] -= std::min(cut, width[c] - need[c]);
        taken += cut;
    }
    return width;
}

}  // namespace

QTableWidget* createGridView(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setItemDelegate(new ActiveCellDelegate(t));
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    t->setCornerButtonEnabled(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return t;
}

void applyGrid(const ui::Grid& g, QTableWidget& t) {
    const int rows = g.maxRows(), cols = g.maxCols();
    if (t.rowCount() != rows) t.setRowCount(rows);
    if (t.columnCount() != cols) t.setColumnCount(cols);

    const QFontMetrics fm(t.font());
    const int charWidth = std::max(1, fm.averageCharWidth());
    // Example: colWidth 10 with an average character of 7 px gives int(70.5) = 70, plus 4 = 74 px.
    auto colPx = [&](int c) { return static_cast<int>(g.colWidth(c) * charWidth + 0.5) + 4; };
    auto rowPx = [&](int r) { return std::max(1, pointsToPx(g.rowHeight(r))); };

    // Row 0 and column 0 are the headers; a width or height of 0 hides them.
    auto* top = t.horizontalHeader();
    auto* side = t.verticalHeader();
    // Header visibility follows the model's header row height and header column width.
    top->setVisible(g.rowHeight(0) > 0);
    side->setVisible(g.colWidth(0) > 0);
    if (g.rowHeight(0) > 0) top->setFixedHeight(rowPx(0));
    if (g.colWidth(0) > 0) side->setFixedWidth(colPx(0));

    // A one-row grid (a search row) shows its row, never scrollbars over it.
    const auto bars = rows == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (t.horizontalScrollBarPolicy() != bars) t.setHorizontalScrollBarPolicy(bars);
    if (t.verticalScrollBarPolicy() != bars) t.setVerticalScrollBarPolicy(bars);

    const Qt::Alignment align = cellAlignment(g.alignment());
    const std::vector<int> widths = columnWidths(g, t, colPx);
    // Column letters only on a grid that captions none of its columns.
    bool captioned = false;
    // The scan stops at the first captioned column.
    for (int c = 1; c <= cols && !captioned; ++c) captioned = !g.cell(0, c).empty();
    for (int c = 1; c <= cols; ++c) {
        const std::string h = g.cell(0, c);
        setHeader(&QTableWidget::horizontalHeaderItem, &QTableWidget::setHorizontalHeaderItem, t, c - 1,
                  h.empty() && !captioned ? columnLetters(c) : qs(h));
        const bool hidden = g.colWidth(c) <= 0;
        // Hidden columns keep their section, so table indices still match grid columns.
        if (top->isSectionHidden(c - 1) != hidden) top->setSectionHidden(c - 1, hidden);
        if (!hidden && top->sectionSize(c - 1) != widths[c]) top->resizeSection(c - 1, widths[c]);
    }
    for (int r = 1; r <= rows; ++r) {
        const std::string h = g.cell(r, 0);
        setHeader(&QTableWidget::verticalHeaderItem, &QTableWidget::setVerticalHeaderItem, t, r - 1,
                  h.empty() ? QString::number(r) : qs(h));
        const int hpx = rowPx(r);
        if (side->sectionSize(r - 1) != hpx) side->resizeSection(r - 1, hpx);
        for (int c = 1; c <= cols; ++c)
            setItem(t, r - 1, c - 1, qs(g.cell(r, c)), qcolor(g.cellBackColor(r, c)), qcolor(g.cellForeColor(r, c)),
                    align);
    }

    // The active cell is converted to 0-based indices; if it is out of range, the current cell is
    // cleared.
    const int ar = g.activeRow() - 1, ac = g.activeCol() - 1;
    if (ar >= 0 && ar < rows && ac >= 0 && ac < cols) {
        if (t.currentRow() != ar || t.currentColumn() != ac) {
            // NoUpdate moves the current cell without touching the selection, and the delegate's
            // frame follows the current index.
            t.setCurrentCell(ar, ac, QItemSelectionModel::NoUpdate);
            t.scrollToItem(t.item(ar, ac));
        }
    } else if (t.currentIndex().isValid()) {
        t.setCurrentCell(-1, -1, QItemSelectionModel::NoUpdate);
    }
    // The whole viewport is repainted so the delegate redraws the cells and the active frame.
    t.viewport()->update();
}

std::pair<int, int> gridCellAt(const QTableWidget& table, const QPoint& viewportPos) {
    const QModelIndex i = table.indexAt(viewportPos);
    // A point outside every cell gives (-1, -1); otherwise the result is 1-based, with headers not
    // counted as cells.
    if (!i.isValid()) return {-1, -1};
    return {i.row() + 1, i.column() + 1};
}

}  // namespace gui
