#include "widgets/windowpainthold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

void settleLayouts()
{
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

WindowPaintHold::WindowPaintHold(QWidget *widget, QObject *parent)
    : QObject(parent)
    , m_window(widget ? widget->window() : nullptr)
{
    if (m_window)
        m_window->installEventFilter(this);
}

WindowPaintHold::~WindowPaintHold()
{
    release();
}

void WindowPaintHold::release()
{
    QWidget *window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    window->removeEventFilter(this);
    // The window's paint request was taken here: it asks no other until it
    // has painted, so the one taken is asked again.
    if (std::exchange(m_paintAsked, false))
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool WindowPaintHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_paintAsked = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
