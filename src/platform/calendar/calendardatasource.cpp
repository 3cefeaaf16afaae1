/*
 * Gives the default answers to the source's optional questions, and turns the owner's notify calls
 * into the signals the view listens to.
 */
#include "platform/calendar/calendardatasource.h"

CalendarDataSource::CalendarDataSource(QObject *parent)
    : QObject(parent)
{
}

CalendarDataSource::~CalendarDataSource() = default;

QString CalendarDataSource::subject(qsizetype) const
{
    return {};
}

bool CalendarDataSource::isAllDay(qsizetype) const
{
    return false;
}

QColor CalendarDataSource::color(qsizetype) const
{
    return {};
}

QStringList CalendarDataSource::resourceIds(qsizetype) const
{
    return {};
}

QList<CalendarResource> CalendarDataSource::resources() const
{
    return {};
}

QString CalendarDataSource::statusText(qsizetype) const
{
    return {};
}

bool CalendarDataSource::isAppointment(qsizetype) const
{
    return true;
}

QString CalendarDataSource::entryId(qsizetype index) const
{
    // Uses the entry object's address in hexadecimal. It stays the same while the source keeps
    // handing back the same shared object, and changes when a new object replaces it.
    return QString::number(quintptr(entryAt(index).get()), 16);
}

void CalendarDataSource::notifyChanged()
{
    Q_EMIT dataChanged();
}

void CalendarDataSource::notifyAppended(qsizetype first)
{
    Q_EMIT appended(first);
}

void CalendarDataSource::notifyEntriesChanged(const QList<qsizetype> &positions)
{
    // An empty list emits nothing, so the view does not re-read for no change.
    if (!positions.isEmpty())
        Q_EMIT entriesChanged(positions);
}
