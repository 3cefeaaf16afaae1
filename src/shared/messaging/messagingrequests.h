#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"

#include <QString>

#include <optional>

// What the appointment messages post, fields in the order the service reads
// them, and how their replies read.
namespace MessagingRequests {

inline const QString updateCaseStatut = QStringLiteral("updateCaseStatut.php");
inline const QString updateCaseBorderColor = QStringLiteral("updateCaseBorderColor.php");
inline const QString insertSendSms = QStringLiteral("insertSendSms.php");
inline const QString insertSendSmsV1 = QStringLiteral("insertSendSms_v1.php");
inline const QString getPensionRdv = QStringLiteral("GetPension_vRDV.php");
inline const QString getSoinsExtra = QStringLiteral("getSoinsExtra.php");
inline const QString updateAnimalRappel = QStringLiteral("updateAnimalRappel.php");
inline const QString getCaseHoraireByClientEmail = QStringLiteral("getCaseHoraireByClientVEmail.php");
inline const QString getCaseHoraireByClient = QStringLiteral("getCaseHoraireByClientV4.php");

// The orange mark of an appointment whose e-mail was sent.
inline const QString borderEmailSent = QStringLiteral("#FFA500");

// SMS types on the service's side.
inline const QString smsConfirmation = QStringLiteral("1");
inline const QString smsRappel = QStringLiteral("6");
inline const QString smsSoinsTermines = QStringLiteral("7");

// The reminder modes of the calendar's menus.
constexpr int rappelAnnule = 777;
constexpr int rappelEnvoye = 888;

FormFields statutFields(const QString &license, const QString &idCaseHoraire, const QString &idStatut);
FormFields borderFields(const QString &license, const QString &idCaseHoraire);
FormFields smsFields(const QString &license, const QString &idCaseHoraire, const QString &telCell,
                     const QString &message, const QString &type);
// isHtml: the stay's text as HTML for the e-mail, else plain for an SMS.
FormFields pensionFields(const QString &license, const QString &idCaseHoraire, bool isHtml);
FormFields soinsExtraFields(const QString &license, const QString &idCaseHoraire);
// "deltaDate" "-365" when the reminder is cancelled (777), else "0".
FormFields animalRappelFields(const QString &license, const QString &idAnimal, int mode);
FormFields clientEmailFields(const QString &license, const QString &idClient);
FormFields clientHistoryFields(const QString &license, const QString &idClient, const QString &idAnimal);

// Why a write failed, for a toast; nothing when it succeeded. A body with
// "error" is shown as it is; no reply, or a status other than 200, says why
// in French.
std::optional<QString> writeFailure(const WebReply &reply);

} // namespace MessagingRequests
