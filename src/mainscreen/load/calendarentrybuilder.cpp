/*
 * Turns the service's schedule cells into calendar entries: one list for the single calendar or,
 * when "Tous" is selected, one list per groomer column. EntryBuilder works out each cell's kind
 * and reads its date and hours once, then hands it to a per-kind method that appends to a Target.
 * Appointments that start at the same minute are gathered into a group, and the group's fields
 * land on its first entry when the group closes. Cells may arrive in several batches through
 * CalendarEntryFeed; finish() comes last because it closes open groups and appends the
 * cancellation entries. Each cell that is refused or shown only in part is recorded as a
 * CellFailure.
 */
#include "mainscreen/load/calendarentrybuilder.h"

#include "mainscreen/load/groupbuilder.h"
#include "util/utils.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rendering = CalendarCaseHoraire::Rendering;

// The colour and separator of the per-day cancellation entries that addCancellations builds.
const QColor kRougeAnnulation(0xF4, 0x43, 0x36);
const QString kSeparateurAnnulation = u"\n==========\n"_s;

// Whole minutes of the calendar's own hours, rounded.
qint64 minutesOf(double hours) { return qint64(std::round(hours * 60)); }

// A stay of a year at most: the day pieces of a longer one are cut there.
constexpr qint64 kMaxDayPieces = 366;

// Nothing marks a cell that is skipped without any failure, unlike an unreadable kind, for which
// kindOf returns no value at all.
enum class Kind { Nothing, Cancelled, Reminder, Appointment, Amount, Block };

// One list the builder fills: the single calendar or a groomer column. Each
// keeps its own group, so a group's fields go to the group's own entry and
// never to a block, a reminder or another groomer's appointment.
struct Target
{
    // The entries built for this list; finish() moves them into the result.
    QList<CalendarCaseHorairePtr> entries;
    // The group under way: its fields go to its first entry once it is
    // complete, so a large group costs no more than its appointments.
    std::optional<GroupBuilder> group;
    std::optional<QString> groupBroken; // why its first appointment lets none join
    qint64 groupKey = 0; // start of the group's first appointment, in minutes by the clock
    // The first appointment's entry, which is already in entries; it is empty when no group is
    // open.
    CalendarCaseHorairePtr groupEntry;
    QList<CalendarCaseHorairePtr> groupMembers; // each joined one's own entry, if the group fails
    // Cancelled appointments held until finish(), which merges them into all-day entries.
    QList<CaseHorairePtr> cancelled;
};

} // namespace

// Holds one build's state across any number of add() batches, so a group left open at the end of
// one batch can still be joined by the first cells of the next.
class EntryBuilder
{
public:
    // columnCount counts every name of listNomToiletteur except the last, so two groomers plus
    // "Tous" give 2 columns and 3 targets, and an empty list gives 0 columns and only the single
    // target. grouping holds only for the day view with groupRdvDay, or for a week view with
    // groupRdvWeek.
    explicit EntryBuilder(const EntryBuildSettings &settings)
        : s(settings),
          columnCount(qMax<qsizetype>(0, settings.listNomToiletteur.size() - 1)),
          targets(size_t(columnCount + 1)),
          tous(settings.nomToiletteurSelected == kNomTous),
          grouping((settings.groupRdvDay && settings.view == CalendarView::Day)
                   || (settings.groupRdvWeek
                       && (settings.view == CalendarView::Week
                           || settings.view == CalendarView::WorkWeek)))
    {
    }

    void add(const QList<CaseHorairePtr> &cells)
    {
        for (const CaseHorairePtr &cell : cells) {
            if (!cell)
                continue;
            // Set before the cell is read, so lastIdCaseHoraire names the last non-null cell
            // handled even when that cell fails.
            result.lastIdCaseHoraire = orEmpty(cell->idCaseHoraire);
            // Reset for each cell, because the per-kind methods set it when they show a cell even
            // though they return a reason.
            m_shownAnyway = false;
            if (const std::optional<QString> reason = add(cell))
                result.failures.append(
                    {orEmpty(cell->idCaseHoraire), *reason, orEmpty(cell->typeCase), m_shownAnyway});
        }
    }

