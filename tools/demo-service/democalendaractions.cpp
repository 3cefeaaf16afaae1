/*
 * Handles the calendar's long-press actions by editing the salon's lists in place: pastes move or
 * duplicate cells, and the other actions add blocks to the calendar cells. Every handler shares
 * one Week through a shared pointer, and the Week reaches the salon through a raw pointer, so the
 * salon must outlive the handlers. Each action first checks the posted ISO day and answers "error:
 * date invalide" without touching anything when that day is invalid.
 */
#include "democalendaractions.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Week
{
    DemoSalon *salon = nullptr;
};

// The list holding that id (calendar or boarding) and its position.
std::pair<QList<CaseHoraire> *, qsizetype> locate(DemoSalon &salon, const QString &id)
{
    for (QList<CaseHoraire> *list : {&salon.cells, &salon.pension}) {
        for (qsizetype i = 0; i < list->size(); ++i) {
            if (list->at(i).idCaseHoraire == id)
                return {list, i};
        }
    }
    return {nullptr, -1};
}

// Each id moved or copied to the posted day, start and groomer, its length kept.
HttpAnswer paste(Week &week, const DemoFields &f, const QString &idField, bool cut)
{
    const QString dateJour = field(f, u"dateJour"_s);
    // A missing or unreadable start becomes 0.
    const double debut = field(f, u"hreDebut"_s).toDouble();
    const QString idToiletteur = field(f, u"idToiletteur"_s);
    if (!QDate::fromString(dateJour, Qt::ISODate).isValid())
        return HttpAnswer::text(u"error: date invalide"_s);
    // Ids are split on ";", so the single-id fields of the NA pastes go through the same loop. Ids
    // that are not found are skipped.
    QStringList ids = field(f, idField).split(u';', Qt::SkipEmptyParts);
    int done = 0;
    for (const QString &id : std::as_const(ids)) {
        const auto [list, i] = locate(*week.salon, id);
        if (!list)
            continue;
        CaseHoraire cell = list->at(i);
        // The duration is kept: a cell from 9.5 to 11 pasted at 13 lands at 13 to 14.5.
        const double length = orEmpty(cell.hreFin).toDouble() - orEmpty(cell.hreDebut).toDouble();
        week.salon->placeOn(cell, dateJour, debut, debut + length, idToiletteur);
        // A cut overwrites the cell at its position; a copy gets a new id, no receipt, and is
        // appended to the same list it came from.
        if (cut) {
            (*list)[i] = cell;
        } else {
            cell.idCaseHoraire = week.salon->newId();
            cell.idRecu = std::nullopt;
            // The copy's extras are its own: an edit of one never reaches the other.
            QList<SoinsExtraInfo> extras = week.salon->extras.value(id);
            for (SoinsExtraInfo &extra : extras) {
                extra.idSoinsExtra = week.salon->newId();
                extra.idCaseHoraire = cell.idCaseHoraire;
            }
            if (!extras.isEmpty())
                week.salon->extras.insert(orEmpty(cell.idCaseHoraire), extras);
            list->append(cell);
        }
        ++done;
    }
    // The answer is "succes" as soon as one id was placed, even if others were unknown.
    return HttpAnswer::text(done ? u"succes"_s : u"error: rendez-vous introuvable"_s);
}

// Blocks always go to the calendar cells, with their border and note cleared. The returned
// reference points into `cells` and is valid only until that list changes again.
CaseHoraire &addBlock(Week &week, const QString &typeCase, const QString &dateJour, double debut, double fin,
                      const QString &idToiletteur, const QString &descFr)
{
    CaseHoraire cell = demoBlankCell(typeCase, week.salon->newId());
    cell.borderColor = QString();
    cell.descFr = descFr;
    cell.noteRDV = QString();
    week.salon->placeOn(cell, dateJour, debut, fin, idToiletteur);
    week.salon->cells.append(cell);
    return week.salon->cells.last();
}

bool readDay(const DemoFields &f)
{
    return QDate::fromString(field(f, u"dateJour"_s), Qt::ISODate).isValid();
}

