/*
 * Builds the form fields for the breed editor's three posts, and reads its two load replies into
 * records, failing on a non-OK status.
 */
#include "pages/breed/racerequests.h"

#include "net/replyreaders.h"
#include "util/datetimes.h"

FormFields getRaceByIdFields(const QString &license, const QString &idRace)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idRace"), idRace}};
}

FormFields getSoinsByIdEspeceFields(const QString &license, const QString &idEspece)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idEspece"), idEspece}};
}

std::optional<QList<RaceInfo>> readRaceByIdReply(const WebReply &reply)
{
    // With NonOkStatus::Fails an error status gives nothing rather than a list, so the caller can
    // tell a failed load from an empty one.
    return recordsFromReply<RaceInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<SoinsInfo>> readSoinsByEspeceReply(const WebReply &reply)
{
    return recordsFromReply<SoinsInfo>(reply, NonOkStatus::Fails);
}

FormFields insertRaceFields(const QString &license, const QString &idRace, const RaceForm &form,
                            const TailleInfo &taille)
{
    // The actif field is the inverse of the check box, so a ticked "Inactif" posts "0". The one
    // name fills both nomRace and nomRaceEn. The form's minutes go through strMinuteToHour before
    // posting.
    return {
        {QStringLiteral("license"), license},
        {QStringLiteral("idRace"), idRace},
        {QStringLiteral("actif"), form.inactif ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("nomRace"), form.nomRace},
        {QStringLiteral("nomRaceEn"), form.nomRace},
        {QStringLiteral("tarifExtra"), form.prix},
        {QStringLiteral("soinsTempsExtra"), strMinuteToHour(form.minutes)},
        {QStringLiteral("idTaille"), orEmpty(taille.idTaille)},
        {QStringLiteral("idEspece"), orEmpty(taille.idEspece)},
        {QStringLiteral("soins"), form.soins},
    };
}
