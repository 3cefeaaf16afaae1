#pragma once

#include "model/casehoraire.h"
#include "model/typeCaseInfo.h"
#include "net/formencoding.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the non-available slot editor decides: its title, the kind of a new
// slot, the form of a loaded slot, and what a save posts. The kinds "-1"
// (opening block), "-2" (closing block) and "-99" (day note) have their own
// times; every other kind is an ordinary block.

namespace CaseNaRequests {
inline const QString getTypeCaseNA = QStringLiteral("getTypeCaseNA.php");
inline const QString getCaseHoraireById = QStringLiteral("getCaseHoraireById_V1.php");
inline const QString updateCaseNA = QStringLiteral("updateCaseNA_V5.php");
} // namespace CaseNaRequests

QString caseNaTitre(const QString &idCaseHoraire);

// The kind a new slot starts with: the third, or the first of a shorter
// list; "" without kinds.
QString newSlotKind(const QList<TypeCaseInfo> &kinds);

// Whether the end can be picked for this kind.
bool isHeureFinModifiable(const QString &idTypeCase);

// The start ("YYYY-MM-DD HH:MM") and end ("HH:MM") fields of a loaded slot:
// an opening block shows its end as its start.
struct CaseNaFill
{
    QString dateHeureDebut;
    QString heureFin;
};
CaseNaFill caseNaFill(const CaseHoraire &slot, const QString &idTypeCase);

// The full start and end date-times a save posts, by the kind's rule.
struct CaseNaTimes
{
    QString debut;
    QString fin;
};
CaseNaTimes caseNaTimes(const QString &idTypeCase, const QString &dateHeureDebut, const QString &heureFin);

// The message under "Heure fin": an ordinary block must end after it starts.
QString heureFinError(const QString &idTypeCase, const QString &dateHeureDebut, const QString &heureFin);

// "updateCaseNA_V5.php": hours as the shortest decimal text (9.5, 14.0),
// "" for no border.
FormFields caseNaFields(const QString &license, const QString &idCaseHoraire, const CaseNaTimes &times,
                        const QString &idTypeCase, const QString &idToiletteur, const QString &noteRDV,
                        const QString &borderColor);
