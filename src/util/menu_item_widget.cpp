/*
 * A fixed-size cell of a popup menu grid that paints its own background, separator lines and the
 * item's icon and title, and reports a tap. m_color holds the current background, which setColor
 * changes and repaints. A press switches it to the highlight colour, and a release or a drag
 * restores it. A drag past the platform's start distance cancels the press and emits dragStarted.
 * A release inside the cell before the press-and-hold interval calls onClick with the item.
 */
#include "util/menu_item_widget.h"

#include "util/popup_menu_geometry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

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
    setFixedSize(int(PopupMenuGeometry::itemWidth), int(PopupMenuGeometry::itemHeight));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(item.menuTitle());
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
        // The grid's rect is moved into this cell's coordinates: a cell at (100, 0) gets a rounded
        // rect starting at x = -100, so only corners shared with the grid's corners are cut.
        rounded.addRoundedRect(QRectF(grid->rect()).translated(-pos()), 10, 10);
        painter.setClipPath(rounded);
    }
    painter.fillRect(rect(), m_color);
    painter.setPen(QPen(m_lineColor, 1));
    // Lines sit half a pixel in, so the 1-pixel pen covers exactly the last column or row instead
    // of blending over two.
    if (m_rightLine)
        painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
    if (m_bottomLine)
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    const MenuTextStyle style = m_item.menuTextStyle();
    QFont font = painter.font();
    // Rounded to the nearest whole pixel and never below 1: 13.6 gives 14, 0.2 gives 1.
    font.setPixelSize(qMax(1, int(style.pixelSize + 0.5)));
    font.setBold(style.bold);
    painter.setFont(font);
    painter.setPen(style.color);
    const QIcon image = m_item.menuImage();
    if (!image.isNull()) {
        // A 30-pixel icon over a 22-pixel title line, centred as one block: at a height of 80, top
        // is 14, the icon spans 14 to 44 and the title 44 to 66.
        const int blockHeight = 30 + 22;
        const int top = (height() - blockHeight) / 2;
        image.paint(&painter, QRect((width() - 30) / 2, top, 30, 30));
        painter.drawText(QRect(0, top + 30, width(), 22), Qt::AlignCenter, m_item.menuTitle());
    } else {
        // Without an icon the title wraps inside 2-pixel side margins.
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         m_item.menuTitle());
    }
}

void MenuItemWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    m_pressTime.start();
    setColor(m_highlightColor);
    event->accept();
}

void MenuItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Manhattan distance is checked against the platform's drag threshold; once past it the press
    // is dropped, so the later release calls nothing.
    if (m_pressed
        && (event->position().toPoint() - m_pressPos).manhattanLength()
               >= QApplication::startDragDistance()) {
        m_pressed = false;
        setColor(m_backgroundColor);
        emit dragStarted();
    }
}

void MenuItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Nothing to do after a drag, or when the press did not start on this cell.
    if (!m_pressed)
        return;
    m_pressed = false;
    setColor(m_backgroundColor);
    // A long press is not a tap.
    const bool longPress =
        m_pressTime.elapsed() >= QGuiApplication::styleHints()->mousePressAndHoldInterval();
    // A release outside the cell cancels the tap, and an empty onClick is skipped.
    if (!longPress && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick(m_item);
}