    CalendarEntries finish()
    {
        // Each target's group is closed before its cancellations are added, so the cancellation
        // entries follow every other entry, including ungrouped members.
        for (Target &target : targets) {
            closeGroup(target);
            addCancellations(target);
        }
        // targets.back() is the single list; the first columnCount targets become the columns, in
        // the order of listNomToiletteur.
        result.single = std::move(targets.back().entries);
        for (qsizetype i = 0; i < columnCount; ++i)
            result.columns.append(std::move(targets[size_t(i)].entries));
        return std::move(result);
    }

private:
    Target &single() { return targets.back(); }
    Target *column(int index) { return index < 0 ? nullptr : &targets[size_t(index)]; }

    // Returns -1 for a missing first name, for a name not in the list, and for the list's last
    // name, so "Tous" itself never gets a column.
    int columnOf(const CaseHoraire &cell) const
    {
        if (!cell.prenomToiletteur)
            return -1;
        const qsizetype at = s.listNomToiletteur.indexOf(*cell.prenomToiletteur);
        return at < columnCount ? int(at) : -1;
    }

    bool weekView() const
    {
        return s.view == CalendarView::Week || s.view == CalendarView::WorkWeek;
    }

    // Examples: typeCase "1" with idStatut "99" is Cancelled; "-98" is a reminder; "0" is an
    // amount; "2" or a cancelled "-5" is Nothing; "-5" is a block; "abc" gives no value.
    static std::optional<Kind> kindOf(const CaseHoraire &cell)
    {
        const QString typeCase = orEmpty(cell.typeCase);
        const bool annule = cell.idStatut == u"99"_s;
        if (typeCase == u"1"_s)
            return annule ? Kind::Cancelled : Kind::Appointment;
        if (typeCase == u"-98"_s)
            return Kind::Reminder;
        bool ok = false;
        const int code = typeCase.toInt(&ok);
        if (!ok)
            return std::nullopt;
        if (code >= 0 || annule)
            return typeCase == u"0"_s && !annule ? Kind::Amount : Kind::Nothing;
        return Kind::Block;
    }

    // A start before 0 or from 24 on, or an end before the start.
    static bool impossibleHours(const CellHours &debut, const CellHours &fin)
    {
        // A clamped end of 0 is taken as an end that fell below zero.
        const bool endBelowZero = fin.clamped && fin.hours == 0;
        return debut.clamped || debut.hours >= 24 || endBelowZero || fin.hours < debut.hours;
    }

    struct Cell
    {
        const CaseHorairePtr &shared;
        const CaseHoraire &record;
        QDate day;
        double debut;
        double fin;
        QDateTime from;
        QDateTime to;
        qint64 startKey; // the start in minutes by the clock, to compare without a time zone
    };

    std::optional<QString> add(const CaseHorairePtr &shared)
    {
        const CaseHoraire &cell = *shared;
        const std::optional<Kind> kind = kindOf(cell);
        if (!kind)
            return u"genre de case illisible"_s;
        if (*kind == Kind::Nothing)
            return std::nullopt;

        const std::optional<QDate> day = factDate(cell.dateJour);
        const std::optional<CellHours> debut = factCellHours(cell.hreDebut);
        const std::optional<CellHours> fin = factCellHours(cell.hreFin);
        if (!day || !debut || !fin)
            return u"date ou heure illisible"_s;
        // An appointment is kept to its own day: one that would start on
        // another, or end before it starts, is told rather than moved there.
        if ((*kind == Kind::Appointment || *kind == Kind::Cancelled) && impossibleHours(*debut, *fin))
            return u"heure hors limites"_s;
        // Shown within a year, and the refresh button tells.
        const std::optional<QString> clamped = debut->clamped || fin->clamped
            ? std::optional<QString>(u"heure hors limites"_s)
            : std::nullopt;

        // Minutes from the start of the cell's own day; an end past 24 hours runs beyond 1440
        // minutes.
        const qint64 debutMin = debut->minutes();
        qint64 endMinutes = fin->minutes();
        // With 30-minute slots a shorter entry is lengthened: 9:00 to 9:10 is 540 to 550 minutes
        // and becomes 540 to 570. The fin used to choose pieces is left unchanged.
        if (endMinutes - debutMin < 30 && s.intervalleMinutes == 30)
            endMinutes = debutMin + 30;
        // startKey adds the Julian day times 1440, so 9:00 on two different days never counts as
        // the same start for grouping.
        Cell c{shared,
               cell,
               *day,
               debut->hours,
               fin->hours,
               getDateTimeFromMinutes(*day, debutMin),
               getDateTimeFromMinutes(*day, endMinutes),
               day->toJulianDay() * 1440 + debutMin};
        const int col = columnOf(cell);
        const std::optional<QString> failed = addOfKind(*kind, c, col);
        if (failed)
            return failed;
        // Reached only when the cell was placed; a clamped hour still returns its reason, which is
        // then recorded with shown set.
        m_shownAnyway = true;
        return clamped;
    }

