/*
 * Builds the form fields the client page posts to its service, one function per request, and picks
 * the insert or update endpoint for a save. Each function only maps its arguments to named fields;
 * nothing is checked or sent here.
 */
#include "pages/client/clientrequests.h"

FormFields getClientByIdFields(const QString &license, const QString &idClient)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idClient"), idClient}};
}

QString saveClientEndpoint(const QString &pageIdClient)
{
    // Only the exact id "0" counts as new; an empty id goes to the update endpoint.
    return pageIdClient == QLatin1String("0") ? kInsertClientEndpoint : kUpdateClientEndpoint;
}

FormFields saveClientFields(const QString &license, const ClientForm &form)
{
    // actif inverts the form's inactif box, so a ticked box sends "0"; disableWeb sends "1" when
    // ticked, and note1 to note4 travel as noteClient to noteClient4.
    return {
        {QStringLiteral("license"), license},
        {QStringLiteral("idClient"), form.idClient},
        {QStringLiteral("actif"), form.inactif ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("prenom"), form.prenom},
        {QStringLiteral("nom"), form.nom},
        {QStringLiteral("telMaison"), form.telMaison},
        {QStringLiteral("telCell"), form.telCell},
        {QStringLiteral("courriel"), form.courriel},
        {QStringLiteral("anniversaire"), form.anniversaire},
        {QStringLiteral("adresseDep"), form.adresseDep},
        {QStringLiteral("noteClient"), form.note1},
        {QStringLiteral("noteClient2"), form.note2},
        {QStringLiteral("noteClient3"), form.note3},
        {QStringLiteral("noteClient4"), form.note4},
        {QStringLiteral("disableWeb"), form.disableWeb ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

FormFields getAnimalFromClientFields(const QString &license, const QString &idClient, bool addNew)
{
    // The flag travels as "1" or "0"; the RDV tab asks with true so its filter gets the record for
    // every animal.
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idClient"), idClient},
            {QStringLiteral("addNew"), addNew ? QStringLiteral("1") : QStringLiteral("0")}};
}

FormFields mergeAnimalFields(const QString &license, const QString &idToKeep, const QString &idToDelete)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idAnimalToKeep"), idToKeep},
            {QStringLiteral("idAnimalToDelete"), idToDelete}};
}

FormFields caseHoraireByClientFields(const QString &license, const QString &idAnimal, const QString &idClient)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idAnimal"), idAnimal},
            {QStringLiteral("idClient"), idClient}};
}
