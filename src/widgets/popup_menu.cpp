/*
 * Shows a grid of menu items as a modal layer, with an arrow pointing at an anchor. show() works
 * out columns, rows and placement through PopupMenuGeometry, builds a rounded grid of
 * MenuItemWidget cells, opens the layer and focuses the first non-blank cell. placeContent() then
 * puts the grid at the computed offset, and paintEvent() draws only the arrow. A click runs the
 * click callback and then dismisses; each user dismissal ends in closed(), whose handler clears
 * m_showing and runs the dismiss and state callbacks. The page given to setContext() is shared by
 * every menu built afterwards.
 */
#include "widgets/popup_menu.h"

#include "widgets/menu_item_widget.h"
#include "widgets/triangle_painter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {
// Function-local static, so all menus share one context; a QPointer, so it reads null once the
// page is destroyed instead of pointing at a dead widget.
QPointer<QWidget> &menuContext()
{
    static QPointer<QWidget> page;
    return page;
}

// The grid's rounded background; the cells draw over it.
class PopupGrid : public QWidget
{
public:
    PopupGrid(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        // The corners outside the rounded rectangle are not filled with a system background.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(path, m_color);
    }

private:
    QColor m_color;
};
} // namespace

void PopupMenu::setContext(QWidget *page)
{
    menuContext() = page;
}

QWidget *PopupMenu::context()
{
    return menuContext();
}

// The barrier is transparent, so the page stays fully visible behind the menu while the layer
// still takes the presses outside the grid. context() is read here, so setContext() has to come
// first.
PopupMenu::PopupMenu(const QColor &backgroundColor, const QList<MenuItem> &items, int maxColumn,
                     const std::function<void(const MenuItemProvider &)> &onClickMenu,
                     const std::function<void()> &onDismiss,
                     const std::function<void(bool)> &stateChanged)
    : ModalOverlay(context(), Qt::transparent)
    , m_items(items)
    , m_maxColumn(maxColumn)
    , m_backgroundColor(backgroundColor)
    , m_onClickMenu(onClickMenu)
    , m_onDismiss(onDismiss)
    , m_stateChanged(stateChanged)
{
    setObjectName(QStringLiteral("popupMenu"));
    // The callbacks are the calling page's.
    closeWith(context());
    // After a choice this runs after the click callback, since itemClicked() calls it before
    // dismissing; m_showing goes false first, so a dismiss() made from a callback does nothing.
    connect(this, &ModalOverlay::closed, this, [this] {
        m_showing = false;
        if (m_onDismiss)
            m_onDismiss();
        if (m_stateChanged)
            m_stateChanged(false);
    });
}

void PopupMenu::show(const QRectF &anchor)
{
    // A second show() on the same menu is ignored.
    if (m_showing)
        return;
    m_columns = PopupMenuGeometry::columnCount(int(m_items.size()), m_maxColumn);
    m_rows = PopupMenuGeometry::rowCount(int(m_items.size()), m_columns);
    // A negative maxColumn: 3 items with maxColumn -1 give columns -1 and rows 0, and columns is
    // reset to 0 so the grid has no width.
    if (m_rows == 0)
        m_columns = 0;
    // Placed within the parent widget's size, else the layer's own; the top inset is 0, so the
    // grid goes above whenever its top stays more than the margin below the top.
    const QSizeF screen = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
    m_placement = PopupMenuGeometry::place(anchor, screen, 0, m_columns, m_rows);
    m_isDown = m_placement.isDown;
    buildPopupMenuLayout();
    m_showing = true;
    // Focus is set after open(), which with no open focus set gives it to the layer itself; blank
    // cells are passed over.
    open();
    for (MenuItemWidget *cell : std::as_const(m_cells)) {
        if (!cell->isBlank()) {
            cell->setFocus(Qt::PopupFocusReason);
            break;
        }
    }
    // true is reported only once the layer is open; the closed() handler reports false.
    if (m_stateChanged)
        m_stateChanged(true);
}

void PopupMenu::showAt(QWidget *widget, const QPointF &point)
{
    QPointF inWindow = point;
    if (widget && parentWidget())
        inWindow = widget->mapTo(parentWidget(), point.toPoint());
    // A 1 x 1 box centred on the point: (100, 200) gives (99.5, 199.5, 1, 1). Without a widget or
    // parent, the point is taken as already in window coordinates.
    show(QRectF(inWindow.x() - 0.5, inWindow.y() - 0.5, 1, 1));
}

void PopupMenu::dismiss()
{
    // Guards repeated dismissals, such as a drag followed by the wheel, so the base is asked to
    // close only once.
    if (!m_showing)
        return;
    ModalOverlay::dismiss();
}

void PopupMenu::itemClicked(const MenuItemProvider &item)
{
    // The choice runs while the menu is still open, before closed() and the dismiss callbacks.
    if (m_onClickMenu)
        m_onClickMenu(item);
    dismiss();
}

