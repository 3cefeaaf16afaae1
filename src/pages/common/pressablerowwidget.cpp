/*
 * Makes a plain widget pressable: releasing the left button inside it, or pressing Return, Enter
 * or Space while it has the focus, runs the callback given to the constructor.
 */
#include "pages/common/pressablerowwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

PressableRowWidget::PressableRowWidget(std::function<void()> pressed, QWidget *parent)
    : QWidget(parent)
    , m_pressed(std::move(pressed))
{
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab or a click give the row the keys keyPressEvent reads.
    setFocusPolicy(Qt::StrongFocus);
}

void PressableRowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_pressed();
}

void PressableRowWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        m_pressed();
    else
        QWidget::keyPressEvent(event);
}
