#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"
#include "shared/sharedrequests.h"

#include <QString>

#include <optional>

// The lists of the bottom bar's sections, in the order of their sections.
enum class SectionList { Clients, Races, Soins, Attente, ModeleHoraire, Depense, Recu };
inline constexpr int kSectionListCount = 7;

// The list a section shows (section 5 by its sub-view); none for the
// calendar, the boarding timeline and the reminders.
std::optional<SectionList> sectionListOf(int bottomIndex, int moreIndex);

// What the lists' requests read from the main screen as they leave.
struct SectionSearch
{
    QString searchClient;
    bool afficherInactifs = false;
    QString searchRace;
    QString searchSoins;
    QString searchAttente;
    QString idToiletteurAttente = QStringLiteral("1001");
    QString searchModeleHoraire;
    QString searchDepense;
    QString dateDebutDepense;
    QString dateFinDepense;
    QString searchRecu;
};

// One list request: the endpoint and its fields in the order the service
// reads them.
struct SectionQuery
{
    SectionList list = SectionList::Clients;
    QString endpoint;
    FormFields fields;
    // The clients, services and waiting list keep the list of the last empty
    // search: decided by the text as posted, so that a late reply to "ab"
    // never stands for every client.
    bool feedsCache = false;
};

// "license" first. Only the client search is folded to plain letters; the
// other texts, dates included, go as typed.
SectionQuery sectionQuery(SectionList list, const QString &license, const SectionSearch &search);

// The actions of the lists.
inline const QString kDeleteDepenseEndpoint = QStringLiteral("deleteDepense.php");
inline const QString kDeleteModeleHoraireEndpoint = QStringLiteral("deleteModeleHoraire.php");
inline const QString kMergeClientEndpoint = QStringLiteral("mergeClient.php");
inline const QString kUpdateSoinsOrdreEndpoint = QStringLiteral("updateSoinsOrdre.php");

FormFields deleteDepenseFields(const QString &license, const QString &idDepense);
FormFields deleteModeleHoraireFields(const QString &license, const QString &idModeleHoraire);
FormFields mergeClientFields(const QString &license, const QString &idClientToKeep,
                             const QString &idClientToDelete);
FormFields updateSoinsOrdreFields(const QString &license, const QString &idSoinsOrdre, int oldIdx,
                                  int newIdx);

// The service answers these actions in words: either "erreur" or "error"
// in the body is a failure, whose body the user sees.
bool actionFailed(const QString &replyText);
// Why an action failed, for the alert that stays until read; nothing when it
// succeeded. A body with "erreur" or "error" is shown as it is; no reply, or
// a status other than 200, says why in French: the action did not happen.
std::optional<QString> actionFailure(const WebReply &reply);
