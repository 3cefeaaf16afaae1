#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/statutInfo.h"
#include "platform/calendar/calendardatasource.h"

#include <QList>

// What the calendar view reads of one calendar. It reads the owner's entry
// list in place, never a copy: the owner keeps the list alive as long as the
// source and calls notifyChanged() after changing it. The resources are the
// boarding groomers' rows of the timeline, empty for the other calendars.
class CalendarCaseHoraireDataSource : public CalendarDataSource
{
    Q_OBJECT

public:
    explicit CalendarCaseHoraireDataSource(const QList<CalendarCaseHorairePtr> &entries,
                                           QList<CalendarResource> resources = {},
                                           QObject *parent = nullptr);

    qsizetype count() const override;
    CalendarEntryPtr entryAt(qsizetype index) const override;
    QDateTime startTime(qsizetype index) const override;
    QDateTime endTime(qsizetype index) const override;
    QString subject(qsizetype index) const override;
    bool isAllDay(qsizetype index) const override;
    QColor color(qsizetype index) const override;
    QStringList resourceIds(qsizetype index) const override;
    QList<CalendarResource> resources() const override;
    // The record's id with its kind: a reload makes new entries for the
    // same appointments. Entries without one are themselves.
    QString entryId(qsizetype index) const override;
    // An appointment's status by its name in `statuses` (the salon's list,
    // which outlives the source; none: no status is said).
    void setStatuses(const QList<StatutInfo> *statuses) { m_statuses = statuses; }
    QString statusText(qsizetype index) const override;
    // Appointments ("1") only: not the blocks, day notes, reminders, amount
    // cells, free slots nor the day's cancelled appointments.
    bool isAppointment(qsizetype index) const override;

private:
    const QList<CalendarCaseHorairePtr> *m_entries;
    QList<CalendarResource> m_resources;
    const QList<StatutInfo> *m_statuses = nullptr;
};
