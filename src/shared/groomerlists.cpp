/*
 * Builds the parallel name and id lists the main screen indexes from the groomers the service
 * returned, and picks one groomer in them. lists() fills both lists in one pass, so a position
 * names the same groomer in each, and choice() serves both the id lookup and the name lookup.
 */
#include "shared/groomerlists.h"

#include "util/langue.h"

namespace {

// A missing first name or id becomes an empty string, so both lists keep the same length. The
// reserve leaves room for the calendar's extra entry.
GroomerLists lists(const QList<ToiletteurInfo> &toiletteurs)
{
    GroomerLists lists;
    lists.noms.reserve(toiletteurs.size() + 1);
    lists.ids.reserve(toiletteurs.size() + 1);
    for (const ToiletteurInfo &t : toiletteurs) {
        lists.noms.append(orEmpty(t.prenomToiletteur));
        lists.ids.append(orEmpty(t.idToiletteur));
    }
    return lists;
}

std::optional<GroomerChoice> choice(const GroomerLists &lists, const QStringList &searched,
                                    const QString &value)
{
    if (lists.noms.isEmpty() || lists.ids.size() != lists.noms.size())
        return std::nullopt;
    const int at = int(searched.indexOf(value));
    // A value that is not found falls back to position 0 with found false: with names {"A","B"},
    // asking for "C" gives position 0 and "A".
    const int position = at < 0 ? 0 : at;
    return GroomerChoice{position, lists.noms.at(position), lists.ids.at(position), at >= 0};
}

} // namespace

GroomerLists calendarGroomerLists(const QList<ToiletteurInfo> &toiletteurs)
{
    GroomerLists all = lists(toiletteurs);
    all.noms.append(Langue::tous());
    all.ids.append(QString(kIdTous));
    return all;
}

GroomerLists boardingGroomerLists(const QList<ToiletteurInfo> &toiletteurs)
{
    return lists(toiletteurs);
}

std::optional<GroomerChoice> ownGroomer(const GroomerLists &lists, const QString &idToiletteurSession)
{
    return choice(lists, lists.ids, idToiletteurSession);
}

std::optional<GroomerChoice> groomerByName(const GroomerLists &lists, const QString &nom)
{
    return choice(lists, lists.noms, nom);
}
