#pragma once

#include <QString>
#include <QStringList>

// Top-level copies of the main screen's session for the pages it opens.

// The account key the main screen was opened with.
extern QString licenseGlobale;

// The main screen's own groomer lists (the same lists, not copies): names and
// ids with "Tous" / "1001" last, and the boarding groomers' names and ids.
// Empty until the groomers have arrived. A page copies a list before changing it.
const QStringList &listNomToiletteurGlobale();
const QStringList &listIdToiletteurGlobale();
const QStringList &listNomToiletteurPensionGlobale();
const QStringList &listIdToiletteurPensionGlobale();

// The main screen points the four at its lists, and away when it goes.
struct GroomerListsGlobale
{
    const QStringList *noms = nullptr;
    const QStringList *ids = nullptr;
    const QStringList *nomsPension = nullptr;
    const QStringList *idsPension = nullptr;
};
void setGroomerListsGlobale(const GroomerListsGlobale &lists);
// Forgets the lists if they are these (a newer main screen keeps its own).
void clearGroomerListsGlobale(const QStringList *noms);
