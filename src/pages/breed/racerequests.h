#pragma once

#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "model/tailleInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/breed/racerules.h"

#include <optional>

// The breed editor's requests, fields in the order the service reads them.
// Its loads read a reply only on a 200 holding a list of records.

inline const QString kGetRaceByIdEndpoint = QStringLiteral("getRaceById.php");
inline const QString kGetSoinsByIdEspeceEndpoint = QStringLiteral("getSoinsByIdEspece.php");
inline const QString kInsertRaceEndpoint = QStringLiteral("insertRace.php");

FormFields getRaceByIdFields(const QString &license, const QString &idRace);
FormFields getSoinsByIdEspeceFields(const QString &license, const QString &idEspece);

std::optional<QList<RaceInfo>> readRaceByIdReply(const WebReply &reply);
std::optional<QList<SoinsInfo>> readSoinsByEspeceReply(const WebReply &reply);

// The 10 fields of the save, new breed or not; `taille` is the size class
// the "Espèce" text names.
FormFields insertRaceFields(const QString &license, const QString &idRace, const RaceForm &form,
                            const TailleInfo &taille);
