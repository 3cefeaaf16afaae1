#pragma once

#include "model/raceInfo.h"
#include "model/soinsExtraInfo.h"
#include "model/soinsInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the editor's duration and price are proposed from: the chosen
// service, the animal's breed, the animal's own extras and the
// appointment's extra services. Texts as the fields and records hold them.
struct CaseHorairePriceInput
{
    QString codeSoins;           // the service field
    QStringList listCodeSoins;   // codeDisplay of each offered service
    QList<SoinsInfo> listSoins;  // the offered services, same order
    QList<RaceInfo> listRace;
    QString nomRace;             // the breed field
    QString tempsExtra;          // the animal's extra minutes
    QString tarifExtra;          // the animal's extra price
    QList<SoinsExtraInfo> listSoinsExtraInfo;
};

// Each gives the field's new text, or nothing when the field keeps its own:
// a service code that is not offered, or a text that does not read as a
// number ("," is read as ".").

// Whole minutes: the service's time (with the breed's and the animal's
// unless the service's time is fixed) plus every extra's minutes.
std::optional<QString> calculDuree(const CaseHorairePriceInput &input);
// Two decimals: the service's price (with the breed's and the animal's
// unless the service's price is fixed) plus every extra's amount.
std::optional<QString> calculPrix(const CaseHorairePriceInput &input);
// The "Av Taxes" amount of a price: the price with both taxes added, or,
// when both rates are negative (prices include the taxes), the price before
// taxes.
std::optional<QString> calculTaxes(const QString &prix, const QString &tauxTPS, const QString &tauxTVQ);
