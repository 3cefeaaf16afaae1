#pragma once

#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "model/soinsExtraInfo.h"
#include "util/templatetext.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The texts of the appointment messages: SMS, e-mail bodies, receipts,
// invitations, the dialogs' captions. Plain functions of the records.

// A boarding stay: its groomer's name is exactly "pension".
bool isPension(const CaseHoraire &ch);

// The date texts of the messages (fr_CA day and month names; "" when the
// date cannot be read).
// "Le vendredi 15 mars\n09:30\n": the confirmation sent through the service.
QString confirmationDateServeur(const CaseHoraire &ch);
// "vendredi 15 mars\n09:30\n": the SMS application's and the calendar's.
QString confirmationDateCell(const CaseHoraire &ch);
// "vendredi 15 mars\n09:30": e-mails.
QString emailDate(const CaseHoraire &ch);
// "vendredi, 15 mars 09:30": the free messages.
QString messageDate(const CaseHoraire &ch);

// SMS texts (plain text, nothing escaped).
QString smsConfirmationText(const ParamAppInfo &param, const CaseHoraire &ch, const QString &dateText);
// The calendar's confirmation of a boarding stay: "pour vNomAnimal" and
// "vNomAnimal" removed, "vRDV" left for the service.
QString smsConfirmationPensionText(const ParamAppInfo &param);
// The SMS application's confirmation: ";" of the template is a line break.
QString smsConfirmationCellText(const ParamAppInfo &param, const CaseHoraire &ch, const QString &dateText);
// Through the service: only "vNomAnimal" is replaced.
QString smsSoinsTerminesText(const ParamAppInfo &param, const QString &nomAnimal);
// For the SMS application: "vNomSalon" too.
QString phoneSoinsTermineText(const ParamAppInfo &param, const CaseHoraire &ch);
// msg1 or msg2.
QString phoneMsgText(const QString &templateText, const ParamAppInfo &param, const CaseHoraire &ch);
QString smsRappelText(const ParamAppInfo &param, const CaseHoraire &ch);
// One message for a group of appointments: "vos animaux".
QString groupName();

// The rows of the extras in the appointment e-mail ("" without extras).
QString extrasRowsRdv(const QList<SoinsExtraInfo> &extras);
// The rows of the extras on the receipt, and the sum of their amounts;
// nothing when an amount is none a salon uses (usableNumber).
struct ReceiptExtras
{
    QString rows;
    double sum = 0;
};
std::optional<ReceiptExtras> extrasRowsReceipt(const QList<SoinsExtraInfo> &extras);

// The appointment e-mail's HTML. Record values are escaped, the note's line
// breaks become "<br>"; the salon's own texts and the boarding text go in
// as they are.
QString getHtmlRDV(const ParamAppInfo &param, const CaseHoraire &ch, const QString &extrasRows,
                   const QString &pensionText);
// The receipt's HTML; nothing when a price or the rates are none a salon
// uses (usableNumber for prixFinal and prixAvTx, usableTaxRates).
std::optional<QString> getHtmlReceipt(const ParamAppInfo &param, const CaseHoraire &ch,
                                      const QString &extrasRows, double sumExtras);

// The appointment as a refusal names it: "RDV du 2026-12-17, Marc Caron,
// Rex", a part the record lacks left out.
QString appointmentNaming(const CaseHoraire &ch);

// An e-mail's body, or what the user is told instead when it must not go
// (then nothing is viewed nor sent).
struct EmailBody
{
    QString html;
    QString refusal; // "" when the body may go
};
// The receipt: refused on the first value no salon uses, the rates first
// (they say which price is the sub-total), then the prices, then each
// extra's amount in order, so that no "NaN" or "1e+308" reaches a client;
// refused too when the body would be empty.
EmailBody receiptEmailBody(const ParamAppInfo &param, const CaseHoraire &ch, const QList<SoinsExtraInfo> &extras);
// The appointment e-mail (getHtmlRDV): refused when its body would be empty.
EmailBody rdvEmailBody(const ParamAppInfo &param, const CaseHoraire &ch, const QString &extrasRows,
                       const QString &pensionText);

// The e-mail of a client's future appointments, built from the last row of
// the reply (the reference row) and the rows after `now` not cancelled.
struct ListRdvEmail
{
    QString html;
    CaseHoraire reference;
};
std::optional<ListRdvEmail> listRdvEmail(const ParamAppInfo &param, const QList<CaseHoraire> &rows,
                                         const QDateTime &now);

// The appointment's calendar invitation. A stay past midnight ends on its
// own day.
QString rdvIcsText(const ParamAppInfo &param, const CaseHoraire &ch);

// Subjects of the three e-mails.
QString rdvSubject(const ParamAppInfo &param, const CaseHoraire &ch);
QString recuSubject(const ParamAppInfo &param, const CaseHoraire &ch);
QString listRdvSubject(const ParamAppInfo &param, const CaseHoraire &reference);

// The view-or-send dialogs.
namespace MessagingTexts {
inline const QString titreRdv = QStringLiteral("Envoi du RDV");
inline const QString titreRecu = QStringLiteral("Envoi du reçu");
inline const QString titreListRdv = QStringLiteral("Envoi de la liste des futurs RDV");
inline const QString annuler = QStringLiteral("Annuler");
inline const QString visualiser = QStringLiteral("Visualiser");
inline const QString courrielNonDefini = QStringLiteral("Courriel non défini");
inline const QString messageEnvoye = QStringLiteral("Message envoyé");
inline const QString unreadableReply = QStringLiteral("Réponse illisible du service.");
inline const QString modeleVide = QStringLiteral("Modèle de courriel vide : voir les paramètres du salon");
inline const QString prixIllisible = QStringLiteral("prix illisible");
inline const QString tauxIllisible = QStringLiteral("taux de taxes illisible");
// "montant d'extra illisible (Griffes)".
QString extraIllisible(const QString &descSoinsExtra);
// "Reçu non envoyé : " and what could not be read, then the appointment
// named on a line of its own.
QString recuNonEnvoye(const QString &what, const CaseHoraire &ch);
// "Que voulez-vous faire?" and 23 blanks.
QString question();
// "envoyer à " and the address, or "Courriel non défini".
QString sendLabel(const QString &courriel);
// The toast once the server accepted the e-mail: "RDV envoyer à x".
QString sentToast(const QString &what, const QString &courriel);
// The failure shown when it did not.
QString notSentMessage(const QString &courriel, const QString &reason);
// A local file that could not be written.
QString fileNotWritten(const QString &name);
} // namespace MessagingTexts
