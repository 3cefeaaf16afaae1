/*
 * Keeps the state behind the service editor's two tick lists: which query is out, which reply
 * still counts, and how each row's tick is read from the record and written back into the text a
 * save posts. Breed replies are matched to the species text last asked, so a late answer to an
 * older text is dropped. Groomer replies wait as pending until the page publishes them with the
 * service's codes. In both lists the ids and ticks stay index-aligned with the records.
 */
#include "pages/service/soinslists.h"

#include "pages/common/formrules.h"

bool SoinsBreedList::needsQuery(const QString &espece) const
{
    // While a query for this same text is out, no second one goes. A query for another text may
    // still go, and replyArrived then drops the earlier answer.
    if (m_inFlight && m_lastAsked == espece)
        return false;
    // For example, if the list was loaded for "Chien" and the field now reads "Chat", a query
    // goes. An empty list is asked again even for the same text.
    return m_races.isEmpty() || m_answeredFor != espece;
}

void SoinsBreedList::queryPosted(const QString &search)
{
    m_lastAsked = search;
    m_inFlight = true;
}

bool SoinsBreedList::replyArrived(const QString &search, const std::optional<QList<RaceInfo>> &races,
                                  const QString &codeSoinsCheck)
{
    if (!m_inFlight || search != m_lastAsked)
        return false;
    // A failure still clears the flag, so the next check may ask again. The previous races, ticks
    // and m_answeredFor stay.
    m_inFlight = false;
    if (!races)
        return false;
    m_races = *races;
    m_ids.clear();
    m_ticks.clear();
    for (const RaceInfo &race : m_races) {
        m_ids << orEmpty(race.idRace);
        m_ticks << hasBracketCode(orEmpty(race.soins), codeSoinsCheck);
    }
    m_answeredFor = search;
    return true;
}

void SoinsBreedList::toggle(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < m_ticks.size())
        m_ticks[index] = !m_ticks.at(index);
}

QString SoinsBreedList::raceIds() const
{
    QString text;
    // For example, ids "12" and "40" with ticks true and false give "12,9999999". With nothing
    // ticked the result is "9999999" alone.
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        if (m_ticks.at(i))
            text += m_ids.at(i) + QLatin1Char(',');
    }
    return text + QStringLiteral("9999999");
}

bool SoinsGroomerList::needsQuery() const
{
    // A held reply or a non-empty published list blocks a new query, so a published but empty list
    // is asked again.
    return !m_inFlight && !m_pending && m_groomers.isEmpty();
}

void SoinsGroomerList::replyArrived(const std::optional<QList<ToiletteurInfo>> &groomers)
{
    m_inFlight = false;
    // A failed reply keeps the earlier pending reply, if any, and the published list.
    if (groomers)
        m_pending = *groomers;
}

void SoinsGroomerList::publish(const QString &toiletteurs)
{
    if (!m_pending)
        return;
    m_groomers = *m_pending;
    m_pending.reset();
    m_ids.clear();
    m_ticks.clear();
    for (const ToiletteurInfo &groomer : m_groomers) {
        m_ids << orEmpty(groomer.idToiletteur);
        m_ticks << hasBracketCode(toiletteurs, orEmpty(groomer.codeToiletteur));
    }
    m_published = true;
}

void SoinsGroomerList::toggle(int index)
{
    if (index >= 0 && index < m_ticks.size())
        m_ticks[index] = !m_ticks.at(index);
}

QString SoinsGroomerList::toiletteurs() const
{
    const qsizetype ticked = m_ticks.count(true);
    // For example, with three groomers, ticking two gives their two codes bracketed, while ticking
    // none or all three gives "".
    if (ticked == 0 || ticked == m_ticks.size())
        return QString();
    QStringList codes;
    for (qsizetype i = 0; i < m_groomers.size(); ++i) {
        if (m_ticks.at(i))
            codes << orEmpty(m_groomers.at(i).codeToiletteur);
    }
    return bracketCodes(codes);
}
