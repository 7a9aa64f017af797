#pragma once
// The grid control on screen: a QTableWidget whose headers are the grid's row 0 and column 0,
// with the active cell framed as the till's grid shows it.
#include <QTableWidget>

#include "ui/control.h"

namespace gui {

QTableWidget* createGridView(QWidget* parent);
// Brings the table in line with the grid: sizes, headers, cells, colours, active cell.
void applyGrid(const ui::Grid& g, QTableWidget& table);
// The grid cell (row, col) under a point of the table's viewport; {-1, -1} for none.
std::pair<int, int> gridCellAt(const QTableWidget& table, const QPoint& viewportPos);

}  // namespace gui
