/*
 * Answers the calendar's loads from the salon's lists: a groomer's cells between two dates, every
 * reminder, and the boarding stays between two dates, all filtered by one shared routine. The
 * salon is read through a pointer the handlers keep, so it must outlive them.
 */
#include "democalendar.h"

using namespace Qt::StringLiterals;

namespace {

// The cells of those dates (year-month-day texts compare as dates) and of
// that groomer ("1001" or "": any).
HttpAnswer cellsBetween(const QList<CaseHoraire> &cells, const DemoFields &fields, const QString &idToiletteur)
{
    const QString debut = field(fields, u"dateDebut"_s);
    const QString fin = field(fields, u"dateFin"_s);
    QList<CaseHoraire> found;
    for (const CaseHoraire &cell : cells) {
        const QString day = orEmpty(cell.dateJour);
        if (day > fin)
            continue;
        if (day < debut) {
            // A cell from before the range still counts when its end hour runs past midnight. For
            // example, hreFin 50 gives 2 days, so a stay on the 1st is kept for a range starting
            // the 3rd. An hreFin of 24 or less gives 0 days, so the cell is dropped.
            const int days = int(orEmpty(cell.hreFin).toDouble() / 24.0001);
            if (days == 0 || QDate::fromString(day, Qt::ISODate).addDays(days).toString(Qt::ISODate) < debut)
                continue;
        }
        // Cells of type "-99" pass whatever the groomer asked for.
        if (!idToiletteur.isEmpty() && idToiletteur != u"1001"_s && cell.idToiletteur != idToiletteur
            && cell.typeCase != u"-99"_s)
            continue;
        found << cell;
    }
    return cellList(found);
}

} // namespace

void addCalendarEndpoints(const DemoAdd &add, const DemoSalon &salon)
{
    const DemoSalon *s = &salon;
    add(u"getCaseHoraireByToiletteurV14.php"_s, [s](const DemoFields &f) {
        const QString idToiletteur = field(f, u"idToiletteur"_s);
        // An empty groomer becomes "-", so only "-99" cells and cells of a groomer "-" pass, not
        // every groomer's. The boarding load passes no groomer at all and gets every one.
        return cellsBetween(s->cells, f, idToiletteur.isEmpty() ? u"-"_s : idToiletteur);
    });
    // Every reminder, whatever the dates: the key is the only field.
    add(u"getRappel.php"_s, [s](const DemoFields &) { return cellList(s->rappels); });
    add(u"getCaseHorairePension_V1.php"_s, [s](const DemoFields &f) { return cellsBetween(s->pension, f, QString()); });
}
