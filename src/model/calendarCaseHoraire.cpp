/*
 * Turns schedule records into calendar entries. ofRecord reads the date, the times and the colour,
 * and returns null when any of them cannot be read. An entry's text can be given directly or
 * rendered from its record on the first call to subject(); after that the text is cached. Boarding
 * entries also carry one resource id, the record's groomer.
 */
#include "model/calendarCaseHoraire.h"

#include "util/utils.h"

using namespace Qt::StringLiterals;

// The subject is stored as finished text. resourceIds becomes an owned const list when given, and
// stays null otherwise.
CalendarCaseHoraire::CalendarCaseHoraire(QString subject, QDateTime from, QDateTime to,
                                         QColor background, bool isAllDay, QString idCaseHoraire,
                                         QString typeCase, CaseHorairePtr caseHoraire,
                                         std::optional<QStringList> resourceIds)
    : from(std::move(from))
    , to(std::move(to))
    , background(background)
    , idCaseHoraire(std::move(idCaseHoraire))
    , typeCase(std::move(typeCase))
    , caseHoraire(std::move(caseHoraire))
    , resourceIds(resourceIds ? std::make_unique<const QStringList>(std::move(*resourceIds)) : nullptr)
    , isAllDay(isAllDay)
    , m_subject(std::move(subject))
{}

// Without a record, the rendering falls back to Text, so subject() never calls through a null
// caseHoraire and returns an empty subject.
CalendarCaseHoraire::CalendarCaseHoraire(Rendering rendering, QDateTime from, QDateTime to,
                                         QColor background, bool isAllDay, QString idCaseHoraire,
                                         QString typeCase, CaseHorairePtr caseHoraire)
    : from(std::move(from))
    , to(std::move(to))
    , background(background)
    , idCaseHoraire(std::move(idCaseHoraire))
    , typeCase(std::move(typeCase))
    , caseHoraire(std::move(caseHoraire))
    , isAllDay(isAllDay)
    , m_rendering(this->caseHoraire ? rendering : Rendering::Text)
{}

// A const method that fills m_subject and resets m_rendering on its first call. Later calls return
// the cached text, so later changes to the record are not seen.
const QString &CalendarCaseHoraire::subject() const
{
    if (m_rendering != Rendering::Text) {
        std::optional<QString> text;
        // Long and Short pick their renderer; any other non-Text rendering gets the single-line
        // text.
        if (m_rendering == Rendering::Long)
            text = caseHoraire->toStringLong();
        else if (m_rendering == Rendering::Short)
            text = caseHoraire->toStringShort();
        else
            text = caseHoraire->toStringSingleLine();
        // A renderer that returns no text leaves the subject empty.
        m_subject = text.value_or(QString());
        m_rendering = Rendering::Text;
    }
    return m_subject;
}

void CalendarCaseHoraire::setSubject(QString text)
{
    m_subject = std::move(text);
    // Cancels any pending rendering, so subject() will not overwrite this text.
    m_rendering = Rendering::Text;
}

CalendarCaseHorairePtr CalendarCaseHoraire::ofRecord(const CaseHorairePtr &record,
                                                     const QString &subject)
{
    // A null record gives a null entry.
    if (!record)
        return nullptr;
    const std::optional<QDateTime> from = factDateTime(record->dateJour, record->hreDebut);
    const std::optional<QDateTime> to = factDateTime(record->dateJour, record->hreFin);
    const std::optional<QColor> color = record->getColor();
    // If the date, either time or the colour cannot be read, the result is null, so callers must
    // check it.
    if (!from || !to || !color)
        return nullptr;
    const QString kind = orEmpty(record->typeCase);
    // A typeCase of "-99" makes the entry all-day. An absent typeCase becomes "".
    return std::make_shared<CalendarCaseHoraire>(subject, *from, *to, *color, kind == u"-99"_s,
                                                 orEmpty(record->idCaseHoraire), kind, record);
}

CalendarCaseHorairePtr CalendarCaseHoraire::ofBoardingRecord(const CaseHorairePtr &record,
                                                             const QString &subject)
{
    CalendarCaseHorairePtr entry = ofRecord(record, subject);
    // A boarding entry gets exactly one resource, the record's groomer id, or "" when it is
    // absent.
    if (entry)
        entry->resourceIds = std::make_unique<const QStringList>(QStringList{orEmpty(record->idToiletteur)});
    return entry;
}

CalendarCaseHorairePtr CalendarCaseHoraire::empty()
{
    // A zero-length white entry at the current time, with no record and no text.
    const QDateTime now = QDateTime::currentDateTime();
    return std::make_shared<CalendarCaseHoraire>(QString(), now, now, QColor(Qt::white), false,
                                                 QString(), QString());
}
