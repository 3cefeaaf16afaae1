/*
 * Declares the expense record: fifteen optional texts for the amounts, taxes, trip and two images,
 * with JSON conversion, a display string and the field table.
 */
#pragma once

#include "model/jsonrecord.h"

// An expense, with its mileage and up to two receipts.
struct DepenseInfo
{
    OptionalText idDepense;
    OptionalText descDepense;
    OptionalText dateDepense;
    // The same key name as CatDepenseInfo's idCatDepense.
    OptionalText idCatDepense;
    OptionalText montantDepense;
    OptionalText montantTps;
    OptionalText montantTvq;
    OptionalText montantTotal;
    OptionalText adresseDep;
    OptionalText adresseDest;
    OptionalText retourDomicile;
    OptionalText km;
    OptionalText refNum;
    OptionalText image1;
    OptionalText image2;

    static std::optional<DepenseInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    QString toString() const;
    static std::span<const RecordField<DepenseInfo>> fields();
};
