#pragma once

#include "model/jsonrecord.h"

// An extra service on one appointment; the appointment editor changes it in place.
struct SoinsExtraInfo
{
    OptionalText idSoinsExtra;
    OptionalText idCaseHoraire;
    OptionalText descSoinsExtra;
    OptionalText codeSoinsExtra;
    OptionalText montantSoinsExtra;
    OptionalText dureeSoinsExtra;

    static std::optional<SoinsExtraInfo> fromJson(const QJsonObject &object,
                                                  QString *error = nullptr);
    QJsonObject toJson() const;
    QString toString() const;
    static std::span<const RecordField<SoinsExtraInfo>> fields();
};
