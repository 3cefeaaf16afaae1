/*
 * Turns one calendar tap into a TapDecision without side effects. decideTap sets the selected date
 * first and then splits. A tap on an entry goes to informOnEntry on the first tap and to
 * actOnEntry on the second. A tap on empty space goes to tapOnCell, which applies the second-tap
 * test, the loaded-range rules and the midnight header rule. Entry kinds are told apart by their
 * typeCase string, and exact codes are tested before the catch-all for any code containing a
 * minus.
 */
#include "mainscreen/calendar/taprules.h"

#include "util/utils.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

bool isListEntry(const QString &typeCase)
{
    // These three codes always list their appointments and never count as a second tap.
    return typeCase == u"-1000"_s || typeCase == u"-2000"_s || typeCase == u"-2001"_s;
}

QString noteOf(const CalendarCaseHoraire &entry)
{
    return entry.caseHoraire ? orEmpty(entry.caseHoraire->noteRDV).trimmed() : QString();
}

// A second tap acts on the entry by its kind.
void actOnEntry(const TapContext &context, const CalendarCaseHoraire &entry, TapDecision &d)
{
    const QString &kind = entry.typeCase;
    // A default record stands in when the entry has none, so the ids below come out empty.
    const CaseHoraire record = entry.caseHoraire ? *entry.caseHoraire : CaseHoraire();
    if (kind == u"1"_s) {
        d.open = TapOpen::CaseHorairePage;
        d.id = orEmpty(record.idCaseHoraire);
        // Section 4 opens the editor with the boarding lists; every other section gets the
        // groomers' lists.
        d.lists = context.bottomIndex == 4 ? TapLists::Boarding : TapLists::Groomers;
        d.date = d.dateSelected;
    } else if (kind == u"-98"_s) {
        d.open = TapOpen::AnimalPage;
        d.id = orEmpty(record.idAnimal);
        d.idClient = orEmpty(record.idClient);
    } else if (kind == u"-100"_s) {
        d.open = TapOpen::CaseHorairePage;
        d.id = u"0"_s;
        d.lists = TapLists::Groomers;
        // The new appointment starts at the entry's own start, not at the tapped point.
        d.date = entry.from;
    } else if (kind.contains(u'-')) {
        d.open = TapOpen::CaseNaPage;
        d.id = orEmpty(record.idCaseHoraire);
        d.date = d.dateSelected;
    }
    d.tap = TapMemory::Forget;
    d.entry = TapMemory::Forget;
}

// A first tap shows what the entry holds; groups and cancellations list
// their appointments at every tap.
void informOnEntry(const TapContext &context, const CalendarCaseHoraire &entry, TapDecision &d)
{
    const QString &kind = entry.typeCase;
    d.tap = TapMemory::Remember;
    d.entry = TapMemory::Remember;
    if (isListEntry(kind)) {
        d.listMode = kind == u"-1000"_s ? kModeAnnulation : kModeGroupe;
        // The entry's id string is passed on as the list's ids, and its start is cut to
        // year-month-day.
        d.listIds = entry.idCaseHoraire;
        d.listDate = getDatePart(entry.from);
        // The tap date is forgotten while the entry stays remembered. Because list kinds fail the
        // second-tap test, every tap on them lists again.
        d.tap = TapMemory::Forget;
        d.dismissInfoBar = true;
    } else if (kind == u"-99"_s) {
        d.bar = TapBar::DayNote;
    } else if (kind.contains(u'-')) {
        // A block whose note is blank shows nothing, yet both memories stay set to Remember.
        if (noteOf(entry).isEmpty())
            return;
        // caseHoraire is non-null here, since noteOf is empty without it. A missing long text
        // gives an empty toast.
        if (context.phoneLayout)
            d.phoneToast = entry.caseHoraire->toStringLong().value_or(QString());
        else
            d.bar = TapBar::Block;
    } else if (kind == u"1"_s) {
        d.bar = TapBar::Appointment;
    }
}

