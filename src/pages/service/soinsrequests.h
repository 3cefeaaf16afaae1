#pragma once

#include "model/especeInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "model/toiletteurInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/service/soinsrules.h"

#include <optional>

// The service editor's requests, fields in the order the service reads
// them. Every load reads its reply only on a 200 holding a list of records;
// anything else leaves what it would have filled as it was.

inline const QString kGetSoinsByIdEndpoint = QStringLiteral("getSoinsById.php");
inline const QString kSearchEspeceEndpoint = QStringLiteral("searchEspece.php");
inline const QString kGetCodeDisplayByIdEspeceEndpoint = QStringLiteral("getCodeDisplayByIdEspece.php");
inline const QString kSearchRaceEndpoint = QStringLiteral("searchRace.php");
inline const QString kGetToiletteursEndpoint = QStringLiteral("getToiletteurs.php");
inline const QString kUpdateSoinsEndpoint = QStringLiteral("updateSoins_V2.php");

FormFields getSoinsByIdFields(const QString &license, const QString &idSoins);
// Every species: the search is always "".
FormFields searchEspeceFields(const QString &license);
FormFields getCodeDisplayByIdEspeceFields(const QString &license, const QString &idEspece);
// The breeds the service matches with the species' name.
FormFields searchRaceFields(const QString &license, const QString &nomEspece);
FormFields getToiletteursFields(const QString &license);

std::optional<QList<SoinsInfo>> readSoinsReply(const WebReply &reply);
std::optional<QList<EspeceInfo>> readEspeceReply(const WebReply &reply);
std::optional<QList<RaceInfo>> readSearchRaceReply(const WebReply &reply);
std::optional<QList<ToiletteurInfo>> readToiletteursReply(const WebReply &reply);

// The 16 fields of the save.
FormFields updateSoinsFields(const QString &license, const QString &idSoins, const SoinsForm &form,
                             const QString &idEspece, const QString &raceIds, const QString &toiletteurs);
