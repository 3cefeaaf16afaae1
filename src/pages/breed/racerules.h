#pragma once

#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "pages/breed/taillerequests.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the breed editor decides without its widgets.

struct RaceForm
{
    QString nomRace;
    QString espece; // the size class's name
    QString prix;   // money text
    QString minutes;
    QString soins; // "[code]" per linked service
    bool inactif = false;
};

// A new breed: no extras ("0.00", "0"), the rest empty.
RaceForm newRaceForm();
// The form a loaded breed fills.
RaceForm raceFormFromRecord(const RaceInfo &race);

// Choosing the size `chosen` while the field holds `current`: the linked
// services go when `current` is a size class of another species; they stay
// when it is empty, unknown or of the same species.
bool sizeChoiceKeepsServices(const SizeClasses &sizes, const QString &current, const QString &chosen);

// The check of "Espèce": "champ obligatoire" when empty, "Espèce inexistante"
// when no loaded size class bears the name, "" when valid.
QString especeMessage(const SizeClasses &sizes, const QString &text);

// A service offered in the linked services dialog.
struct ServiceChoice
{
    QString codeSoins;
    QString descSoins;
};

// One choice per service of the species, in reply order, and the codes the
// linked services text holds among them, in the same order.
struct ServiceChoices
{
    QList<ServiceChoice> choices;
    QStringList ticked;
};
ServiceChoices serviceChoices(const QList<SoinsInfo> &services, const QString &soins);