void tapOnCell(const TapContext &context, const CalendarTapDetails &details, const QString &idToiletteur,
               TapDecision &d)
{
    const QDateTime tapped = details.dateTime;
    d.weekdayToast = weekdayTimeText(tapped);
    bool headerRule = true;
    // The reminders sub-view keeps the cell rule off until another sub-view
    // is chosen, whatever the section.
    if (context.bottomIndex != 5 && context.moreIndex != 10) {
        // A second tap needs both the same date-time and the same groomer column. The same slot in
        // another column starts over.
        const bool second = context.lastTapDateTime && *context.lastTapDateTime == tapped
                            && context.lastTapIdToiletteur == idToiletteur;
        if (second) {
            if (context.view == CalendarView::Month) {
                d.tap = TapMemory::Forget;
                d.newView = CalendarView::Day;
                d.viewDate = tapped;
                d.selectViewDate = true;
                headerRule = false;
            } else if (context.bottomIndex == 4) {
                // Stays remembered: each further tap opens another.
                d.open = TapOpen::CaseHorairePage;
                d.id = u"0"_s;
                d.lists = TapLists::Boarding;
                d.date = d.dateSelected;
            } else {
                d.open = TapOpen::CaseHorairePage;
                d.id = u"0"_s;
                d.lists = TapLists::Groomers;
                d.date = tapped;
                d.tap = TapMemory::Forget;
            }
        } else {
            d.tap = TapMemory::Remember;
            // On a first tap, a date before the loaded bound is refused for "user" and "single"
            // accounts. Other accounts reload from 45 days before the tapped date. A date later
            // than now minus 45 days instead sets the bound to now minus 45 days.
            if (d.dateSelected < context.dateDebutCharge) {
                if (context.typeCompte == u"user"_s || context.typeCompte == u"single"_s) {
                    d.pastDate = PastDate::Refuse;
                } else {
                    d.pastDate = PastDate::LoadBack;
                    d.newDateDebutCharge = d.dateSelected.addDays(-45);
                }
            } else if (context.now.addDays(-45) < d.dateSelected) {
                d.pastDate = PastDate::MoveBound;
                d.newDateDebutCharge = context.now.addDays(-45);
            }
        }
    }
    const bool dayViews = context.view == CalendarView::WorkWeek || context.view == CalendarView::Week
                          || context.view == CalendarView::Day;
    // A tap at exactly 00:00 in a day view toggles between Day and WorkWeek and moves the
    // selection to noon of that date. The rule is skipped after a month-view double tap, which has
    // already chosen its view.
    if (headerRule && dayViews && tapped.time().hour() == 0 && tapped.time().minute() == 0) {
        // A Forget already set is kept; otherwise only the date-time is dropped and the groomer
        // stays.
        if (d.tap != TapMemory::Forget)
            d.tap = TapMemory::ForgetDateTime;
        d.newView = context.view == CalendarView::Day ? CalendarView::WorkWeek : CalendarView::Day;
        d.dateSelected = QDateTime(tapped.date(), QTime(12, 0));
        d.viewDate = d.dateSelected;
        d.selectViewDate = false;
    }
}

} // namespace

QString weekdayTimeText(const QDateTime &dateTime)
{
    return QLocale(QLocale::French, QLocale::Canada).toString(dateTime.date(), u"dddd"_s) + u' '
           + dateTime.toString(u"HH:mm"_s);
}

TapDecision decideTap(const TapContext &context, const CalendarTapDetails &details,
                      const QString &idToiletteur)
{
    TapDecision d;
    d.dateSelected = details.dateTime;
    if (details.isEntry()) {
        const auto entry = std::dynamic_pointer_cast<CalendarCaseHoraire>(details.firstEntry());
        // An entry of another type gives a decision carrying only the tap's date.
        if (!entry)
            return d;
        d.selectedEntry = entry;
        // For entries, the selection is the entry's start, not the tapped point.
        d.dateSelected = entry->from;
        // The empty entry stands for none: an entry without an id is no
        // second tap on it.
        const bool second = context.lastEntry && context.lastEntry->caseHoraire
                            && context.lastEntry->idCaseHoraire == entry->idCaseHoraire
                            && !isListEntry(entry->typeCase);
        if (second)
            actOnEntry(context, *entry, d);
        else
            informOnEntry(context, *entry, d);
        return d;
    }
    tapOnCell(context, details, idToiletteur, d);
    return d;
}
