/*
 * Maps the bottom bar's section and sub-view to the list it shows, and builds each list's search
 * request as an endpoint plus ordered form fields. It also builds the field sets of the delete,
 * merge and reorder actions, and reads their replies for failure. Every field set starts with the
 * license.
 */
#include "mainscreen/sections/sectionrequests.h"

#include "net/replyreaders.h"
#include "util/textfold.h"

// Sections 1 to 3 name their list directly and ignore moreIndex. Section 5 looks at moreIndex 6 to
// 9. For example, (5, 8) gives Depense, (1, 9) gives Clients, and (4, any) or (5, 2) give nullopt.
std::optional<SectionList> sectionListOf(int bottomIndex, int moreIndex)
{
    switch (bottomIndex) {
    case 1:
        return SectionList::Clients;
    case 2:
        return SectionList::Races;
    case 3:
        return SectionList::Soins;
    case 5:
        break;
    default:
        return std::nullopt;
    }
    switch (moreIndex) {
    case 6:
        return SectionList::Attente;
    case 7:
        return SectionList::ModeleHoraire;
    case 8:
        return SectionList::Depense;
    case 9:
        return SectionList::Recu;
    default:
        return std::nullopt;
    }
}

SectionQuery sectionQuery(SectionList list, const QString &license, const SectionSearch &search)
{
    const auto key = QStringLiteral("license");
    const auto searchKey = QStringLiteral("search");
    SectionQuery query;
    query.list = list;
    // Every SectionList value has a case, so query.endpoint is always set on return.
    switch (list) {
    case SectionList::Clients:
        query.endpoint = QStringLiteral("searchClientV1.php");
        // When afficherInactifs is on, actif is sent as "0"; otherwise it is "1". Only the search
        // text is passed through removeAccent.
        query.fields = {{key, license},
                        {searchKey, removeAccent(search.searchClient)},
                        {QStringLiteral("actif"), search.afficherInactifs ? QStringLiteral("0")
                                                                           : QStringLiteral("1")}};
        // The test uses the text as typed, not the folded one sent in the field.
        query.feedsCache = search.searchClient.isEmpty();
        break;
    case SectionList::Races:
        query.endpoint = QStringLiteral("searchRace.php");
        // Races, ModeleHoraire, Depense and Recu leave feedsCache false, so their replies never
        // refill the cache.
        query.fields = {{key, license}, {searchKey, search.searchRace}};
        break;
    case SectionList::Soins:
        query.endpoint = QStringLiteral("searchSoinsV1.php");
        query.fields = {{key, license}, {searchKey, search.searchSoins}};
        query.feedsCache = search.searchSoins.isEmpty();
        break;
    case SectionList::Attente:
        query.endpoint = QStringLiteral("searchAttenteV2.php");
        // idToiletteur is sent as given, with its default of "1001" when the caller sets nothing.
        query.fields = {{key, license},
                        {searchKey, search.searchAttente},
                        {QStringLiteral("idToiletteur"), search.idToiletteurAttente}};
        query.feedsCache = search.searchAttente.isEmpty();
        break;
    case SectionList::ModeleHoraire:
        query.endpoint = QStringLiteral("searchModeleHoraire.php");
        query.fields = {{key, license}, {searchKey, search.searchModeleHoraire}};
        break;
    case SectionList::Depense:
        query.endpoint = QStringLiteral("searchDepense_V1.php");
        // The dates go to the service as they are, with no parsing or check.
        query.fields = {{key, license},
                        {searchKey, search.searchDepense},
                        {QStringLiteral("dateDebut"), search.dateDebutDepense},
                        {QStringLiteral("dateFin"), search.dateFinDepense}};
        break;
    case SectionList::Recu:
        query.endpoint = QStringLiteral("getCaseHoraireRecuV1.php");
        query.fields = {{key, license}, {searchKey, search.searchRecu}};
        break;
    }
    return query;
}

FormFields deleteDepenseFields(const QString &license, const QString &idDepense)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idDepense"), idDepense}};
}

FormFields deleteModeleHoraireFields(const QString &license, const QString &idModeleHoraire)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idModeleHoraire"), idModeleHoraire}};
}

FormFields mergeClientFields(const QString &license, const QString &idClientToKeep,
                             const QString &idClientToDelete)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idClientToKeep"), idClientToKeep},
            {QStringLiteral("idClientToDelete"), idClientToDelete}};
}

// The indexes are sent as decimal text, for example 3 becomes "3". Use the newIdx that
// reorderSoins reports.
FormFields updateSoinsOrdreFields(const QString &license, const QString &idSoinsOrdre, int oldIdx,
                                  int newIdx)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idSoinsOrdre"), idSoinsOrdre},
            {QStringLiteral("oldIdx"), QString::number(oldIdx)},
            {QStringLiteral("newIdx"), QString::number(newIdx)}};
}

bool actionFailed(const QString &replyText)
{
    // Either word anywhere in the body counts as a failure.
    return containsErreur(replyText) || containsError(replyText);
}

// A received body with an error word wins and is shown as it is. Only after that does a reply that
// is not OK give serviceUnreachableText. An OK reply without either word is a success.
std::optional<QString> actionFailure(const WebReply &reply)
{
    if (reply.received && actionFailed(reply.text))
        return reply.text;
    if (!reply.isOk())
        return serviceUnreachableText(reply);
    return std::nullopt;
}
