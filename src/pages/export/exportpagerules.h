#pragma once

#include "model/requeteInfo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What the export page decides from its form: the extractions it offers,
// the groomer choices, which fields an extraction uses, and the dates the
// pickers leave.

namespace ExportExtraction {
inline QString revenuService() { return QStringLiteral("Revenu-Service"); }
inline QString listeClients() { return QStringLiteral("Liste clients"); }
inline QString calculKilometrage() { return QStringLiteral("Calcul Kilométrage"); }
inline QString calculDepenses() { return QStringLiteral("Calcul dépenses"); }
} // namespace ExportExtraction

// The four built-in extractions, in the list's order.
QStringList builtInExtractions();

// The page's copies of the groomer lists: "Tous" and "1001" appended when
// the names lack "Tous".
struct GroomerChoices
{
    QStringList noms;
    QStringList ids;
};
GroomerChoices exportGroomerChoices(const QStringList &noms, const QStringList &ids);

// The id at the name's place in the names; "" when the name is not there.
QString selectedGroomerId(const GroomerChoices &choices, const QString &nom);

// Which fields an extraction uses, and the captions of the free fields.
struct ExportFieldVisibility
{
    bool toiletteur = true;
    bool dateDebut = true;
    bool dateFin = true;
    std::array<bool, 3> libres{false, false, false};
    std::array<QString, 3> libreLabels;

    bool operator==(const ExportFieldVisibility &) const = default;
};
// The built-in names are compared exactly; any other name is the saved
// query of that title, whose param1 to param6 decide.
ExportFieldVisibility exportFieldVisibility(const QString &extraction, const QList<RequeteInfo> &requetes);

// The pickers' bounds: 2000-01-01 to 2101-01-01.
QDate firstPickableDate();
QDate lastPickableDate();

// The dates once one was picked: the other follows when they would cross.
struct ExportDates
{
    QDate debut;
    QDate fin;
};
ExportDates pickedDateDebut(const ExportDates &dates, const QDate &picked);
ExportDates pickedDateFin(const ExportDates &dates, const QDate &picked);
