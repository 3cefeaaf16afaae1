/*
 * Pure geometry of the grid menu, in logical pixels: how many columns and rows a number of items
 * takes, where the grid and its arrow go around an anchor, and which cells draw separator lines.
 */
#include "widgets/popup_menu_geometry.h"

#include <QDebug>

namespace PopupMenuGeometry {

namespace {
void reportEmpty()
{
    qDebug() << "error menu items can not be null";
}
} // namespace

int columnCount(int itemCount, int maxColumn)
{
    if (itemCount <= 0) {
        reportEmpty();
        return 0;
    }
    // A positive maxColumn other than 4 is used as given, even above the count, so 2 items at 3
    // give 3 columns. At 4: 3 items give 3, 4 give 2, 5 or 6 give 3, 7 give 4.
    if (maxColumn != 4 && maxColumn > 0)
        return maxColumn;
    if (itemCount == 4)
        return 2;
    if (itemCount <= maxColumn)
        return itemCount;
    if (itemCount == 5 || itemCount == 6)
        return 3;
    return maxColumn;
}

int rowCount(int itemCount, int columns)
{
    if (itemCount <= 0) {
        reportEmpty();
        return 0;
    }
    // No column to fill (a zero or negative maxColumn): lay nothing out
    // rather than divide by zero.
    if (columns < 1)
        return 0;
    if (columns == 1)
        return itemCount;
    // Rounds up: 7 items in 3 columns give 3 rows.
    return (itemCount - 1) / columns + 1;
}

Placement place(const QRectF &anchor, const QSizeF &screen, double topInset, int columns,
                int rows)
{
    Placement p;
    const double w = itemWidth * qMax(columns, 0);
    const double h = itemHeight * qMax(rows, 0);
    p.size = QSizeF(w, h);

    double x = anchor.left() + anchor.width() / 2.0 - w / 2.0;
    if (x < margin)
        x = margin;
    // Shifts left only as far as the right margin allows: screen 400, w 288, anchor centre 380
    // gives x 236, which overflows, so x becomes 102.
    if (x + w > screen.width() && x > margin) {
        const double t = screen.width() - w - margin;
        if (t > margin)
            x = t;
    }

    double y = anchor.top() - h;
    // Room is checked without the arrow: anchor top 100, h 65 gives 35, which is above 10, so the
    // grid goes above at y 25.
    if (y <= topInset + margin) {
        y = anchor.top() + anchor.height() + arrowHeight;
        p.isDown = false;
    } else {
        y -= arrowHeight;
        p.isDown = true;
    }
    p.offset = QPointF(x, y);

    // The arrow stays centred on the anchor even when the grid was shifted.
    const double arrowLeft = anchor.left() + anchor.width() / 2.0 - arrowWidth / 2.0;
    const double arrowTop = p.isDown ? y + h : y - arrowHeight;
    p.arrow = QRectF(arrowLeft, arrowTop, arrowWidth, arrowHeight);
    return p;
}

bool rowHasBottomLine(int row, int rows)
{
    return row < rows - 1;
}

bool cellHasRightLine(int indexInRow, int columns)
{
    return indexInRow < columns - 1;
}

} // namespace PopupMenuGeometry
