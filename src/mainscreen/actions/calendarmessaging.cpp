/*
 * Sends the calendar's own messages through the shared appointment messaging. Each method builds a
 * text from the app settings returned by param(), packs it with the license into form fields and
 * posts it. A reply that carries a failure is shown and ends the step. In this file only the
 * reminder-state update calls the reload handed in at construction, and only after the service
 * accepted the change. The future-appointments e-mail reads the returned rows and lets the user
 * view the result or send it.
 */
#include "mainscreen/actions/calendarmessaging.h"

#include "net/replyreaders.h"
#include "platform/mailsender.h"
#include "shared/messaging/messagingrequests.h"
#include "shared/messaging/messagingtexts.h"

using namespace MessagingRequests;

CalendarMessaging::CalendarMessaging(MessagingHost host, std::function<void()> reloadCalendar, QObject *parent)
    : AppointmentMessaging(std::move(host), parent), m_reloadCalendar(std::move(reloadCalendar))
{
}

void CalendarMessaging::sendSmsConfirmation(const CaseHoraire &ch)
{
    const ParamAppInfo settings = param();
    // A boarding stay gets the boarding text, built from the settings alone; any other appointment
    // gets a text that carries its date cell.
    const QString message = isPension(ch) ? smsConfirmationPensionText(settings)
                                          : smsConfirmationText(settings, ch, confirmationDateCell(ch));
    postSms(insertSendSmsV1, smsFields(license(), orEmpty(ch.idCaseHoraire), orEmpty(ch.telCell), message,
                                       smsConfirmation));
}

void CalendarMessaging::sendSmsRappel(const CaseHoraire &ch)
{
    // The text is built from the appointment, but the row posted is not tied to it by id.
    postSms(insertSendSms, smsFields(license(), QStringLiteral("0"), orEmpty(ch.telCell), smsRappelText(param(), ch),
                                     smsRappel));
}

void CalendarMessaging::updateAnimalRappel(const QString &idAnimal, int mode)
{
    post(MessagingRequests::updateAnimalRappel, animalRappelFields(license(), idAnimal, mode), [this](const WebReply &reply) {
        // A refused write shows its failure and skips the reload.
        if (const auto failure = writeFailure(reply))
            return showFailure(*failure);
        m_reloadCalendar();
    });
}

void CalendarMessaging::sendSmsConfirmationV2(const CaseHoraire &ch, const QString &idCaseHoraire,
                                              const QString &telCell)
{
    // Only the copy's animal name changes, to the group's name, so the shared confirmation text
    // names the group while the date cell still comes from the unchanged record.
    CaseHoraire group = ch;
    group.nomAnimal = groupName();
    const QString message = smsConfirmationText(param(), group, confirmationDateCell(ch));
    postSms(insertSendSms, smsFields(license(), idCaseHoraire, telCell, message, smsConfirmation));
}

void CalendarMessaging::sendSmsSoinsTerminesV2(const QString &idCaseHoraire, const QString &telCell)
{
    postSms(insertSendSms, smsFields(license(), idCaseHoraire, telCell, smsSoinsTerminesText(param(), groupName()),
                                     smsSoinsTermines));
}

void CalendarMessaging::envoyerEmailListRDV(const QString &idClient)
{
    post(getCaseHoraireByClientEmail, clientEmailFields(license(), idClient), [this](const WebReply &reply) {
        if (const auto failure = writeFailure(reply))
            return fail(*failure);
        const auto rows = recordsFromJson<CaseHoraire>(reply.text);
        // Unreadable rows fail the step. When listRdvEmail builds no e-mail from the rows and the
        // present moment, only the veil is lifted, with no message.
        if (!rows)
            return fail(MessagingTexts::unreadableReply);
        const ParamAppInfo settings = param();
        const auto email = listRdvEmail(settings, *rows, now());
        if (!email)
            return m_host.clearLoading();
        if (email->html.trimmed().isEmpty())
            return fail(MessagingTexts::modeleVide);
        const QString courriel = orEmpty(email->reference.courriel);
        const QString subject = listRdvSubject(settings, email->reference);
        const QString html = email->html;
        // The send lambda holds its own copies of the subject, body and address, so they outlive
        // this reply handler.
        chooseViewOrSend(MessagingTexts::titreListRdv, courriel, QStringLiteral("rdv.html"), html,
                         [this, subject, html, courriel, nomSalon = orEmpty(settings.nomSalon)] {
                             sendEmailSmtp(subject, html, courriel, nomSalon, m_host.context,
                                           announceWhenAccepted(MessagingTexts::titreListRdv, courriel));
                         });
    });
}

void CalendarMessaging::writeAndOpenICS(const CaseHoraire &ch)
{
    writeDataAndOpenFile(QStringLiteral("invite.ics"), rdvIcsText(param(), ch));
    // There is no reply to wait for, so the veil lifts as soon as the file has been written and
    // opened.
    m_host.clearLoading();
}
