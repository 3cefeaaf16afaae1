/*
 * Declares the expense-category record: three optional texts, its JSON conversions and its field
 * table.
 */
#pragma once

#include "model/jsonrecord.h"

// An expense category.
struct CatDepenseInfo
{
    OptionalText idCatDepense;
    OptionalText descCatDepense;
    OptionalText compteComptable;

    static std::optional<CatDepenseInfo> fromJson(const QJsonObject &object,
                                                  QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<CatDepenseInfo>> fields();
};