    std::optional<QString> addOfKind(Kind kind, const Cell &c, int col)
    {
        const CaseHorairePtr &shared = c.shared;
        switch (kind) {
        case Kind::Cancelled: {
            // In "Tous" a cancellation goes to its groomer's column, so the groomer must be in the
            // list; otherwise it goes to the single calendar.
            Target *target = tous ? column(col) : &single();
            if (!target)
                return noColumn();
            target->cancelled.append(shared);
            return std::nullopt;
        }
        case Kind::Reminder:
            return addReminder(c);
        case Kind::Amount:
            return addAmount(c, col);
        case Kind::Block:
            return addBlock(c, col);
        case Kind::Appointment:
            // An end past 24 hours, for example a fin of 30.5, runs beyond its own day and is cut
            // into daily pieces.
            if (c.fin > 24)
                return addPieces(c, col);
            return addAppointment(c, col);
        case Kind::Nothing:
            break;
        }
        return std::nullopt;
    }

    static QString noColumn() { return u"toiletteur absent de la liste"_s; }

    // Reminders and blocks stay within the calendar's hours. True when that
    // moved the start or the end.
    bool clamp(Cell &c)
    {
        // Only from and to move; debut and fin keep the cell's own hours. For example, a reminder
        // at 6:00 with the day starting at 8:00 is drawn from 8:00.
        bool moved = false;
        if (c.debut < s.heureDebutJour) {
            c.from = getDateTimeFromMinutes(c.day, minutesOf(s.heureDebutJour));
            moved = true;
        }
        if (c.fin > s.heureFinJour) {
            c.to = getDateTimeFromMinutes(c.day, minutesOf(s.heureFinJour));
            moved = true;
        }
        return moved;
    }

    // Both overloads attach the cell's id, type and shared record; they differ only in whether the
    // text is given now or a Rendering is stored.
    CalendarCaseHorairePtr entry(const Cell &c, const QString &subject, const QColor &colour,
                                 bool allDay = false)
    {
        return std::make_shared<CalendarCaseHoraire>(subject, c.from, c.to, colour, allDay,
                                                     orEmpty(c.record.idCaseHoraire),
                                                     orEmpty(c.record.typeCase), c.shared);
    }
    // Its text made when first shown: a year holds no text of the weeks
    // nobody opens.
    CalendarCaseHorairePtr entry(const Cell &c, Rendering rendering, const QColor &colour,
                                 bool allDay = false)
    {
        return std::make_shared<CalendarCaseHoraire>(rendering, c.from, c.to, colour, allDay,
                                                     orEmpty(c.record.idCaseHoraire),
                                                     orEmpty(c.record.typeCase), c.shared);
    }

    std::optional<QString> addReminder(Cell c)
    {
        // The result is ignored: a reminder moved into the calendar's hours is not reported.
        clamp(c);
        const std::optional<QColor> colour = c.record.getColor();
        if (!colour)
            return u"couleur illisible"_s;
        const CaseHoraire &r = c.record;
        const QString subject = orEmpty(r.descFr) + u": "_s + orEmpty(r.nomAnimal) + u' '
            + phoneFormat(orEmpty(r.tel), u"-"_s) + u'\n';
        // Always the single calendar, also in "Tous".
        single().entries.append(entry(c, subject, *colour));
        return std::nullopt;
    }

    std::optional<QString> addAmount(const Cell &c, int col)
    {
        // An amount in "Tous" needs its groomer's column; otherwise it goes to the single list.
        Target *target = tous ? column(col) : &single();
        if (!target)
            return noColumn();
        const std::optional<QColor> colour = c.record.getColor();
        // canRender is checked here, before the entry exists, because an entry made from a
        // Rendering builds its text only later.
        if (!c.record.canRender() || !colour)
            return u"texte ou couleur illisible"_s;
        target->entries.append(entry(c, Rendering::Short, *colour));
        return std::nullopt;
    }

