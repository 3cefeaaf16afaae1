/*
 * Builds CaseHoraire records shaped like the service's cells as test data. cell fills the fields
 * every kind shares: status "1", colour #3366FF, groomer "Annie" with id 7 and the "Dîner"
 * description. rdv adds client, animal, service and prices on top of a type "1" cell. statuts and
 * toiletteur supply the lookup lists the builders read, and shared wraps records into
 * CaseHorairePtr the way the loaders pass them on. Tests then change single fields of these
 * records to reach each case.
 */
#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/statutInfo.h"
#include "model/toiletteurInfo.h"

#include <QDateTime>
#include <QString>

// Cells as the service sends them, for the calendar's tables.
namespace fixtures {

// The text has no offset, so it parses as local time under the zone the tests set. Unreadable text
// gives an invalid QDateTime.
inline QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate);
}

// typeCase picks the kind of cell. The hours are strings of hours counted from the start of
// dateJour, e.g. "9.5" for 09:30 or "62" for 14:00 two days later.
inline CaseHoraire cell(const QString &typeCase, const QString &id, const QString &dateJour,
                        const QString &hreDebut, const QString &hreFin)
{
    CaseHoraire c;
    c.typeCase = typeCase;
    c.idCaseHoraire = id;
    c.dateJour = dateJour;
    c.hreDebut = hreDebut;
    c.hreFin = hreFin;
    c.idStatut = QStringLiteral("1");
    c.couleur = QStringLiteral("#3366FF");
    // "Annie" is the first groomer name in the builders' test settings, so a default cell lands in
    // the first column.
    c.prenomToiletteur = QStringLiteral("Annie");
    c.idToiletteur = QStringLiteral("7");
    c.descFr = QStringLiteral("Dîner");
    c.noteRDV = QStringLiteral("");
    return c;
}

// An appointment of Julie Roy's Rex, a poodle, service B, 60.00 before taxes.
inline CaseHoraire rdv(const QString &id, const QString &dateJour, const QString &hreDebut,
                       const QString &hreFin)
{
    // Tests expect these prices to read as "60.00$  (68.99$)" and the phone as "514-555-1234" or
    // "C514-555-1234".
    CaseHoraire c = cell(QStringLiteral("1"), id, dateJour, hreDebut, hreFin);
    c.idClient = QStringLiteral("40");
    c.prenomClient = QStringLiteral("Julie");
    c.nomClient = QStringLiteral("Roy");
    c.idAnimal = QStringLiteral("88");
    c.nomAnimal = QStringLiteral("Rex");
    c.nomFr = QStringLiteral("Caniche");
    c.tel = QStringLiteral("5145551234");
    c.telCell = QStringLiteral("5145551234");
    c.telMaison = QStringLiteral("");
    c.codeSoins = QStringLiteral("B");
    c.codeSoinsExtras = QStringLiteral("");
    c.prixFinal = QStringLiteral("60");
    c.prixAvTx = QStringLiteral("68.99");
    c.noteClient = QStringLiteral("");
    c.noteAnimal = QStringLiteral("");
    return c;
}

inline StatutInfo statut(const QString &id, const QString &couleur)
{
    StatutInfo s;
    s.idStatut = id;
    s.couleur = couleur;
    return s;
}

// Registered, confirmation sent, confirmed, no show, message left, arrived,
// and the two group statuses.
inline QList<StatutInfo> statuts()
{
    // Nine statuses. The grouping tests expect the colour of "101" on groups of several clients
    // and of "102" on groups of one client.
    return {statut(QStringLiteral("1"), QStringLiteral("#111111")),
            statut(QStringLiteral("2"), QStringLiteral("#222222")),
            statut(QStringLiteral("3"), QStringLiteral("#333333")),
            statut(QStringLiteral("4"), QStringLiteral("#444444")),
            statut(QStringLiteral("5"), QStringLiteral("#555555")),
            statut(QStringLiteral("6"), QStringLiteral("#666666")),
            statut(QStringLiteral("7"), QStringLiteral("#777777")),
            statut(QStringLiteral("101"), QStringLiteral("#101010")),
            statut(QStringLiteral("102"), QStringLiteral("#102102"))};
}

inline ToiletteurInfo toiletteur(const QString &id, const QString &prenom)
{
    ToiletteurInfo t;
    t.idToiletteur = id;
    t.prenomToiletteur = prenom;
    return t;
}

// The records as the loaders hand them over: shared with the entries.
inline QList<CaseHorairePtr> shared(const QList<CaseHoraire> &cells)
{
    // Each record is copied into its own make_shared object, in the same order, so later changes
    // to the caller's list do not reach built entries.
    QList<CaseHorairePtr> out;
    for (const CaseHoraire &c : cells)
        out.append(std::make_shared<CaseHoraire>(c));
    return out;
}

} // namespace fixtures
