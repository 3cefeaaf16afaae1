/*
 * A header arrow button that is reached by Tab rather than by a click's focus. It paints nothing
 * but a rounded focus frame, and clicks on Return or Enter.
 */
#include "platform/calendar/calendarnavigationbutton.h"

#include <QKeyEvent>
#include <QPainter>

CalendarNavigationButton::CalendarNavigationButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // A click leaves the keys where they were, on the calendar's item.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void CalendarNavigationButton::paintEvent(QPaintEvent *)
{
    // Without focus the button stays transparent over the arrow the calendar paints.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x21, 0x21, 0x21), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 4, 4);
}

void CalendarNavigationButton::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is ignored, so holding Return clicks once. Other keys, Space included, go to
    // QAbstractButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
