/*
 * Turns one boarding load's schedule cells into timeline rows and entries. buildBoardingTimeline
 * first makes one resource row per boarding groomer, coloured by boardingRowColor. It then walks
 * the cells: it skips nulls, day notes and cancelled blocks, and moves cancelled stays to the
 * cancellations list. Any cell whose date, hours, text or colour cannot be read is recorded in
 * failures. Each readable cell becomes one entry, or one entry per day for a stay whose end hour
 * passes 24, using opening and closing minutes worked out once before the loop.
 */
#include "mainscreen/load/boardingbuilder.h"

#include "util/utils.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Minutes after midnight of an "HH:mm" text.
std::optional<qint64> minutesOfHhmm(const QString &text)
{
    // The format needs a two-digit hour; an empty or malformed text gives nullopt, and the caller
    // falls back to the calendar's hours.
    const QTime time = QTime::fromString(text, u"HH:mm"_s);
    if (!time.isValid())
        return std::nullopt;
    return time.hour() * 60 + time.minute();
}

// Of the calendar's own hours.
qint64 roundedMinutes(double hours) { return qint64(std::round(hours * 60)); }

// A stay of a year at most: the day pieces of a longer one are cut there.
constexpr int kMaxDayPieces = 366;

} // namespace

bool isAnnulationPension(const CaseHoraire &record)
{
    return record.idStatut == u"99"_s && record.typeCase == u"1"_s;
}

QString annulationPensionIds(const QList<CaseHoraire> &list, qsizetype count)
{
    QString ids;
    // A count larger than the list is cut to its size; for ids "5" and "7" with count 2 the result
    // is "5,7,-999", and an empty list gives "-999" alone.
    for (qsizetype i = 0; i < count && i < list.size(); ++i)
        ids += orEmpty(list.at(i).idCaseHoraire) + u","_s;
    return ids + u"-999"_s;
}

QColor boardingRowColor(int i)
{
    // Each channel wraps modulo 255: i = 3 gives (65, 206, 75).
    return QColor((10 * i + 35) % 255, (37 * i + 95) % 255, (99 * i + 33) % 255);
}

BoardingTimeline buildBoardingTimeline(const QList<CaseHorairePtr> &cells,
                                       const BoardingSettings &settings)
{
    BoardingTimeline timeline;
    for (qsizetype i = 0; i < settings.listToiletteurPension.size(); ++i) {
        const ToiletteurInfo &t = settings.listToiletteurPension[i];
        timeline.listNomResourcePension << orEmpty(t.prenomToiletteur);
        timeline.listResourcePension.append(
            {orEmpty(t.idToiletteur), orEmpty(t.prenomToiletteur), boardingRowColor(int(i))});
    }

    // A long stay's days: the salon's hours, else the calendar's.
    const qint64 opening = minutesOfHhmm(settings.hreOuverture)
                               .value_or(roundedMinutes(settings.heureDebutJour));
    // For example, a missing closing hour with heureFinJour = 18.5 gives 1110 minutes.
    const qint64 closing = minutesOfHhmm(settings.hreFermeture)
                               .value_or(roundedMinutes(settings.heureFinJour));

    for (const CaseHorairePtr &shared : cells) {
        // Null cells are skipped without being listed as failures.
        if (!shared)
            continue;
        const CaseHoraire &cell = *shared;
        const QString id = orEmpty(cell.idCaseHoraire);
        const QString typeCase = orEmpty(cell.typeCase);
        const bool annule = cell.idStatut == u"99"_s;
        // A type with "-" in it is a block; "-1" and "-2" are handled separately below.
        const bool bloc = typeCase.contains(u'-');
        // Day notes and cancelled blocks are not on the timeline.
        if (typeCase == u"-99"_s || (bloc && annule))
            continue;
        if (isAnnulationPension(cell)) {
            timeline.listAnnulationPension.append(cell);
            ++timeline.nbAnnulationPension;
            continue;
        }

        const std::optional<QDate> day = factDate(cell.dateJour);
        const std::optional<CellHours> debut = factCellHours(cell.hreDebut);
        const std::optional<CellHours> hreFin = factCellHours(cell.hreFin);
        // Such a cell gets no entry at all.
        if (!day || !debut || !hreFin) {
            timeline.failures.append({id, u"date ou heure illisible"_s, typeCase});
            continue;
        }
        const double fin = hreFin->hours;
        const QDateTime start = getDateTimeFromMinutes(*day, debut->minutes());
        // Built from the full minute count of the end hour, so an end past 24 h is not wrapped
        // back into the first day.
        QDateTime end = getDateTimeFromMinutes(*day, hreFin->minutes());

        const std::optional<QString> text = cell.toStringTimeline();
        const std::optional<QColor> colour = cell.getColor();
        if (!text || !colour) {
            timeline.failures.append({id, u"texte ou couleur illisible"_s, typeCase});
            continue;
        }
        // Captures by reference; it is only called after text and colour have been checked.
        const auto add = [&](const QString &subject, const QDateTime &from, const QDateTime &to) {
            timeline.listCaseHorairePension.append(std::make_shared<CalendarCaseHoraire>(
                subject, from, to, *colour, false, id, typeCase, shared,
                QStringList{orEmpty(cell.idToiletteur)}));
        };

        // The entry runs from the calendar's first hour to the cell's end.
        if (typeCase == u"-1"_s) {
            add(*text, getDateTimeFromMinutes(*day, roundedMinutes(settings.heureDebutJour)), end);
        } else if (typeCase == u"-2"_s) {
            add(*text, start, getDateTimeFromMinutes(*day, roundedMinutes(settings.heureFinJour)));
        } else if (bloc || fin <= 24) {
            add(*text, start, end);
        } else {
            // For an end hour of 50, n = 2 and m = 3: the first day runs from the start to
            // closing, the second from opening to closing, and the third from opening to the end.
            int n = int(std::floor(fin / 24));
            // A stay would need more than 366 pieces: it is cut to 366 and its end is moved to
            // closing on the last kept day.
            if (n + 1 > kMaxDayPieces) {
                n = kMaxDayPieces - 1;
                end = getDateTimeFromMinutes(start.date().addDays(n), closing);
                // The entries are still added; the trailing true marks this failure as one where
                // the cell is shown in part.
                timeline.failures.append({id, u"plus de %1 jours"_s.arg(kMaxDayPieces), typeCase, true});
            }
            const int m = n + 1;
            const QDate first = start.date();
            const auto piece = [&](int k) { return u"(%1/%2) "_s.arg(k).arg(m) + *text; };
            add(piece(1), start, getDateTimeFromMinutes(first, closing));
            // Each day at the salon's hours by the clock, also across a change of time.
            for (int k = 2; k <= n; ++k)
                add(piece(k), getDateTimeFromMinutes(first.addDays(k - 1), opening),
                    getDateTimeFromMinutes(first.addDays(k - 1), closing));
            // The last piece keeps the cell's own end time, which may fall before opening on that
            // day.
            add(piece(m), getDateTimeFromMinutes(first.addDays(n), opening), end);
        }
        // Shown within a year.
        if (debut->clamped || hreFin->clamped)
            timeline.failures.append({id, u"heure hors limites"_s, typeCase, true});
    }
    return timeline;
}
