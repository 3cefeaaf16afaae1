/*
 * Builds the form fields the waiting-list page posts: the fields that look up an appointment slot,
 * and the fields that save an entry. The save reads the form together with an AttenteSaveContext.
 * It turns the extra minutes into decimal hours and picks the animal id from the chosen animal or
 * the loaded list. It builds nothing when the service code or the minutes fail. The save's reply
 * rules map two refusal words to the texts shown.
 */
#include "pages/waitinglist/attenterequests.h"

#include "util/numbers.h"

#include <cmath>

namespace AttenteRequests {

FormFields caseHoraireFields(const QString &license, const QString &idCaseHoraire)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idCaseHoraire"), idCaseHoraire}};
}

// strToDouble reads the text, and infinities and NaN are refused as well as unreadable text.
// Example: "90" reads as 90, and 90 / 60 gives 1.5 for doubleToText.
std::optional<QString> soinsTempsExtraHours(const QString &minutes)
{
    const std::optional<double> value = strToDouble(minutes);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // A blank or "-0" is no time at all, not "-0.0".
    return doubleToText(*value == 0 ? 0.0 : *value / 60);
}

std::optional<FormFields> updateAttenteFields(const AttenteForm &form, const AttenteSaveContext &context)
{
    // listCodeSoins and listSoins are read as parallel lists. Checking the position against
    // listSoins keeps the at() call of the idSoins field in range.
    const qsizetype soinsAt = context.listCodeSoins.indexOf(form.soins);
    if (soinsAt < 0 || soinsAt >= context.listSoins.size())
        return std::nullopt;
    const std::optional<QString> hours = soinsTempsExtraHours(form.tempsExtra);
    if (!hours)
        return std::nullopt;
    // "0" is posted when the name matches neither the chosen animal nor any name in the list. A
    // matching chosen animal wins over the name lookup.
    QString idAnimal = QStringLiteral("0");
    if (context.chosenAnimal && context.chosenAnimal->nomAnimal == form.nomAnimal)
        idAnimal = orEmpty(context.chosenAnimal->idAnimal);
    else if (context.listNomAnimal.contains(form.nomAnimal))
        idAnimal = getIdAnimalInList(context.listAnimal, form.nomAnimal);
    return FormFields{
        {QStringLiteral("license"), context.license},
        {QStringLiteral("idAttente"), context.idAttente},
        {QStringLiteral("idAnimal"), idAnimal},
        {QStringLiteral("idRace"), getIdRaceInList(context.listRace, form.race)},
        {QStringLiteral("nomAnimal"), form.nomAnimal},
        {QStringLiteral("noteAnimal"), form.noteAnimal},
        {QStringLiteral("soinsTempsExtra"), *hours},
        {QStringLiteral("tarifExtra"), form.tarifExtra},
        {QStringLiteral("idClient"), context.idClient},
        {QStringLiteral("prenomClient"), form.prenomClient},
        {QStringLiteral("nomClient"), form.nomClient},
        {QStringLiteral("telMaison"), form.telMaison},
        {QStringLiteral("telCell"), form.telCell},
        {QStringLiteral("noteClient"), form.noteClient},
        {QStringLiteral("courriel"), form.courriel},
        {QStringLiteral("adresseDep"), form.adresse},
        {QStringLiteral("idToiletteur"), context.idToiletteur},
        {QStringLiteral("noteDispo"), form.noteDispo},
        {QStringLiteral("idSoins"), orEmpty(context.listSoins.at(soinsAt).idSoins)},
        {QStringLiteral("idCase"), context.idCase},
    };
}

QString clientDejaSurListe()
{
    return QStringLiteral("Client déjà sur la liste d'attente");
}

// "doublon client" maps to doublonTelephoneToast(), and "doublon attente" maps to
// clientDejaSurListe().
SaveReplyRules attenteSaveReplyRules()
{
    return {{{QStringLiteral("doublon client"), doublonTelephoneToast()},
             {QStringLiteral("doublon attente"), clientDejaSurListe()}}};
}

} // namespace AttenteRequests
