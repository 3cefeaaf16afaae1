/*
 * Builds the service requests that load a calendar, and reads their replies. firstPassRange picks
 * the dates the first request covers around the shown date. threePassLoad splits a load into that
 * first range, the 366 days after it, and the days before it. readCalendarReply turns a reply into
 * rows or an error text, and withFreeSlots then appends the free slots so they come last.
 */
#include "mainscreen/load/calendarload.h"

#include "model/casehorairestore.h"

#include "model/jsonrecord.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

QString dateText(const QDate &date) { return date.toString(Qt::ISODate); }

// Seconds in a day. Ranges step by elapsed seconds, which onItsDay corrects for the start.
constexpr qint64 kDay = 24 * 3600;

// Durations of the range are elapsed time; a start that lands at 23:00 has
// crossed a change to daylight-saving time and is moved back onto its day.
QDateTime onItsDay(const QDateTime &start)
{
    // Example: a midnight start moved back 3 days across a spring change lands at 23:00 the day
    // before; one more hour puts it back at midnight of the intended day.
    if (start.time().hour() == 23)
        return start.addSecs(3600);
    return start;
}

} // namespace

LoadRequest calendarRequest(const QString &license, int bottomIndex, const QString &idToiletteur,
                            const QDate &dateDebut, const QDate &dateFin)
{
    // Any section other than 0 asks for the reminders, with no groomer and no dates.
    if (bottomIndex != 0)
        return {u"getRappel.php"_s, {{u"license"_s, license}}};
    return {u"getCaseHoraireByToiletteurV14.php"_s,
            {{u"license"_s, license},
             {u"idToiletteur"_s, idToiletteur},
             {u"dateDebut"_s, dateText(dateDebut)},
             {u"dateFin"_s, dateText(dateFin)}}};
}

std::optional<LoadRequest> quickLoadRequest(const QString &license, int bottomIndex,
                                            const QString &idToiletteurSelected,
                                            const QDateTime &firstVisible,
                                            const QDateTime &lastVisible)
{
    // No request without a groomer, or when either visible end is unknown.
    if (idToiletteurSelected == kIdToiletteurAucun || !firstVisible.isValid()
        || !lastVisible.isValid())
        return std::nullopt;
    return calendarRequest(license, bottomIndex, idToiletteurSelected, firstVisible.date(),
                           lastVisible.date());
}

LoadRange firstPassRange(CalendarView view, const QDateTime &displayDate,
                         const QString &idToiletteur, const QDateTime &now)
{
    // An invalid display date falls back to now itself, not to the start of its day.
    const QDateTime base = displayDate.isValid() ? displayDate.date().startOfDay() : now;
    const bool tous = idToiletteur == kIdTous;
    constexpr qint64 almostDay = kDay - 1; // 23 h 59 min 59 s
    switch (view) {
    case CalendarView::Week:
    case CalendarView::WorkWeek:
        // In "Tous" only the shown week is loaded; for one groomer, a week more on each side.
        if (tous)
            return {onItsDay(getPreviousSunday(base)), getNextSaturday(base).addSecs(almostDay)};
        return {onItsDay(getPreviousSunday(base.addSecs(-7 * kDay))),
                getNextSaturday(base).addSecs(7 * kDay + almostDay)};
    case CalendarView::Day:
        // The day view loads one day on each side in "Tous" and three for one groomer; only the
        // start goes through onItsDay.
        if (tous)
            return {onItsDay(base.addSecs(-kDay)), base.addSecs(kDay)};
        return {onItsDay(base.addSecs(-3 * kDay)), base.addSecs(3 * kDay)};
    case CalendarView::Month:
    default:
        // The main screen only puts its calendars in the four views above;
        // the month's wide range is the safe guess for any other.
        return {base.addSecs(-31 * kDay), base.addSecs(31 * kDay)};
    }
}

QList<LoadPass> threePassLoad(const QString &license, int bottomIndex, const QString &dateDebut,
                              const QString &idToiletteur, CalendarView view,
                              const QDateTime &displayDate, const QDateTime &now)
{
    // With no groomer there are no passes.
    if (idToiletteur == kIdToiletteurAucun)
        return {};
    const LoadRange range = firstPassRange(view, displayDate, idToiletteur, now);
    const QDate start = range.start.date();
    const QDate end = range.end.date();
    const LoadRequest first = calendarRequest(license, bottomIndex, idToiletteur, start, end);
    // Outside section 0 the three passes are the same reminder request, each flagged true.
    if (bottomIndex != 0)
        return {{first, true}, {first, true}, {first, true}};

    LoadRequest back = calendarRequest(license, bottomIndex, idToiletteur, start.addDays(-1),
                                       start.addDays(-1));
    // fields[2] is dateDebut in calendarRequest's order, so the third pass runs from the caller's
    // date to the day before the first range.
    back.fields[2].second = dateDebut; // the caller's own text, as given
    // Next days by the calendar, not by 24 hours: across a change of time an
    // elapsed day could skip or repeat a date.
    return {{first, true},
            {calendarRequest(license, bottomIndex, idToiletteur, end.addDays(1), end.addDays(366)),
             false},
            {back, false}};
}

std::optional<LoadRequest> boardingRequest(const QString &license, const QDateTime &firstVisible,
                                           const QDateTime &lastVisible)
{
    if (!firstVisible.isValid() || !lastVisible.isValid())
        return std::nullopt;
    return LoadRequest{u"getCaseHorairePension_V1.php"_s,
                       {{u"license"_s, license},
                        {u"dateDebut"_s, dateText(firstVisible.date())},
                        {u"dateFin"_s, dateText(lastVisible.date())}}};
}

CalendarReply readCalendarReply(const WebReply &reply, const CaseHoraireStore::RowsReady &ready,
                                const CaseHoraireStore::Elsewhere &elsewhere)
{
    CalendarReply result;
    if (!reply.isOk()) {
        // An error status still empties the calendar; no reply keeps it.
        if (reply.received)
            result.rows = QList<CaseHorairePtr>();
        result.error = serviceUnreachableText(reply);
        return result;
    }
    QString error;
    std::optional<QList<CaseHorairePtr>> rows = CaseHoraireStore::read(reply.textUtf8(), &error, ready, elsewhere);
    if (!rows) {
        // An unreadable reply leaves rows unset, as when no reply came, so the calendar is kept.
        result.error = error.isEmpty() ? u"Réponse illisible"_s : error;
        return result;
    }
    result.rows = std::move(rows);
    return result;
}

QList<CaseHorairePtr> withFreeSlots(QList<CaseHorairePtr> rows,
                                    const QList<CaseHorairePtr> &listDispo,
                                    const QString &idToiletteurSelected)
{
    const bool tous = idToiletteurSelected == kIdTous;
    for (const CaseHorairePtr &slot : listDispo) {
        // Null slots are skipped. In "Tous" every other slot is kept; otherwise only the selected
        // groomer's slots.
        if (slot && (tous || slot->idToiletteur == idToiletteurSelected))
            rows.append(slot);
    }
    return rows;
}
