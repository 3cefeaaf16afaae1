/*
 * Keeps the account key and, in one function-local static, pointers to the main screen's four
 * groomer lists. Each accessor hands out the pointed-to list by reference, or one shared empty
 * list while that pointer is null.
 */
#include "mainscreen/mainglobals.h"

QString licenseGlobale;

namespace {

GroomerListsGlobale &current()
{
    static GroomerListsGlobale lists;
    return lists;
}

const QStringList &orNone(const QStringList *list)
{
    static const QStringList none;
    return list ? *list : none;
}

} // namespace

const QStringList &listNomToiletteurGlobale() { return orNone(current().noms); }
const QStringList &listIdToiletteurGlobale() { return orNone(current().ids); }
const QStringList &listNomToiletteurPensionGlobale() { return orNone(current().nomsPension); }
const QStringList &listIdToiletteurPensionGlobale() { return orNone(current().idsPension); }

void setGroomerListsGlobale(const GroomerListsGlobale &lists)
{
    current() = lists;
}

void clearGroomerListsGlobale(const QStringList *noms)
{
    // The lists are cleared only when the names pointer matches, so a screen that closes after a
    // newer one has set its own lists leaves those lists in place.
    if (current().noms == noms)
        current() = {};
}
