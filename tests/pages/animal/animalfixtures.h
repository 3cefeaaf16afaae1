/*
 * Builds RaceInfo values from an id, French name, extra time and extra price, all as strings, and
 * defines the four breeds that the animal page tests load and match typed text against.
 */
#pragma once

#include "model/raceInfo.h"

#include <QList>

inline RaceInfo race(const QString &id, const QString &nom, const QString &temps, const QString &tarif)
{
    RaceInfo r;
    r.idRace = id;
    r.nomRaceFr = nom;
    r.tempsExtra = temps;
    r.tarifExtra = tarif;
    return r;
}

// A breed list: time in hours, price.
inline const QList<RaceInfo> kRaces{race("1", "Berger allemand", "1.5", "25"), race("2", "Épagneul breton", "0.75", "12.5"),
                                    race("3", "Labrador", "0.5", "10"), race("4", "Retriever du Labrador", "1", "15")};
