#pragma once

#include "platform/calendar/calendardatasource.h"
#include "platform/calendar/calendarsettings.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>

// An entry as a salon-free test would make one.
class TestEntry : public CalendarEntry
{
public:
    TestEntry(QString subject, QDateTime from, QDateTime to, QColor background = QColor(0x33, 0x99, 0x33),
              bool allDay = false, QStringList resourceIds = {})
        : subject(std::move(subject))
        , from(std::move(from))
        , to(std::move(to))
        , background(background)
        , allDay(allDay)
        , resourceIds(std::move(resourceIds))
    {
    }
    QString subject;
    QDateTime from;
    QDateTime to;
    QColor background;
    bool allDay;
    QStringList resourceIds;
    QString id; // what it stands for; none: the entry object itself
    QString status;
    bool appointment = true;
};

// Reads a list it does not own, as the records' data source does.
class TestSource : public CalendarDataSource
{
public:
    explicit TestSource(const QList<CalendarEntryPtr> *entries, const QList<CalendarResource> *resources = nullptr)
        : m_entries(entries)
        , m_resources(resources)
    {
    }
    qsizetype count() const override { return m_entries->size(); }
    CalendarEntryPtr entryAt(qsizetype i) const override { return m_entries->at(i); }
    QDateTime startTime(qsizetype i) const override { return at(i)->from; }
    QDateTime endTime(qsizetype i) const override { return at(i)->to; }
    QString subject(qsizetype i) const override { return at(i)->subject; }
    bool isAllDay(qsizetype i) const override { return at(i)->allDay; }
    QColor color(qsizetype i) const override { return at(i)->background; }
    QStringList resourceIds(qsizetype i) const override { return at(i)->resourceIds; }
    QList<CalendarResource> resources() const override { return m_resources ? *m_resources : QList<CalendarResource>(); }
    QString statusText(qsizetype i) const override { return at(i)->status; }
    bool isAppointment(qsizetype i) const override { return at(i)->appointment; }
    QString entryId(qsizetype i) const override
    {
        return at(i)->id.isEmpty() ? CalendarDataSource::entryId(i) : at(i)->id;
    }

private:
    TestEntry *at(qsizetype i) const { return static_cast<TestEntry *>(m_entries->at(i).get()); }
    const QList<CalendarEntryPtr> *m_entries;
    const QList<CalendarResource> *m_resources;
};

// The grid the layout and widget tests measure against: header 40, view
// header 60, ruler 50, 07:00 to 19:00 in half hours `slotHeight` high (-1:
// the half hours share the height).
inline CalendarSettings testSettings(double slotHeight)
{
    CalendarSettings s;
    s.header.height = 40;
    s.viewHeader.height = 60;
    s.timeSlot.timeRulerSize = 50;
    s.timeSlot.firstHour = 7;
    s.timeSlot.lastHour = 19;
    s.timeSlot.slotMinutes = 30;
    s.timeSlot.slotHeight = slotHeight;
    return s;
}

inline QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
