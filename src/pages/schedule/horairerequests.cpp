/*
 * Turns the template list reply into records and builds the form fields of the apply and delete
 * requests, each led by the license, with its ids and dates as strings. The save rules map the
 * service's "doublon" answer to its toast.
 */
#include "pages/schedule/horairerequests.h"

#include "model/jsonrecord.h"

std::optional<QList<ModeleHoraireInfo>> readModeleHoraireReply(const WebReply &reply)
{
    // A reply that never arrived gives nothing. A received one is parsed whatever its status, so
    // the page keeps its lists only when the text fails to parse.
    if (!reply.received)
        return std::nullopt;
    return recordsFromJson<ModeleHoraireInfo>(reply.text);
}

FormFields insertCaseNaFromModeleFields(const QString &license, const QString &idModeleHoraire,
                                        const QString &dates, const QString &idToiletteur)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idModeleHoraire"), idModeleHoraire},
            {QStringLiteral("dates"), dates},
            {QStringLiteral("idToiletteur"), idToiletteur}};
}

FormFields deleteCaseNaByDatesFields(const QString &license, const QString &dateDeb, const QString &dateFin,
                                     const QString &idToiletteur)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("dateDeb"), dateDeb},
            {QStringLiteral("dateFin"), dateFin},
            {QStringLiteral("idToiletteur"), idToiletteur}};
}

SaveReplyRules horaireSaveRules()
{
    return {{{QStringLiteral("doublon"), doublonTelephoneToast()}}};
}
