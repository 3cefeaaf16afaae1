#pragma once

#include "model/animalInfo.h"
#include "model/raceInfo.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the animal page decides without its widgets: the breed filter, the
// totals, the form as a record fills it, the fields' checks and where the
// date pickers start.

// The form's texts and boxes.
struct AnimalForm
{
    QString nomAnimal;
    QString race;       // a French breed name
    QString tarifExtra; // money text
    QString tempsExtra; // whole minutes
    QString totalPrix;
    QString totalDuree;
    QString note;
    QString anniversaire;   // year-month-day, or ""
    QString toiletteurPref; // a groomer's shown first name
    QString dateRappel;     // year-month-day
    bool inactif = false;
    bool rappelAutorise = false;
    bool rappelAEnvoyer = false;
};

// A new animal: no extras ("0.00", "0"), today's reminder date, the rest empty.
AnimalForm newAnimalForm(const QDate &today);
// The form a loaded record fills. Its totals are the record's estimates plus
// its extras; a missing or unreadable number counts as 0 there.
AnimalForm animalFormFromRecord(const AnimalInfo &animal, const QDate &today);

// The breeds whose folded, lower-cased French name contains the folded,
// lower-cased text, in list order; an empty text matches every breed (the
// appointment editor's filter, of the same name, matches none).
namespace animal {
QList<RaceInfo> getFilteredListRaceInfo(const QList<RaceInfo> &races, const QString &text);
}
// The first breed of that filter, if any.
std::optional<RaceInfo> firstRaceMatch(const QList<RaceInfo> &races, const QString &text);

// Total price: "0.00" when no breed is named exactly so, else the extra price
// plus the breed's. Nothing when the extra price cannot be read (the total
// stays as it was); an empty extra counts as 0.
std::optional<QString> calculPrix(const QList<RaceInfo> &races, const QString &race, const QString &tarifExtra);
// Total minutes: "0" when no breed is named exactly so, else the extra
// minutes plus the breed's time, whole. Nothing when the minutes cannot be read.
std::optional<QString> calculDuree(const QList<RaceInfo> &races, const QString &race, const QString &tempsExtra);

// "Race inexistante" when the text is empty or matches no breed; "" when valid.
QString raceMessage(const QList<RaceInfo> &races, const QString &text);
QString raceInexistante();

// The birthday picker starts at the field's date, else 2000-01-01.
QDate birthdayPickerStart(const QString &anniversaire);
// The reminder picker starts at the field's date, else today.
QDate reminderPickerStart(const QString &dateRappel, const QDate &today);
