#pragma once

#include "model/especeInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "model/toiletteurInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the service editor decides without its widgets: its form, the
// species id it posts, the breed filters and the rows of its two tick lists.

struct SoinsForm
{
    QString descSoins;
    QString codeSoins;
    QString espece; // a species name
    QString prix;   // money text
    QString minutes;
    QString soinsParents; // "[codeDisplay]" per parent service
    bool inactif = false;
    bool tempsAbsolu = false;
    bool tarifAbsolu = false;
    bool dispoWeb = false;
    bool isExtra = false;
    bool allRaces = false;
};

// A new service: "0.00", "0", for every breed and offered on the web.
SoinsForm newSoinsForm();
// The form a loaded service fills; a flag is on when its text is "1".
SoinsForm soinsFormFromRecord(const SoinsInfo &soins);
// What the service stands for before it is known (a new one, or none found):
// every text empty, isExtra "0".
SoinsInfo emptySoinsInfo();

// The idEspece of the first species of that name; "0" when none is.
QString idEspeceOf(const QList<EspeceInfo> &especes, const QString &nomEspece);

// The filters over the breed list.
struct BreedFilter
{
    QString recherche; // in the name, case aside
    QString taille;    // the size's exact name, or "" for any
    bool racesCochees = false;
};
bool breedShown(const RaceInfo &race, bool ticked, const BreedFilter &filter);

// One row of a tick list: a round badge, a title and an optional subtitle.
struct TickRow
{
    QString badge; // shown when not ticked; a ticked row shows a check mark
    QString title;
    QString subtitle;
    bool ticked = false;
};
// "Temps : 00h30" and "Tarif :    12.50" under the breed's name; the badge is
// the first letter of its size code.
TickRow breedRow(const RaceInfo &race, bool ticked);
// "Prénom Nom", the badge their initials.
TickRow groomerRow(const ToiletteurInfo &groomer, bool ticked);

// The parent choices of a species (each service's codeDisplay, in reply
// order) and those the "Soins parents" text holds.
struct ParentChoices
{
    QStringList codes;
    QStringList chosen;
};
ParentChoices parentChoices(const QList<SoinsInfo> &services, const QString &soinsParents);
