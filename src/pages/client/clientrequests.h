#pragma once

#include "model/clientInfo.h"
#include "net/formencoding.h"
#include "pages/client/clientrules.h"

#include <QString>

// The client page's requests: the fields of each, in the order the service
// reads them.

inline const QString kGetClientByIdEndpoint = QStringLiteral("getClientById.php");
inline const QString kInsertClientEndpoint = QStringLiteral("insertClientV2.php");
inline const QString kUpdateClientEndpoint = QStringLiteral("updateClientV1.php");
inline const QString kGetAnimalFromClientEndpoint = QStringLiteral("getAnimalFromClientV1.php");
inline const QString kMergeAnimalEndpoint = QStringLiteral("mergeAnimal.php");

FormFields getClientByIdFields(const QString &license, const QString &idClient);
// A new client (page id "0") is inserted, any other updated.
QString saveClientEndpoint(const QString &pageIdClient);
// The 15 fields of the save.
FormFields saveClientFields(const QString &license, const ClientForm &form);
// addNew: the reply ends with one record standing for every animal.
FormFields getAnimalFromClientFields(const QString &license, const QString &idClient, bool addNew);
FormFields mergeAnimalFields(const QString &license, const QString &idToKeep, const QString &idToDelete);
// The appointments posted to MessagingRequests::getCaseHoraireByClient; this
// page sends the animal before the client, unlike the editor's history.
FormFields caseHoraireByClientFields(const QString &license, const QString &idAnimal, const QString &idClient);
