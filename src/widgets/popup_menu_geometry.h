#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Shape and place of the grid popup menu, in logical pixels.
namespace PopupMenuGeometry {
constexpr double itemWidth = 72;
constexpr double itemHeight = 65;
constexpr double arrowHeight = 10;
constexpr double arrowWidth = 15;
// Keeps the grid off the window's edges.
constexpr double margin = 10;

// Columns for `itemCount` entries when `maxColumn` are asked for: 4 means
// "fit the count" (4 entries two by two, 5 or 6 in three columns).
int columnCount(int itemCount, int maxColumn);
int rowCount(int itemCount, int columns);

struct Placement
{
    QPointF offset;  // grid's top-left corner
    QSizeF size;     // grid, arrow excluded
    bool isDown = true;  // grid above the anchor, arrow pointing down at it
    QRectF arrow;    // the arrow's box, between grid and anchor
};

// Above the anchor when there is room under the top inset, else below it.
Placement place(const QRectF &anchor, const QSizeF &screen, double topInset, int columns,
                int rows);

// Only the last row has no line at its bottom, only the last column no line
// on its right (a cell ending a short last row keeps its line).
bool rowHasBottomLine(int row, int rows);
bool cellHasRightLine(int indexInRow, int columns);
} // namespace PopupMenuGeometry
