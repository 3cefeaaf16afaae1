// The calendar among its neighbours: the calendars beside it on one hour
// scale, what floats over it, and the header's arrows as controls.
#include "platform/calendar/calendarwidget.h"

#include "platform/calendar/calendarnavigationbutton.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {
// The header's arrows by what they do in the view.
std::pair<QString, QString> navigationNames(CalendarView view, int timelineDays)
{
    // Views that step by weeks share the week names. A timeline of exactly 7 days also reads as a
    // week, 3 days read as "3 jours précédents", and 1 day or fewer falls through to the day names
    // below.
    switch (view) {
    case CalendarView::Week:
    case CalendarView::WorkWeek:
        return {QStringLiteral("Semaine précédente"), QStringLiteral("Semaine suivante")};
    case CalendarView::Month:
        return {QStringLiteral("Mois précédent"), QStringLiteral("Mois suivant")};
    case CalendarView::TimelineDay:
        if (timelineDays == 7)
            return {QStringLiteral("Semaine précédente"), QStringLiteral("Semaine suivante")};
        if (timelineDays > 1)
            return {QStringLiteral("%1 jours précédents").arg(timelineDays),
                    QStringLiteral("%1 jours suivants").arg(timelineDays)};
        break;
    case CalendarView::Day:
        break;
    }
    return {QStringLiteral("Jour précédent"), QStringLiteral("Jour suivant")};
}
} // namespace

void CalendarWidget::setScaleGroup(CalendarScaleGroup *group)
{
    if (m_scaleGroup == group)
        return;
    // Leaving a group undoes both directions of its connections. memberChanged on the old group
    // then makes the members left behind lay out again without this one.
    if (m_scaleGroup) {
        disconnect(m_scaleGroup, nullptr, this, nullptr);
        disconnect(m_vbar, nullptr, m_scaleGroup, nullptr);
        m_scaleGroup->remove(this);
        Q_EMIT m_scaleGroup->memberChanged(this);
    }
    m_scaleGroup = group;
    if (group) {
        group->add(this);
        // Another member's change can alter the shared room or rows, so this one lays out again;
        // its own emission is ignored.
        connect(group, &CalendarScaleGroup::memberChanged, this, [this](CalendarWidget *member) {
            if (member == this)
                return;
            m_layoutDirty = true;
            m_itemsDirty = true;
            update();
        });
        connect(group, &CalendarScaleGroup::scrolled, this, [this](CalendarWidget *by) {
            if (by != this)
                followGroupScroll();
        });
        // The group is the receiver, so this connection ends with the group, and it is the one the
        // disconnect of m_vbar above removes.
        connect(m_vbar, &QScrollBar::valueChanged, group, [this, group](int y) {
            // The month shows no hours; the timeline's rows are its own.
            if (!m_quietScroll && m_layoutView != CalendarView::TimelineDay && m_vbar->isVisible())
                group->setVerticalScroll(this, y);
        });
    }
    // Joining or leaving a group changes the shared room and scroll, so the whole widget is
    // recomputed.
    invalidate();
}

void CalendarWidget::setCoveringWidgets(const QList<QWidget *> &widgets)
{
    // QPointer skips widgets already destroyed; the live ones stop being watched before the list
    // is replaced.
    for (const QPointer<QWidget> &w : std::as_const(m_covering)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_covering.clear();
    for (QWidget *w : widgets) {
        if (!w)
            continue;
        m_covering.append(w);
        w->installEventFilter(this);
    }
    invalidate();
}

bool CalendarWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A covering widget that moves, resizes, shows or hides changes coveringRects, so layout
        // and items are marked dirty and repainted on the next paint.
        if (watched->isWidgetType() && m_covering.contains(static_cast<QWidget *>(watched))) {
            // The room to scroll over changes, not what is shown.
            m_layoutDirty = true;
            m_itemsDirty = true;
            update();
        }
        break;
    default:
        break;
    }
    // No event is consumed here: the watched widget still receives every one.
    return QWidget::eventFilter(watched, event);
}

