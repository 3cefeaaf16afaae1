/*
 * Inline builders for the animal, breed and service records that the waiting-list page tests pass
 * to the fake web service. Each builder sets only the ids and texts a test needs and leaves the
 * rest as its starting record holds it.
 */
#pragma once

#include "model/animalInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"

#include <QString>

// The records the waiting-list entry's tests build, with the fields they read.

inline AnimalInfo attenteAnimal(const QString &id, const QString &nom, const QString &race = QString(),
                                const QString &tarif = QStringLiteral("0"), const QString &temps = QStringLiteral("0"),
                                const QString &note = QString())
{
    // The animal starts from emptyRecord, while the breed and service records start
    // default-constructed. Price and time default to the string "0" because the page formats them
    // as numbers.
    AnimalInfo a = emptyRecord<AnimalInfo>();
    a.idAnimal = id;
    a.nomAnimal = nom;
    a.nomRace = race;
    a.tarifExtra = tarif;
    a.soinsTempsExtra = temps;
    a.note = note;
    return a;
}

inline RaceInfo attenteRace(const QString &id, const QString &nom)
{
    RaceInfo r;
    r.idRace = id;
    r.nomRaceFr = nom;
    return r;
}

inline SoinsInfo attenteSoins(const QString &id, const QString &code, const QString &desc = QString())
{
    SoinsInfo s;
    s.idSoins = id;
    s.codeDisplay = code;
    s.descSoins = desc;
    return s;
}
