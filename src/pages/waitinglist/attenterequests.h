#pragma once

#include "model/animalInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "net/formencoding.h"
#include "pages/common/savereply.h"
#include "pages/waitinglist/attenterules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the waiting-list entry page posts besides the loads it shares with
// the appointment editor and the client page, and how it reads its save.
namespace AttenteRequests {

inline const QString getCaseHoraireById = QStringLiteral("getCaseHoraireByIdV1.php");
inline const QString updateAttente = QStringLiteral("updateAttenteV1.php");

FormFields caseHoraireFields(const QString &license, const QString &idCaseHoraire);

// Everything the save reads besides the form.
struct AttenteSaveContext
{
    QString license;
    QString idAttente; // "0" creates an entry
    QString idClient;  // "0" for a new client
    QString idToiletteur;
    QString idCase; // the appointment the entry comes from, "0" for none
    QList<AnimalInfo> listAnimal;
    QStringList listNomAnimal;
    // The animal chosen in the list, when one was: two animals of a client
    // may share a name, and the one chosen is the one saved.
    std::optional<AnimalInfo> chosenAnimal;
    QList<RaceInfo> listRace;
    QList<SoinsInfo> listSoins;
    QStringList listCodeSoins;
};

// Minutes as the service stores them, in decimal hours: the shortest text
// that reads back as the same number, ".0" for a whole one (15 gives 0.25,
// 60 gives 1.0, -15 gives -0.25); none when the text does not read.
std::optional<QString> soinsTempsExtraHours(const QString &minutes);

// The 20 fields of the save, in the service's order; none when "Soins" is
// not among the services loaded or the minutes do not read (nothing may be
// posted then).
std::optional<FormFields> updateAttenteFields(const AttenteForm &form, const AttenteSaveContext &context);

// "doublon client" is a phone already known, "doublon attente" a client
// already waiting; any other refusal reads as saveRefusalText() shows it.
SaveReplyRules attenteSaveReplyRules();
QString clientDejaSurListe(); // "Client déjà sur la liste d'attente"

} // namespace AttenteRequests