// What floats over the lower half of the calendar, in its coordinates.
QList<QRect> CalendarWidget::coveringRects() const
{
    QList<QRect> rects;
    for (const QPointer<QWidget> &w : m_covering) {
        if (!w || !w->isVisible() || w->window() != window())
            continue;
        // The position goes through global coordinates, so a widget under another parent still
        // lands in this widget's coordinates. Only widgets whose bottom passes the vertical middle
        // are counted.
        const QRect r(mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
        if (r.intersects(rect()) && r.bottom() > height() / 2)
            rects.append(r);
    }
    return rects;
}

double CalendarWidget::ownCoveredBottom() const
{
    double room = 0;
    for (const QRect &r : coveringRects())
        room = qMax(room, height() - r.top() + coverGap);
    return room;
}

double CalendarWidget::coveredBottom() const
{
    // Every column leaves the same room, so that they scroll as one.
    if (m_scaleGroup)
        return qMax(ownCoveredBottom(), m_scaleGroup->coveredBottom());
    return ownCoveredBottom();
}

void CalendarWidget::followGroupScroll()
{
    if (!m_scaleGroup || m_layoutView == CalendarView::TimelineDay || m_layoutView == CalendarView::Month)
        return;
    // m_quietScroll is true only while the value is set, so the valueChanged handler does not send
    // the group's own value back to it. The rollback restores the flag on every exit.
    const QScopedValueRollback quiet(m_quietScroll, true);
    m_vbar->setValue(m_scaleGroup->verticalScroll());
}

int CalendarWidget::allDayRowsNeeded()
{
    // Month and timeline views have no all-day rows, and a hidden calendar asks for none. Both
    // give 0 without touching the cache.
    if (view() == CalendarView::Month || view() == CalendarView::TimelineDay || !(isWindow() || isVisibleTo(window())))
        return 0;
    if (m_allDayNeedDirty) {
        // The index is brought up to date before the count reads it. The result is then kept until
        // m_allDayNeedDirty is set again.
        ensureIndex();
        m_allDayNeed = CalendarDayLayout::allDayRowCount(m_index, visibleDates());
        m_allDayNeedDirty = false;
    }
    return m_allDayNeed;
}

void CalendarWidget::placeNavigation()
{
    // The header geometry comes from the view that was last laid out, not from view(), so the
    // arrows match what is painted.
    const CalendarHeaderGeometry &header = m_layoutView == CalendarView::Month         ? m_month.header
                                           : m_layoutView == CalendarView::TimelineDay ? m_timeline.header
                                                                                       : m_day.header;
    // A null back rectangle means this header has no arrows, and both buttons are hidden.
    const bool shown = !header.back.isNull();
    if (shown) {
        m_back->setGeometry(header.back.toRect());
        m_forward->setGeometry(header.forward.toRect());
        const auto [back, forward] = navigationNames(m_layoutView, m_settings.timeSlot.numberOfDays);
        // Names and tooltips are set only when they differ, so a layout pass that changes nothing
        // leaves the buttons untouched.
        if (m_back->accessibleName() != back) {
            m_back->setAccessibleName(back);
            m_back->setToolTip(back);
        }
        if (m_forward->accessibleName() != forward) {
            m_forward->setAccessibleName(forward);
            m_forward->setToolTip(forward);
        }
    }
    m_back->setVisible(shown);
    m_forward->setVisible(shown);
}

double CalendarWidget::uncoveredHeight(const QRectF &viewport, double left, double right) const
{
    double extent = viewport.height();
    for (const QRect &r : coveringRects()) {
        // Only covers that overlap the column horizontally and start below the viewport's top
        // shorten it. QRect::right() is inclusive, so +1 gives the exclusive edge. Example: a
        // viewport at top 40 with height 500 and a cover at top 400 gives 360 - coverGap.
        if (r.left() < right && r.right() + 1 > left && r.top() > viewport.top())
            extent = qMin(extent, r.top() - coverGap - viewport.top());
    }
    // The height is kept at least 1 even when a cover reaches the viewport's top.
    return qMax(1.0, extent);
}
