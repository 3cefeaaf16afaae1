/*
 * Builds the form fields of the animal page's requests and reads their replies into records. The
 * requests for one animal, the breed list and the save each have their builder, and the two
 * readers turn a WebReply into a list of records or nothing.
 */
#include "pages/animal/animalrequests.h"

#include "net/replyreaders.h"
#include "util/datetimes.h"

FormFields getAnimalByIdFields(const QString &license, const QString &idAnimal)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idAnimal"), idAnimal}};
}

FormFields getRaceFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

std::optional<QList<AnimalInfo>> readAnimalReply(const WebReply &reply)
{
    // A reply whose status is not ok gives nothing rather than an empty list.
    return recordsFromReply<AnimalInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<RaceInfo>> readRaceListReply(const WebReply &reply)
{
    // Only a missing reply gives nothing here; any text that did arrive is parsed as JSON,
    // whatever its status.
    if (!reply.received)
        return std::nullopt;
    return recordsFromJson<RaceInfo>(reply.text);
}

FormFields updateAnimalFields(const QString &license, const QString &idAnimal, const QString &idClient,
                              const AnimalForm &form, const QList<RaceInfo> &races,
                              const AnimalPictures &pictures)
{
    // Booleans go out as "1" or "0"; "actif" is the inverse of the form's inactif box.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The breed is sent as the id looked up by its name in the list, the extra minutes are
    // converted by strMinuteToHour, and both code fields are always sent empty.
    return {
        {QStringLiteral("license"), license},
        {QStringLiteral("idAnimal"), idAnimal},
        {QStringLiteral("actif"), flag(!form.inactif)},
        {QStringLiteral("idClient"), idClient},
        {QStringLiteral("nomAnimal"), form.nomAnimal},
        {QStringLiteral("idRace"), getIdRaceInList(races, form.race)},
        {QStringLiteral("tarifExtra"), form.tarifExtra},
        {QStringLiteral("soinsTempsExtra"), strMinuteToHour(form.tempsExtra)},
        {QStringLiteral("noteAnimal"), form.note},
        {QStringLiteral("rappelAutorise"), flag(form.rappelAutorise)},
        {QStringLiteral("rappelAEnvoyer"), flag(form.rappelAEnvoyer)},
        {QStringLiteral("dateRappel"), form.dateRappel},
        {QStringLiteral("codeDegriffe"), QString()},
        {QStringLiteral("codeDifficulte"), QString()},
        {QStringLiteral("anniversaireAnimal"), form.anniversaire},
        {QStringLiteral("toiletteurPref"), form.toiletteurPref},
        {QStringLiteral("image1"), pictures.image1},
        {QStringLiteral("image2"), pictures.image2},
    };
}
