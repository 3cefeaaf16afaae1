#pragma once

#include "model/casehoraire.h"

#include <QList>
#include <QString>

// One appointment as the service sends it whole, for the editor's tests and
// its benchmark: Julie Roy's Rex with Mathieu, 2024-03-15 from 09:30 to 11:00.
inline CaseHoraire cannedAppointment()
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.typeCase = QStringLiteral("1");
    c.idCaseHoraire = QStringLiteral("5001");
    c.dateJour = QStringLiteral("2024-03-15");
    c.hreDebut = QStringLiteral("9.5");
    c.hreFin = QStringLiteral("11");
    c.idToiletteur = QStringLiteral("12");
    c.prenomToiletteur = QStringLiteral("Mathieu");
    c.idClient = QStringLiteral("301");
    c.prenomClient = QStringLiteral("Julie");
    c.nomClient = QStringLiteral("Roy");
    c.telCell = QStringLiteral("5145551234");
    c.telMaison = QStringLiteral("4505550000");
    c.adresseDep = QStringLiteral("12, rue des Érables");
    c.courriel = QStringLiteral("julie@exemple.ca");
    c.noteClient = QStringLiteral("Mord parfois");
    c.noteClient2 = QStringLiteral("Allergique");
    c.nomAnimal = QStringLiteral("Rex");
    c.codeDisplay = QStringLiteral("B");
    c.prixFinal = QStringLiteral("55.00");
    c.prixAvTx = QStringLiteral("63.24");
    c.tarifExtra = QStringLiteral("5");
    c.soinsTempsExtra = QStringLiteral("0.25");
    c.noteRDV = QStringLiteral("Museler");
    return c;
}

// The records as the service's JSON text.
template <typename Record>
QString jsonOf(const QList<Record> &records)
{
    return QString::fromUtf8(recordsToJsonUtf8(records));
}
