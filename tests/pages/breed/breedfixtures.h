/*
 * Shared breed fixtures: kTailles gives three size classes, two in species 1 and one in species 2,
 * and soins builds a service with the same code for storage and display.
 */
#pragma once

#include "model/soinsInfo.h"
#include "model/tailleInfo.h"

#include <QList>

inline TailleInfo taille(const QString &id, const QString &nom, const QString &idEspece)
{
    TailleInfo t;
    t.idTaille = id;
    t.taille = nom;
    // codeTaille is the first letter of the name; espece is Chien for species 1 and Chat for any
    // other.
    t.codeTaille = nom.left(1);
    t.idEspece = idEspece;
    t.espece = idEspece == QLatin1String("1") ? QStringLiteral("Chien") : QStringLiteral("Chat");
    return t;
}

// Two sizes of dogs (species 1), one of cats (species 2).
inline const QList<TailleInfo> kTailles{taille("1", "Petit chien", "1"), taille("2", "Grand chien", "1"),
                                        taille("3", "Chat", "2")};

inline SoinsInfo soins(const QString &code, const QString &desc)
{
    SoinsInfo s;
    s.codeSoins = code;
    s.codeDisplay = code;
    s.descSoins = desc;
    return s;
}
