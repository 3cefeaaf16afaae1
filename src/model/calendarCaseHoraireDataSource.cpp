/*
 * Answers the calendar view's questions about one calendar by indexing the owner's entry list
 * through a stored pointer, so every call sees the list as it stands at that moment and the
 * owner's notifyChanged() is what tells the view to read again. Times, text, colour and rows come
 * straight from the entry at that index. entryId and statusText also combine the entry's kind, id
 * and record with the salon's status list.
 */
#include "model/calendarCaseHoraireDataSource.h"

CalendarCaseHoraireDataSource::CalendarCaseHoraireDataSource(
    const QList<CalendarCaseHorairePtr> &entries, QList<CalendarResource> resources,
    QObject *parent)
    : CalendarDataSource(parent)
    , m_entries(&entries)
    , m_resources(std::move(resources))
{}

qsizetype CalendarCaseHoraireDataSource::count() const
{
    return m_entries->size();
}

CalendarEntryPtr CalendarCaseHoraireDataSource::entryAt(qsizetype index) const
{
    return m_entries->at(index);
}

QDateTime CalendarCaseHoraireDataSource::startTime(qsizetype index) const
{
    return m_entries->at(index)->from;
}

QDateTime CalendarCaseHoraireDataSource::endTime(qsizetype index) const
{
    return m_entries->at(index)->to;
}

QString CalendarCaseHoraireDataSource::subject(qsizetype index) const
{
    return m_entries->at(index)->subject();
}

bool CalendarCaseHoraireDataSource::isAllDay(qsizetype index) const
{
    return m_entries->at(index)->isAllDay;
}

QColor CalendarCaseHoraireDataSource::color(qsizetype index) const
{
    return m_entries->at(index)->background;
}

QStringList CalendarCaseHoraireDataSource::resourceIds(qsizetype index) const
{
    const auto &ids = m_entries->at(index)->resourceIds;
    // Entries outside the boarding timeline hold a null pointer, and an empty list is returned for
    // them.
    return ids ? *ids : QStringList();
}

QList<CalendarResource> CalendarCaseHoraireDataSource::resources() const
{
    return m_resources;
}

QString CalendarCaseHoraireDataSource::entryId(qsizetype index) const
{
    const CalendarCaseHoraire &e = *m_entries->at(index);
    if (e.idCaseHoraire.isEmpty())
        return CalendarDataSource::entryId(index);
    // Example: kind "1" with id "42" gives "1:42", and a group of kind "-2000" with id "12;15;"
    // gives "-2000:12;15;".
    return e.typeCase + QLatin1Char(':') + e.idCaseHoraire;
}

QString CalendarCaseHoraireDataSource::statusText(qsizetype index) const
{
    const CalendarCaseHoraire &e = *m_entries->at(index);
    // Groups, notes, blocks and the cancellations' entry draw no status of
    // an appointment of their own.
    if (!m_statuses || !e.caseHoraire || e.typeCase != QLatin1String("1"))
        return {};
    // Linear search in which the first status with a matching id wins. A record whose id is in no
    // status says nothing.
    const QString id = orEmpty(e.caseHoraire->idStatut);
    for (const StatutInfo &s : *m_statuses) {
        if (s.idStatut == id)
            return orEmpty(s.statut);
    }
    return {};
}

bool CalendarCaseHoraireDataSource::isAppointment(qsizetype index) const
{
    return m_entries->at(index)->typeCase == QLatin1String("1");
}