// A break ("-7") or lunch ("-3") from the cell menu.
HttpAnswer breakOrLunch(Week &week, const DemoFields &f)
{
    if (!readDay(f))
        return HttpAnswer::text(u"error: date invalide"_s);
    const QString kind = field(f, u"typeCaseHoraire"_s);
    CaseHoraire &cell = addBlock(week, kind, field(f, u"dateJour"_s), field(f, u"hreDebut"_s).toDouble(),
                                 field(f, u"hreFin"_s).toDouble(), field(f, u"idToiletteur"_s),
                                 kind == u"-3"_s ? u"Dîner"_s : u"Pause"_s);
    // The note is set through the reference right after the append, before any other change to the
    // list.
    cell.noteRDV = field(f, u"noteRDV"_s);
    return HttpAnswer::text(u"succes"_s);
}

// A day off spans the posted opening to closing hours: "-4" is labelled "Vacances" and any other
// kind "Congé".
HttpAnswer dayOff(Week &week, const DemoFields &f)
{
    if (!readDay(f))
        return HttpAnswer::text(u"error: date invalide"_s);
    const QString kind = field(f, u"typeCaseHoraire"_s);
    addBlock(week, kind, field(f, u"dateJour"_s), field(f, u"hreOuverture"_s).toDouble(),
             field(f, u"hreFermeture"_s).toDouble(), field(f, u"idToiletteur"_s),
             kind == u"-4"_s ? u"Vacances"_s : u"Congé"_s);
    return HttpAnswer::text(u"succes"_s);
}

// The day's opening ("-1", from midnight) and closing ("-2", to midnight)
// blocks at the posted hours, in place of the ones the day had.
HttpAnswer openingHours(Week &week, const DemoFields &f)
{
    if (!readDay(f))
        return HttpAnswer::text(u"error: date invalide"_s);
    const QString dateJour = field(f, u"dateJour"_s);
    const QString idToiletteur = field(f, u"idToiletteur"_s);
    // Only this groomer's "-1" and "-2" blocks of this day are removed, so a second call replaces
    // the blocks instead of doubling them.
    week.salon->cells.removeIf([&](const CaseHoraire &c) {
        return c.dateJour == dateJour && c.idToiletteur == idToiletteur
               && (c.typeCase == u"-1"_s || c.typeCase == u"-2"_s);
    });
    // With opening 8 and closing 17, the day gets blocks from 0 to 8 and from 17 to 24.
    addBlock(week, u"-1"_s, dateJour, 0, field(f, u"hreOuverture"_s).toDouble(), idToiletteur, u"Ouverture"_s);
    addBlock(week, u"-2"_s, dateJour, field(f, u"hreFermeture"_s).toDouble(), 24, idToiletteur, u"Fermeture"_s);
    return HttpAnswer::text(u"succes"_s);
}

} // namespace

void addCalendarActionEndpoints(const std::function<void(const QString &, DemoCalendarActionHandler)> &add,
                                DemoSalon &salon)
{
    // Each lambda copies the shared pointer, so every endpoint sees the same Week.
    const auto week = std::make_shared<Week>();
    week->salon = &salon;
    add(u"cutCaseHoraireRDV.php"_s, [week](const DemoFields &f) { return paste(*week, f, u"idsCaseHoraire"_s, true); });
    add(u"copyCaseHoraireRDV_V1.php"_s,
        [week](const DemoFields &f) { return paste(*week, f, u"idsCaseHoraire"_s, false); });
    add(u"cutCaseHoraireNA.php"_s, [week](const DemoFields &f) { return paste(*week, f, u"idCaseHoraire"_s, true); });
    add(u"copyCaseHoraireNA_V1.php"_s,
        [week](const DemoFields &f) { return paste(*week, f, u"idCaseHoraire"_s, false); });
    add(u"updateCaseNA_V3.php"_s, [week](const DemoFields &f) { return breakOrLunch(*week, f); });
    add(u"insertJourneeConge.php"_s, [week](const DemoFields &f) { return dayOff(*week, f); });
    add(u"insertOuvertureFermeture.php"_s, [week](const DemoFields &f) { return openingHours(*week, f); });
    // Stores nothing and always succeeds.
    add(u"calculateDispo.php"_s, [](const DemoFields &) { return HttpAnswer::text(u"succes"_s); });
}
