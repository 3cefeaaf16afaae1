#pragma once

#include "model/depenseInfo.h"
#include "platform/distancematrix.h"

#include <QDate>
#include <QString>

#include <optional>

// The expense page's plain rules: the form's texts, the taxes, the save's
// fill rules and the mileage written into "Distance KM".

struct DepenseForm
{
    QString dateDepense;
    QString refNum;
    QString descDepense;
    QString montant;      // "Montant", before taxes
    QString tps;          // "TPS"
    QString montantTotal; // "Montant total"
    QString tvq;          // "TVQ"
    QString adresseDep;
    QString adresseDest;
    QString km; // "Distance KM"
    bool retourDomicile = false;

    bool operator==(const DepenseForm &) const = default;
};

// A new expense: today, the amounts and kilometres at "0.00", the salon's
// address as departure.
DepenseForm newDepenseForm(const QDate &today, const QString &adresseInitiale);
// A loaded expense: amounts and kilometres two decimals, the rest as stored.
DepenseForm depenseFormFromRecord(const DepenseInfo &record);

// The four amounts the tax buttons write.
struct DepenseAmounts
{
    QString montant;
    QString tps;
    QString tvq;
    QString montantTotal;
};

// "Calculer les taxes" of "Montant": TPS 5 %, TVQ 9.975 %, by Quebec's rule
// (quebecTaxes: each tax to the cent, halves away from zero, the total from
// the rounded parts).
DepenseAmounts addTaxes(const QString &montant);
// "Calculer les taxes" of "Montant total": the amount before taxes
// (amountBeforeTaxes), then as addTaxes; the total differs from the typed
// one by a cent only when no amount gives it back.
DepenseAmounts removeTaxes(const QString &montantTotal);
// The total after a tax was cleared: the sum of the three amounts; nothing
// when one of them cannot be read (the total keeps its text).
std::optional<QString> afterDeleteTaxe(const QString &montant, const QString &tps, const QString &tvq);

// The five number fields to two decimals ("0.00" for an empty or unreadable
// text), as when one of them loses the focus.
DepenseForm withNumbersFormatted(DepenseForm form);
// The save's steps before posting: the numbers formatted, then a missing
// amount filled: the total takes "Montant" when the total and both taxes
// are "0.00", else "Montant" takes the total when it and both taxes are.
DepenseForm formForSave(const DepenseForm &form);

// "Distance KM" after "Calcul Kilométrage": the one-way kilometres (0 for
// an address not placed or a refused request), doubled with "Retour à
// domicile", two decimals rounded half up from the sum's shortest decimal
// text (8.765 km gives "8.77"). Nothing when the service gave no distance:
// the field keeps its text.
std::optional<QString> distanceKmText(const DistanceOutcome &outcome, bool retourDomicile);
// How many "Adresse invalide" toasts the outcome shows: one per address not
// placed, one for a refused request.
int invalidAddressToasts(const DistanceOutcome &outcome);