void PopupMenu::buildPopupMenuLayout()
{
    // Sized from the placement, columns × 72 by rows × 65: 5 items at maxColumn 4 give 3 columns
    // and 2 rows, so 216 × 130.
    auto *grid = new PopupGrid(m_backgroundColor, nullptr);
    grid->setObjectName(QStringLiteral("popupGrid"));
    grid->setFixedSize(m_placement.size.toSize());
    m_cells.clear();
    for (int r = 0; r < m_rows; ++r) {
        for (int i = 0; i < m_columns; ++i) {
            // Row-major order: with 3 columns, index 4 is row 1, column 1. Index 5 is past 5
            // items, so the short last row stops there.
            const int index = r * m_columns + i;
            if (index >= m_items.size())
                break;
            // The right line depends only on the column, so the last cell of a short last row
            // keeps its line.
            auto *cell = new MenuItemWidget(
                m_items.at(index), PopupMenuGeometry::cellHasRightLine(i, m_columns),
                PopupMenuGeometry::rowHasBottomLine(r, m_rows), lineColor, m_backgroundColor,
                highlightColor, [this](const MenuItem &item) { itemClicked(item); }, grid);
            cell->move(int(i * itemWidth), int(r * itemHeight));
            // Dragging from a cell closes the menu.
            connect(cell, &MenuItemWidget::dragStarted, this, &PopupMenu::dismiss);
            m_cells.append(cell);
        }
    }
    m_grid = grid;
    setContent(grid);
}

void PopupMenu::placeContent()
{
    // Before show() builds the grid there is nothing to place.
    if (!m_grid)
        return;
    // Put at the computed offset in place of the base's centring.
    m_grid->move(m_placement.offset.toPoint());
}

void PopupMenu::paintEvent(QPaintEvent *)
{
    // Only the arrow is drawn, never the base's barrier; before show() there is no placement to
    // draw from.
    if (!m_showing)
        return;
    QPainter painter(this);
    painter.translate(m_placement.arrow.topLeft());
    TrianglePainter(m_isDown, m_backgroundColor).paint(painter, m_placement.arrow.size());
}

void PopupMenu::wheelEvent(QWheelEvent *event)
{
    // Scrolling is a drag: the menu goes.
    event->accept();
    // Accepted, so the wheel goes no further than the menu.
    dismiss();
}

// Steps at most n times and passes over blank cells. When every step lands on a blank, or the key
// is not handled, `from` comes back. With 5 cells in 3 columns: Down from 2 goes to 4 (the short
// last row), Down from 4 goes to 1 (top of its column), Up from 1 goes to 4, and Up from 2 stays
// at 2.
int PopupMenu::cellAfterKey(int from, int key) const
{
    const int n = int(m_cells.size());
    // At least 1, so the divisions below never divide by zero.
    const int columns = qMax(1, m_columns);
    const auto usable = [this](int i) { return !m_cells.at(i)->isBlank(); };
    // Home and End take the first or last non-blank cell, and stay put when all are blank.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        for (int k = 0; k < n; ++k) {
            const int i = key == Qt::Key_Home ? k : n - 1 - k;
            if (usable(i))
                return i;
        }
        return from;
    }
    int at = from;
    for (int step = 0; step < n; ++step) {
        switch (key) {
        case Qt::Key_Right:
            at = (at + 1) % n;
            break;
        case Qt::Key_Left:
            at = (at + n - 1) % n;
            break;
        case Qt::Key_Down:
            if (at + columns < n)
                at += columns;
            else if (at / columns + 1 < (n + columns - 1) / columns)
                at = n - 1; // a short last row: its last item
            else
                at = at % columns; // back to the top of the column
            break;
        case Qt::Key_Up:
            if (at - columns >= 0) {
                at -= columns;
            } else {
                // The bottom of the column, or of the row above a short last row.
                at = ((n - 1) / columns) * columns + at % columns;
                // This column has no cell in the short last row, so the row above is used: 5
                // cells, 3 columns, at 2 gives 5, then back to 2.
                if (at >= n)
                    at -= columns;
            }
            break;
        default:
            return from;
        }
        if (usable(at))
            return at;
    }
    return from;
}

void PopupMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // The focused cell's index, or -1 when the focus is elsewhere, such as on the layer
        // itself.
        int from = int(m_cells.indexOf(qobject_cast<MenuItemWidget *>(QApplication::focusWidget())));
        // Coming in from outside the grid, Left and Up start at 0 and the other keys at the last
        // cell, so the wrapping step gives Right the first cell and Left the last.
        if (from < 0)
            from = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up ? 0 : int(m_cells.size()) - 1;
        if (!m_cells.isEmpty()) {
            const int to = cellAfterKey(from, event->key());
            // cellAfterKey() can return `from`, which may itself be a blank cell.
            if (!m_cells.at(to)->isBlank())
                m_cells.at(to)->setFocus(Qt::OtherFocusReason);
        }
        // Accepted even with no cells, so arrow keys never reach the base.
        event->accept();
        return;
    }
    default:
        // Other keys, Escape among them, are handled by the layer.
        ModalOverlay::keyPressEvent(event);
    }
}
