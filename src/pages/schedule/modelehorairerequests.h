#pragma once

#include "model/modeleHoraireInfo.h"
#include "model/modeleHoraireItemInfo.h"
#include "model/typeCaseInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/common/savereply.h"
#include "pages/schedule/modelehorairerules.h"
#include "shared/sharedrequests.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// The schedule template editor's requests, fields in the order the service
// reads them.

inline const QString kGetTypeCaseNAEndpoint = QStringLiteral("getTypeCaseNA.php");
inline const QString kGetModeleHoraireByIdEndpoint = QStringLiteral("getModeleHoraireById.php");
inline const QString kGetModeleHoraireItemEndpoint = QStringLiteral("getModeleHoraireItemV1.php");
inline const QString kUpdateModeleHoraireEndpoint = QStringLiteral("updateModeleHoraireSemaineV1.php");

FormFields idModeleHoraireFields(const QString &license, const QString &idModeleHoraire);

// The kinds are read whatever the status; the header and the rows only on a 200.
std::optional<QList<TypeCaseInfo>> readTypeCaseReply(const WebReply &reply);
std::optional<QList<ModeleHoraireInfo>> readModeleHoraireByIdReply(const WebReply &reply);
std::optional<QList<ModeleHoraireItemInfo>> readModeleHoraireItemReply(const WebReply &reply);

// "HH:MM" as decimal hours, the shortest text that reads back the same
// double: 09:05 gives 9.083333333333334, 17:00 gives 17.0. Nothing when the
// text is not such a time.
std::optional<QString> decimalHoursText(const QString &hhmm);

// What the save reads of the page.
struct ModeleHoraireForm
{
    QString idModeleHoraire;
    QString prenomToiletteur;
    QString nomModele;
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
    ModeleHoraireWeek week;
};

// The eight fields of the save, or the toast that refuses it: a groomer the
// list does not hold has no id, and a day's hour that is not "HH:MM" has no
// decimal value.
std::variant<FormFields, QString> updateModeleHoraireFields(const QString &license, const ModeleHoraireForm &form);

QString chooseToiletteurMessage(); // "Choisissez un toiletteur dans la liste"
QString invalidHourMessage(int jour); // "Heure invalide : LUN"

// "doublon" shows "doublon Descriptif Horaire"; any other refusal reads as
// saveRefusalText() shows it.
SaveReplyRules modeleHoraireSaveRules();
