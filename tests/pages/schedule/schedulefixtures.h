/*
 * Inline builders for the schedule records the schedule page tests feed to the fake service.
 * itemRow fixes the item id "9" and template id "41" and defaults the description. kindOf and
 * modeleOf set only an id and a name.
 */
#pragma once

#include "model/modeleHoraireInfo.h"
#include "model/modeleHoraireItemInfo.h"
#include "model/typeCaseInfo.h"

#include <QString>

// Records of the schedule tests, as the service writes them.

inline ModeleHoraireItemInfo itemRow(const QString &type, const QString &debut, const QString &fin,
                                     const QString &jour, const QString &descFr = QStringLiteral("Pause"))
{
    ModeleHoraireItemInfo r;
    r.idModeleHoraireItem = QStringLiteral("9");
    r.idModeleHoraire = QStringLiteral("41");
    r.typeCase = type;
    r.hreDebut = debut;
    r.hreFin = fin;
    r.jourSemaine = jour;
    r.descFr = descFr;
    return r;
}

inline TypeCaseInfo kindOf(const QString &id, const QString &name)
{
    TypeCaseInfo k;
    k.idTypeCase = id;
    k.typeCase = name;
    return k;
}

inline ModeleHoraireInfo modeleOf(const QString &id, const QString &nom)
{
    ModeleHoraireInfo m;
    m.idModeleHoraire = id;
    m.nomModele = nom;
    return m;
}
