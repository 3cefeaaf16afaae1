#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CalendarWidget;

// Calendars shown side by side on one hour scale (one column per person):
// in the day views, the all-day panel of each takes the height of the
// tallest among those shown, each leaves below its hours the room that the
// most covered one needs to scroll clear of what floats over it, and they
// scroll together, so that their hours line up.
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
    // How far up from their foot what floats over the members shown reaches.
    double coveredBottom() const;

    // The hours' scroll the members share; `by` moved it.
    int verticalScroll() const { return m_scroll; }
    void setVerticalScroll(CalendarWidget *by, int y);

Q_SIGNALS:
    // What a member needs may have changed: the others lay out again.
    void memberChanged(CalendarWidget *member);
    // The others follow.
    void scrolled(CalendarWidget *by);

private:
    QList<QPointer<CalendarWidget>> m_members;
    int m_scroll = 0;
};