    std::optional<QString> addBlock(Cell c, int col)
    {
        // typeCase "-99" marks a day note. It is all day in the day and week views, and in "Tous"
        // it is copied into every column rather than placed in one.
        const bool dayNote = c.record.typeCase == u"-99"_s;
        Target *target = &single();
        if (tous && !dayNote) {
            target = column(col);
            if (!target)
                return noColumn();
        }
        const bool clamped = clamp(c);
        bool allDay = dayNote;
        Rendering rendering = Rendering::SingleLine;
        // The month view and any other view draw blocks on one line and never as all-day entries.
        if (s.view == CalendarView::Day)
            rendering = Rendering::Long;
        else if (weekView())
            rendering = s.infoAbrege ? Rendering::Short : Rendering::Long;
        else
            allDay = false;
        const std::optional<QColor> colour = c.record.getColor();
        if (!c.record.canRender() || !colour)
            return u"texte ou couleur illisible"_s;
        // Wholly outside the hours shown (closed until the opening hour),
        // clamped to nothing: the calendar would lengthen it into a stub
        // beside the first appointment. Not drawn, as when not clamped.
        if (clamped && !allDay && (s.view == CalendarView::Day || weekView()) && c.to <= c.from)
            return std::nullopt;
        // The same pointer goes into every column, so a change made to it shows in all of them.
        const CalendarCaseHorairePtr made = entry(c, rendering, *colour, allDay);
        if (tous && dayNote) {
            // The same entry in every column.
            for (qsizetype i = 0; i < columnCount; ++i)
                targets[size_t(i)].entries.append(made);
        } else {
            target->entries.append(made);
        }
        return std::nullopt;
    }

    std::optional<QString> appointmentSubject(const CaseHoraire &r, Rendering *out)
    {
        // The day view comes first; otherwise section 4 takes the week views' short or long text,
        // whatever the view.
        if (s.view == CalendarView::Day)
            *out = Rendering::Long;
        else if (weekView() || s.bottomIndex == 4)
            *out = s.infoAbrege ? Rendering::Short : Rendering::Long;
        else
            *out = Rendering::SingleLine;
        if (!r.canRender())
            return u"texte illisible"_s;
        return std::nullopt;
    }

    std::optional<QString> addAppointment(const Cell &c, int col)
    {
        // Outside "Tous", an appointment goes to the single list, except in section 4, where it
        // needs its groomer's column just as in "Tous".
        Target *target = !tous && s.bottomIndex != 4 ? &single() : column(col);
        if (!target)
            return noColumn();
        Rendering subject = Rendering::Long;
        if (auto failed = appointmentSubject(c.record, &subject))
            return failed;
        const std::optional<QColor> colour = c.record.getColor();
        if (!colour)
            return u"couleur illisible"_s;

        // An appointment joins only when it starts on the same day and minute as the group's
        // first, and only if no other appointment of this target started in between, because each
        // new start closes the previous group.
        if (grouping && target->groupEntry && c.startKey == target->groupKey) {
            const std::optional<QString> refused =
                target->groupBroken ? target->groupBroken : target->group->add(c.record);
            if (!refused) {
                // Members are held apart from entries. A group that succeeds shows only its first
                // entry; one that fails adds the members back in closeGroup.
                target->groupMembers.append(entry(c, subject, *colour));
                return std::nullopt;
            }
            // Shown on its own rather than lost.
            target->entries.append(entry(c, subject, *colour));
            m_shownAnyway = true;
            return u"groupe: "_s + *refused;
        }
        // A different start, or grouping turned off, closes the target's previous group and opens
        // a new one on this appointment. With grouping off, that group never gets members.
        closeGroup(*target);
        const CalendarCaseHorairePtr made = entry(c, subject, *colour);
        target->entries.append(made);
        target->group.emplace(s.listStatut);
        // The first appointment's own refusal does not fail it: it stays shown alone, and only the
        // appointments that try to join later are refused.
        target->groupBroken = target->group->add(c.record);
        target->groupKey = c.startKey;
        target->groupEntry = made;
        return std::nullopt;
    }

