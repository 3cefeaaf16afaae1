#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CalendarWidget;

// Calendars shown side by side on one hour scale (one column per person):
// in the day views, the all-day panel of each takes the height of the
// tallest among those shown, so that their hours line up.
class CalendarScaleGroup : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Through CalendarWidget::setScaleGroup.
    void add(CalendarWidget *calendar);
    void remove(CalendarWidget *calendar);

    // The all-day rows that the members shown, but `asking`, need.
    int allDayRowsBeside(const CalendarWidget *asking) const;

Q_SIGNALS:
    // What a member needs may have changed: the others lay out again.
    void memberChanged(CalendarWidget *member);

private:
    QList<QPointer<CalendarWidget>> m_members;
};
