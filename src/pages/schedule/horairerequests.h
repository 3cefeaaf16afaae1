#pragma once

#include "model/modeleHoraireInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/common/savereply.h"

#include <QList>
#include <QString>

#include <optional>

// The schedule application page's requests, fields in the order the service
// reads them.

inline const QString kGetModeleHoraireEndpoint = QStringLiteral("getModeleHoraire.php");
inline const QString kInsertCaseNaFromModeleEndpoint = QStringLiteral("insertCaseNaFromModele_V3.php");
inline const QString kDeleteCaseNaByDatesEndpoint = QStringLiteral("deleteCaseNaByDates_V3.php");

// The templates, read whatever the status; nothing when the text is not a
// JSON array of them.
std::optional<QList<ModeleHoraireInfo>> readModeleHoraireReply(const WebReply &reply);

FormFields insertCaseNaFromModeleFields(const QString &license, const QString &idModeleHoraire,
                                        const QString &dates, const QString &idToiletteur);
FormFields deleteCaseNaByDatesFields(const QString &license, const QString &dateDeb, const QString &dateFin,
                                     const QString &idToiletteur);

// "doublon" shows "doublon de téléphone"; any other refusal reads as
// saveRefusalText() shows it.
SaveReplyRules horaireSaveRules();
