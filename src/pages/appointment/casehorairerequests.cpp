/*
 * Builds the form fields that each request of the appointment editor posts, every one of them with
 * the license, and reads breed replies. breedsOf keeps the last reply text and its parsed breeds
 * in statics. A reply with the same text returns the kept list without parsing it again.
 */
#include "pages/appointment/casehorairerequests.h"

namespace CaseHoraireRequests {

FormFields caseHoraireFields(const QString &license, const QString &idCaseHoraire)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idCaseHoraire"), idCaseHoraire}};
}

FormFields raceFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

FormFields clientListFields(const QString &license)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("search"), QString()}};
}

FormFields clientFields(const QString &license, const QString &idClient)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idClient"), idClient}};
}

FormFields attenteFields(const QString &license, const QString &idAttente)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idAttente"), idAttente}};
}

FormFields soinsExtraFields(const QString &license, const QString &idCaseHoraire)
{
    // The extras are asked by the appointment's id, so they share the appointment's fields.
    return caseHoraireFields(license, idCaseHoraire);
}

FormFields animalFields(const QString &license, const QString &idClient)
{
    // addNew is always "1" here.
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idClient"), idClient},
            {QStringLiteral("addNew"), QStringLiteral("1")}};
}

FormFields soinsByRaceFields(const QString &license, const QString &idRace, const QString &idToiletteur)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idRace"), idRace},
            {QStringLiteral("idToiletteur"), idToiletteur}};
}

std::optional<QList<RaceInfo>> breedsOf(const WebReply &reply)
{
    // The UI thread's alone, as the replies are.
    static QString lastText;
    static QList<RaceInfo> lastBreeds;
    // A reply that never arrived gives nothing and leaves the kept breeds as they were.
    if (!reply.received)
        return std::nullopt;
    // An empty text never matches, so an empty reply is always parsed.
    if (!lastText.isEmpty() && reply.text == lastText)
        return lastBreeds;
    std::optional<QList<RaceInfo>> breeds = recordsFromJson<RaceInfo>(reply.text);
    // Only a reply that parses is kept, so a failed parse leaves the previous breeds available for
    // the next identical reply.
    if (breeds) {
        lastText = reply.text;
        lastBreeds = *breeds;
    }
    return breeds;
}

} // namespace CaseHoraireRequests
