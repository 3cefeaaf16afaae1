#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// What the calendar view shows. The view never copies entries: it hands the
// very objects it was given back to the entry builder and to its callbacks.
class CalendarEntry
{
public:
    virtual ~CalendarEntry() = default;
};

using CalendarEntryPtr = std::shared_ptr<CalendarEntry>;

// One row of the timeline.
struct CalendarResource
{
    QString id;
    QString displayName;
    QColor color;
};

// The list adapter the calendar view reads. Positions run from 0 to count()-1;
// questions a source does not answer take the view's defaults.
class CalendarDataSource : public QObject
{
    Q_OBJECT

public:
    explicit CalendarDataSource(QObject *parent = nullptr);
    ~CalendarDataSource() override;

    virtual qsizetype count() const = 0;
    virtual CalendarEntryPtr entryAt(qsizetype index) const = 0;
    virtual QDateTime startTime(qsizetype index) const = 0;
    virtual QDateTime endTime(qsizetype index) const = 0;
    virtual QString subject(qsizetype index) const;
    virtual bool isAllDay(qsizetype index) const;
    virtual QColor color(qsizetype index) const; // invalid QColor: the view's default
    virtual QStringList resourceIds(qsizetype index) const;
    virtual QList<CalendarResource> resources() const;
    // What the entry stands for, the same across re-reads of the list (a
    // record's id): the view keeps an entry's accessible item and its
    // keyboard focus on it while its position changes. By default the entry
    // object itself.
    virtual QString entryId(qsizetype index) const;
    // What the entry's colour tells, in words, for those who do not see it
    // (an appointment's status): screen readers hear it with the subject.
    virtual QString statusText(qsizetype index) const;
    // Whether the entry is an appointment: a month day is said with the
    // number of its appointments, not of everything drawn on it. By default
    // every entry is one.
    virtual bool isAppointment(qsizetype index) const;

    // The owner changed the list in place: the view re-reads it.
    void notifyChanged();
    // The owner added entries at the end, from position `first` on, and
    // changed none before it: the view reads only the new ones.
    void notifyAppended(qsizetype first);
    // The owner changed the entries at `positions` in place (their times,
    // text or colour), the list's length and the other entries as they
    // were: the view re-reads those alone.
    void notifyEntriesChanged(const QList<qsizetype> &positions);

Q_SIGNALS:
    void dataChanged();
    void appended(qsizetype first);
    void entriesChanged(const QList<qsizetype> &positions);
};
