/*
 * Builds the form fields each appointment-message request posts, with the license always first and
 * the case id next where there is one, and reads a write's reply into a failure text. The field
 * builders only assemble values; AppointmentMessaging pairs each one with its endpoint constant
 * and its reply handling.
 */
#include "shared/messaging/messagingrequests.h"

#include "net/replyreaders.h"

namespace MessagingRequests {

namespace {
// These keys are shared by every builder that sends them, so their spelling lives in one place.
const QString license_ = QStringLiteral("license");
const QString idCaseHoraire_ = QStringLiteral("idCaseHoraire");
} // namespace

FormFields statutFields(const QString &license, const QString &idCaseHoraire, const QString &idStatut)
{
    return {{license_, license}, {idCaseHoraire_, idCaseHoraire}, {QStringLiteral("idStatut"), idStatut}};
}

FormFields borderFields(const QString &license, const QString &idCaseHoraire)
{
    return {{license_, license}, {idCaseHoraire_, idCaseHoraire}, {QStringLiteral("borderColor"), borderEmailSent}};
}

FormFields smsFields(const QString &license, const QString &idCaseHoraire, const QString &telCell,
                     const QString &message, const QString &type)
{
    // messageId is always empty and sentStatus always "1"; only the case, the phone, the message
    // and the type vary from one SMS to another.
    return {{license_, license},
            {idCaseHoraire_, idCaseHoraire},
            {QStringLiteral("telCell"), telCell},
            {QStringLiteral("message"), message},
            {QStringLiteral("messageId"), QString()},
            {QStringLiteral("type"), type},
            {QStringLiteral("sentStatus"), QStringLiteral("1")}};
}

FormFields pensionFields(const QString &license, const QString &idCaseHoraire, bool isHtml)
{
    return {{license_, license},
            {idCaseHoraire_, idCaseHoraire},
            {QStringLiteral("isHtml"), isHtml ? QStringLiteral("1") : QStringLiteral("0")}};
}

FormFields soinsExtraFields(const QString &license, const QString &idCaseHoraire)
{
    return {{license_, license}, {idCaseHoraire_, idCaseHoraire}};
}

FormFields animalRappelFields(const QString &license, const QString &idAnimal, int mode)
{
    // rappelAEnvoyer is always "0". deltaDate is "-365" only for rappelAnnule; every other mode,
    // rappelEnvoye included, sends "0".
    return {{license_, license},
            {QStringLiteral("idAnimal"), idAnimal},
            {QStringLiteral("rappelAEnvoyer"), QStringLiteral("0")},
            {QStringLiteral("deltaDate"), mode == rappelAnnule ? QStringLiteral("-365") : QStringLiteral("0")}};
}

FormFields clientEmailFields(const QString &license, const QString &idClient)
{
    // idAnimal is fixed at "0" for this request, which names only the client.
    return {{license_, license}, {QStringLiteral("idClient"), idClient}, {QStringLiteral("idAnimal"), QStringLiteral("0")}};
}

FormFields clientHistoryFields(const QString &license, const QString &idClient, const QString &idAnimal)
{
    return {{license_, license}, {QStringLiteral("idClient"), idClient}, {QStringLiteral("idAnimal"), idAnimal}};
}

std::optional<QString> writeFailure(const WebReply &reply)
{
    // The body is checked first, so a received reply whose text contains an error is returned as
    // it is, even with a bad status. Only after that do a missing reply or a status other than 200
    // give serviceUnreachableText. A 200 reply without an error is success.
    if (reply.received && containsError(reply.text))
        return reply.text;
    if (!reply.isOk())
        return serviceUnreachableText(reply);
    return std::nullopt;
}

} // namespace MessagingRequests