    // The complete group's fields go to the entry of its first appointment.
    void closeGroup(Target &target)
    {
        // A group with no joined members leaves its first entry as it was built.
        if (target.groupEntry && !target.groupMembers.isEmpty()) {
            QString why;
            // On success the first entry takes the whole group's text, id, type, colour and end,
            // and the members' own entries are dropped.
            if (const std::optional<GroupInfos> infos = target.group->infos(&why)) {
                CalendarCaseHoraire &g = *target.groupEntry;
                g.setSubject(infos->subject);
                g.idCaseHoraire = infos->idCaseHoraire;
                g.typeCase = infos->typeCase;
                g.background = infos->background;
                g.to = infos->to;
            } else {
                // On failure each member is shown alone, appended after the entries added so far,
                // with a failure marked as shown.
                for (const CalendarCaseHorairePtr &member : std::as_const(target.groupMembers)) {
                    target.entries.append(member);
                    result.failures.append({member->idCaseHoraire, u"groupe: "_s + why, member->typeCase, true});
                }
            }
        }
        // Reset in every case, so the next appointment starts a fresh group.
        target.group.reset();
        target.groupBroken.reset();
        target.groupEntry.reset();
        target.groupMembers.clear();
    }

    // An appointment past midnight: one piece per day, each within the
    // calendar's hours, all with the same text. Pieces are never grouped.
    std::optional<QString> addPieces(const Cell &c, int col)
    {
        // In "Tous", outside section 4, the pieces go to the groomer's column; otherwise they go
        // to the single list.
        Target *target = tous && s.bottomIndex != 4 ? column(col) : &single();
        if (!target)
            return noColumn();
        const CaseHoraire &r = c.record;
        // Each piece carries the full start and end dates, because a single piece shows only part
        // of the stay.
        const QString dates = getDayMonthTime(c.from) + u'\n'
            + getDayMonthTime(c.to) + u'\n';
        std::optional<QString> subject;
        if (s.view == CalendarView::Day) {
            if (const auto text = r.toStringLong())
                subject = dates + text->mid(13); // without its "09:00 - 10:30"
        } else if (weekView() || s.bottomIndex == 4) {
            if (const auto text = r.toStringShort())
                subject = dates + text->mid(12); // without its two time lines
        } else {
            subject = r.toStringSingleLine();
        }
        const std::optional<QColor> colour = r.getColor();
        if (!subject || !colour)
            return u"texte ou couleur illisible"_s;

        // Days after the start day: a fin of 50 hours gives 2, so three pieces, on the start day,
        // the next day and the day after. Since fin is above 24, days is at least 1, and the first
        // and last pieces fall on different days.
        qint64 days = qint64(std::floor(c.fin / 24));
        const QDate first = c.from.date();
        // The day's first and last minute, cut to whole minutes.
        const qint64 dayStart = qint64(s.heureDebutJour * 60);
        const qint64 dayEnd = qint64(s.heureFinJour * 60);
        QDateTime to = c.to;
        std::optional<QString> cut;
        // Past 366 pieces the stay is cut. A fin of 9000 hours gives 375 days, which is cut to
        // 365, so the stay ends at the closing hour of the 366th day and is reported while still
        // shown.
        if (days + 1 > kMaxDayPieces) {
            days = kMaxDayPieces - 1;
            to = getDateTimeFromMinutes(first.addDays(days), dayEnd);
            cut = u"plus de %1 jours"_s.arg(kMaxDayPieces);
            m_shownAnyway = true;
        }
        // Each piece copies the cell with its own from and to. Pieces leave the target's open
        // group untouched.
        const auto piece = [&](const QDateTime &from, const QDateTime &to) {
            Cell p{c.shared, r, c.day, c.debut, c.fin, from, to, c.startKey};
            target->entries.append(entry(p, *subject, *colour));
        };
        // The first piece runs from the real start to closing, each middle day from opening to
        // closing, and the last piece from opening to the real or cut end.
        piece(c.from, getDateTimeFromMinutes(first, dayEnd));
        for (qint64 k = 1; k < days; ++k)
            piece(getDateTimeFromMinutes(first.addDays(k), dayStart), getDateTimeFromMinutes(first.addDays(k), dayEnd));
        piece(getDateTimeFromMinutes(first.addDays(days), dayStart), to);
        return cut;
    }

