#pragma once

#include "model/jsonrecord.h"

// One block of a schedule template on one weekday ("0" Sunday to "6" Saturday).
struct ModeleHoraireItemInfo
{
    OptionalText idModeleHoraireItem;
    OptionalText idModeleHoraire;
    OptionalText typeCase;
    OptionalText hreDebut;
    OptionalText hreFin;
    OptionalText jourSemaine;
    OptionalText descFr;

    static std::optional<ModeleHoraireItemInfo> fromJson(const QJsonObject &object,
                                                         QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<ModeleHoraireItemInfo>> fields();
};
