/*
 * Draws and drives one cell of the popup menu grid. A press tints the cell with the highlight
 * colour; moving past the drag distance cancels the press and emits dragStarted; a short release
 * inside the cell runs the click callback through choose(). Return, Enter and Space also call
 * choose(), and focus changes repaint the white frame. An accessibility factory, registered on the
 * first construction, presents each cell as a menu item, or as a separator when blank.
 */
#include "widgets/menu_item_widget.h"

#include "widgets/popup_menu_geometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

namespace {

// A cell on the bus: a menu item whose press chooses it; a filler is a
// separator, as it holds nothing to choose.
class MenuItemAccessible : public QAccessibleWidget
{
public:
    // The role is fixed here from isBlank(), so it follows the item's title and icon as they were
    // at construction.
    explicit MenuItemAccessible(MenuItemWidget *cell)
        : QAccessibleWidget(cell, cell->isBlank() ? QAccessible::Separator : QAccessible::MenuItem)
    {
    }

    QStringList actionNames() const override
    {
        if (cell()->isBlank())
            return {};
        // A blank cell has no actions, and doAction ignores any request for it.
        return {pressAction(), setFocusAction()};
    }

    void doAction(const QString &action) override
    {
        if (cell()->isBlank())
            return;
        if (action == pressAction())
            cell()->choose();
        else if (action == setFocusAction())
            cell()->setFocus(Qt::OtherFocusReason);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")}
                                       : QStringList();
    }

private:
    MenuItemWidget *cell() const { return static_cast<MenuItemWidget *>(widget()); }
};

// Matches by class name, and returns null for any other object so that other factories or the
// default interface handle it.
QAccessibleInterface *menuItemFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("MenuItemWidget") && object && object->isWidgetType())
        return new MenuItemAccessible(static_cast<MenuItemWidget *>(object));
    return nullptr;
}

void installMenuItemAccessibility()
{
    // A static local initialiser runs only once, so later cells do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

MenuItemWidget::MenuItemWidget(const MenuItem &item, bool rightLine, bool bottomLine,
                               const QColor &lineColor, const QColor &backgroundColor,
                               const QColor &highlightColor,
                               const std::function<void(const MenuItem &)> &onClick,
                               QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_rightLine(rightLine)
    , m_bottomLine(bottomLine)
    , m_lineColor(lineColor)
    , m_backgroundColor(backgroundColor)
    , m_highlightColor(highlightColor)
    , m_color(backgroundColor)
    , m_onClick(onClick)
{
    // Every cell gets the same fixed size from the shared geometry, which keeps the grid's rows
    // and columns aligned.
    setFixedSize(int(PopupMenuGeometry::itemWidth), int(PopupMenuGeometry::itemHeight));
    installMenuItemAccessibility();
    setCursor(Qt::PointingHandCursor);
    // The caption's line breaks and indents are its layout, not its words.
    setAccessibleName(item.menuTitle().simplified());
    // Blank fillers take no focus, so Tab skips them.
    setFocusPolicy(isBlank() ? Qt::NoFocus : Qt::StrongFocus);
}

bool MenuItemWidget::isBlank() const
{
    // A caption of only spaces or line breaks, with no icon, still counts as blank.
    return m_item.menuTitle().trimmed().isEmpty() && m_item.menuImage().isNull();
}

void MenuItemWidget::choose()
{
    if (m_onClick)
        m_onClick(m_item);
}

void MenuItemWidget::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void MenuItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The grid's rounded corners clip the corner cells too.
    if (QWidget *grid = parentWidget()) {
        QPainterPath rounded;
        // Subtracting the cell's position moves the grid's rectangle into cell coordinates. A cell
        // at (100, 0) gets a clip starting at (-100, 0), so only corner cells lose their outer
        // corners.
        rounded.addRoundedRect(QRectF(grid->rect()).translated(-pos()), 10, 10);
        painter.setClipPath(rounded);
    }
    painter.fillRect(rect(), m_color);
    painter.setPen(QPen(m_lineColor, 1));
    // The half-pixel offset puts the 1 px line on pixel centres, so antialiasing keeps it sharp.
    if (m_rightLine)
        painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
    if (m_bottomLine)
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    const MenuTextStyle style = m_item.menuTextStyle();
    QFont font = painter.font();
    // Rounds to the nearest whole pixel, with a minimum of 1. For example, 9 stays 9 and 9.6
    // becomes 10.
    font.setPixelSize(qMax(1, int(style.pixelSize + 0.5)));
    font.setBold(style.bold);
    painter.setFont(font);
    painter.setPen(style.color);
    const QIcon image = m_item.menuImage();
    if (!image.isNull()) {
        // A 30 px icon sits over a 22 px caption band, and the block is centred. In a 100 px tall
        // cell, top is (100 - 52) / 2 = 24.
        const int blockHeight = 30 + 22;
        const int top = (height() - blockHeight) / 2;
        image.paint(&painter, QRect((width() - 30) / 2, top, 30, 30));
        painter.drawText(QRect(0, top + 30, width(), 22), Qt::AlignCenter, m_item.menuTitle());
    } else {
        // Without an icon, the caption wraps inside a 2 px side margin.
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         m_item.menuTitle());
    }
    // The frame is drawn last, over the caption, with clipping lifted so the rounded grid corners
    // do not cut it.
    if (hasFocus()) {
        // White reads on every menu colour; the grey line beside it stays visible.
        painter.setClipping(false);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 4, 4);
    }
}

void MenuItemWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key would otherwise choose again on each repeat; repeats go to the base class
        // instead.
        if (!event->isAutoRepeat()) {
            choose();
            return;
        }
        break;
    default:
        break;
    }
    // Arrows and Escape are the menu's.
    QWidget::keyPressEvent(event);
}

void MenuItemWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints to draw or clear the focus frame.
    update();
}

void MenuItemWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void MenuItemWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    // The press position and the timer feed the drag check in mouseMoveEvent and the long-press
    // check on release.
    m_pressPos = event->position().toPoint();
    m_pressTime.start();
    setColor(m_highlightColor);
    event->accept();
}

void MenuItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed
        && (event->position().toPoint() - m_pressPos).manhattanLength()
               >= QApplication::startDragDistance()) {
        // Clearing m_pressed makes the following release return early, so a drag never chooses.
        m_pressed = false;
        setColor(m_backgroundColor);
        emit dragStarted();
    }
}

void MenuItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    setColor(m_backgroundColor);
    // A long press is not a tap.
    const bool longPress =
        m_pressTime.elapsed() >= QGuiApplication::styleHints()->mousePressAndHoldInterval();
    // Releasing outside the cell, or after the platform's press-and-hold interval, only restores
    // the colour.
    if (!longPress && rect().contains(event->position().toPoint()))
        choose();
}