    // One red all-day entry per day, after every other entry of the list.
    void addCancellations(Target &target)
    {
        // Only cancellations that sit next to each other in the list with the same dateJour text
        // share an entry; dates A, B, A give three entries.
        QString previousDate;
        CalendarCaseHorairePtr dayEntry;
        for (const CaseHorairePtr &member : target.cancelled) {
            const CaseHoraire &cell = *member;
            const std::optional<QString> text = cell.toStringShort();
            if (!text) {
                // Recorded as not shown, because the cell gets no text in any entry.
                result.failures.append({orEmpty(cell.idCaseHoraire), u"texte illisible"_s, orEmpty(cell.typeCase)});
                continue;
            }
            const QString block = orEmpty(cell.prenomClient) + u' ' + orEmpty(cell.nomClient)
                + u'\n' + phoneFormat(orEmpty(cell.tel), u"-"_s) + u'\n' + *text;
            const QString date = orEmpty(cell.dateJour);
            // A merged cancellation adds its block and its id, each id followed by ";", and the
            // entry keeps the first cancellation's hours.
            if (dayEntry && date == previousDate) {
                dayEntry->setSubject(dayEntry->subject() + kSeparateurAnnulation + block);
                dayEntry->idCaseHoraire += orEmpty(cell.idCaseHoraire) + u';';
                continue;
            }
            // The date and hours were read when the cell was sorted out.
            const QDate day = *factDate(cell.dateJour);
            const QDateTime from = getDateTimeFromMinutes(day, factCellHours(cell.hreDebut)->minutes());
            const QDateTime to = getDateTimeFromMinutes(day, factCellHours(cell.hreFin)->minutes());
            // All day and red, with the type kTypeAnnulations and the first cancellation's record
            // attached.
            dayEntry = std::make_shared<CalendarCaseHoraire>(
                u"Annulation"_s + kSeparateurAnnulation + block + u'\n', from, to,
                kRougeAnnulation, true, orEmpty(cell.idCaseHoraire) + u';',
                QString(kTypeAnnulations), member);
            target.entries.append(dayEntry);
            previousDate = date;
        }
    }

    // A reference, so the settings must outlive the builder; CalendarEntryFeed ensures this by
    // keeping its own copy.
    const EntryBuildSettings &s;
    const qsizetype columnCount;
    std::vector<Target> targets; // the columns, then the single list last
    const bool tous;
    const bool grouping;
    CalendarEntries result;
    bool m_shownAnyway = false; // the cell being added is shown despite its failure
};

// m_settings is declared before m_builder, so the builder's reference points to the feed's own
// copy, which is already made.
CalendarEntryFeed::CalendarEntryFeed(const EntryBuildSettings &settings)
    : m_settings(settings), m_builder(std::make_unique<EntryBuilder>(m_settings))
{
}

CalendarEntryFeed::~CalendarEntryFeed() = default;

void CalendarEntryFeed::add(const QList<CaseHorairePtr> &cells)
{
    m_builder->add(cells);
}

// Moves the built lists out of the builder, which is why it may be called only once, and last.
CalendarEntries CalendarEntryFeed::finish()
{
    return m_builder->finish();
}

// A single feed fed once, so a one-shot load and a batched load build the same entries.
CalendarEntries fillCalendarFromListCaseHoraire(const QList<CaseHorairePtr> &cells,
                                                const EntryBuildSettings &settings)
{
    CalendarEntryFeed feed(settings);
    feed.add(cells);
    return feed.finish();
}

// typeCase "1" is worded as an appointment; any other type is worded as a cell.
QString leftOutText(const CellFailure &failure)
{
    if (failure.typeCase == u"1"_s)
        return u"Rendez-vous %1 non affiché : %2"_s.arg(failure.idCaseHoraire, failure.reason);
    return u"Case %1 non affichée : %2"_s.arg(failure.idCaseHoraire, failure.reason);
}

QStringList leftOutTexts(const QList<CellFailure> &failures)
{
    QStringList texts;
    for (const CellFailure &failure : failures) {
        // Failures marked as shown are skipped, since those cells are already on screen.
        if (!failure.shown)
            texts << leftOutText(failure);
    }
    return texts;
}

// Append example: with two current columns and three built, the first two are extended and the
// third is added. Current columns beyond the built ones stay as they are.
void handOverEntries(QList<CalendarCaseHorairePtr> &listCalendarCaseHoraire,
                     QList<QList<CalendarCaseHorairePtr>> &listCalendarCaseHoraireToiletteur,
                     const CalendarEntries &built, bool replace)
{
    if (replace) {
        listCalendarCaseHoraire = built.single;
        listCalendarCaseHoraireToiletteur = built.columns;
        return;
    }
    listCalendarCaseHoraire += built.single;
    for (qsizetype i = 0; i < built.columns.size(); ++i) {
        if (i < listCalendarCaseHoraireToiletteur.size())
            listCalendarCaseHoraireToiletteur[i] += built.columns[i];
        else
            listCalendarCaseHoraireToiletteur.append(built.columns[i]);
    }
}
