#pragma once

#include "widgets/menu_item.h"
#include "widgets/modaloverlay.h"
#include "widgets/popup_menu_geometry.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

class MenuItemWidget;

// The grid menu that opens next to a point with a small arrow pointing at
// it: above when there is room, else below. One object per showing; it
// deletes itself once dismissed, or silently when the calling page goes. Set
// the class-level context to the calling page before building a menu.
// From the keyboard: the first item has the focus once shown, arrows move it
// across the grid (Home and End to the first and last item), Return or Space
// choose, Escape closes.
class PopupMenu : public ModalOverlay
{
    Q_OBJECT
public:
    static constexpr double itemWidth = PopupMenuGeometry::itemWidth;
    static constexpr double itemHeight = PopupMenuGeometry::itemHeight;
    static constexpr double arrowHeight = PopupMenuGeometry::arrowHeight;

    static void setContext(QWidget *page);
    static QWidget *context();

    PopupMenu(const QColor &backgroundColor, const QList<MenuItem> &items, int maxColumn,
              const std::function<void(const MenuItemProvider &)> &onClickMenu = {},
              const std::function<void()> &onDismiss = {},
              const std::function<void(bool)> &stateChanged = {});

    // `anchor` in the coordinates of the context's window. Callers opening
    // at a finger pass a 1 x 1 rectangle centred on it.
    void show(const QRectF &anchor);
    // Same, for a point of `widget`.
    void showAt(QWidget *widget, const QPointF &point);
    void dismiss();
    void itemClicked(const MenuItemProvider &item);

    bool isShowing() const { return m_showing; }
    bool isDown() const { return m_isDown; }
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    QPointF offset() const { return m_placement.offset; }
    QRectF arrowBox() const { return m_placement.arrow; }
    QList<MenuItemWidget *> cells() const { return m_cells; }

    QColor lineColor = QColor(0x9E, 0x9E, 0x9E);
    QColor highlightColor = QColor(0, 0, 0, 0x55);

protected:
    void paintEvent(QPaintEvent *event) override;
    void placeContent() override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPopupMenuLayout();
    // The cell an arrow leads to from `from`, fillers passed over.
    int cellAfterKey(int from, int key) const;

    QList<MenuItem> m_items;
    int m_maxColumn;
    QColor m_backgroundColor;
    std::function<void(const MenuItemProvider &)> m_onClickMenu;
    std::function<void()> m_onDismiss;
    std::function<void(bool)> m_stateChanged;
    bool m_isDown = true;
    bool m_showing = false;
    int m_columns = 0;
    int m_rows = 0;
    PopupMenuGeometry::Placement m_placement;
    QWidget *m_grid = nullptr;
    QList<MenuItemWidget *> m_cells;
};
