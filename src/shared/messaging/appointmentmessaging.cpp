/*
 * Carries out the messages about one appointment for a page that supplies its callbacks through
 * MessagingHost. Requests go through post(), which hands each reply to the host's context, and
 * every reply is read with writeFailure and then reported through toast, failure or clearLoading.
 * The e-mails chain asynchronously: the extras are fetched, then the stay text for a boarding
 * appointment, then the body is built. A view-or-send dialog follows, then SMTP, and only the
 * server's acceptance triggers the toast and, for the appointment e-mail, the border mark. Files
 * to view or attach are written under localPath().
 */
#include "shared/messaging/appointmentmessaging.h"

#include "model/soinsExtraInfo.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "platform/localpath.h"
#include "platform/mailsender.h"
#include "platform/urlhandoff.h"
#include "shared/messaging/messagingrequests.h"
#include "shared/messaging/messagingtexts.h"

#include <QSaveFile>

using namespace MessagingRequests;

namespace {
QString idOf(const CaseHoraire &ch)
{
    return orEmpty(ch.idCaseHoraire);
}
} // namespace

AppointmentMessaging::AppointmentMessaging(MessagingHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host))
{
}

ParamAppInfo AppointmentMessaging::param() const
{
    // A host with no settings, or with settings not loaded yet, gives a default ParamAppInfo, so
    // every template reads as empty text.
    return m_host.settings ? m_host.settings().value_or(ParamAppInfo{}) : ParamAppInfo{};
}

QString AppointmentMessaging::license() const
{
    return m_host.license ? m_host.license() : QString();
}

void AppointmentMessaging::post(const QString &endpoint, const FormFields &fields,
                                std::function<void(const WebReply &)> done)
{
    // The host's context receives the reply when it is set; otherwise this object does.
    webService().post(endpoint, fields, m_host.context ? m_host.context : this, std::move(done));
}

void AppointmentMessaging::fail(const QString &message)
{
    // The message is shown first, then the loading flag is cleared, ending an operation the user
    // was waiting on.
    showFailure(message);
    m_host.clearLoading();
}

void AppointmentMessaging::showFailure(const QString &message)
{
    if (m_host.failure)
        m_host.failure(message);
    else
        m_host.toast(message);
}

void AppointmentMessaging::updateStatutCaseHoraire(const QString &idCaseHoraire, const QString &idStatut,
                                                   bool showToast, std::function<void()> refused)
{
    post(updateCaseStatut, statutFields(license(), idCaseHoraire, idStatut),
         [this, showToast, refused](const WebReply &reply) {
        if (const auto failure = writeFailure(reply)) {
            if (showToast)
                showFailure(*failure);
            if (refused)
                refused();
            return;
        }
        m_host.statusChanged();
    });
}

void AppointmentMessaging::updateBorderColorCaseHoraire(const QString &idCaseHoraire)
{
    // The border key may differ from the license. A refusal here is only a toast, and a success
    // asks the host to redraw.
    const QString key = m_host.borderLicense ? m_host.borderLicense() : license();
    post(updateCaseBorderColor, borderFields(key, idCaseHoraire), [this](const WebReply &reply) {
        if (const auto failure = writeFailure(reply))
            return m_host.toast(*failure);
        m_host.redraw();
    });
}

void AppointmentMessaging::postSms(const QString &endpoint, const FormFields &fields)
{
    // For an SMS sent by the service, a refusal goes to showFailure and acceptance gives the
    // "Message envoyé" toast.
    post(endpoint, fields, [this](const WebReply &reply) {
        if (const auto failure = writeFailure(reply))
            return showFailure(*failure);
        m_host.toast(MessagingTexts::messageEnvoye);
    });
}

void AppointmentMessaging::sendSmsConfirmation(const CaseHoraire &ch)
{
    // The service's SMS carries the "Le " date text and the type smsConfirmation.
    const QString message = smsConfirmationText(param(), ch, confirmationDateServeur(ch));
    postSms(insertSendSms, smsFields(license(), idOf(ch), orEmpty(ch.telCell), message, smsConfirmation));
}

void AppointmentMessaging::sendSmsSoinsTermines(const CaseHoraire &ch)
{
    const QString message = smsSoinsTerminesText(param(), orEmpty(ch.nomAnimal));
    postSms(insertSendSms, smsFields(license(), idOf(ch), orEmpty(ch.telCell), message, smsSoinsTermines));
}

void AppointmentMessaging::toSmsApplication(const CaseHoraire &ch, const QString &text)
{
    // The text is copied first because smsIntent passes the message only on Android and does
    // nothing off Android, iOS and macOS, so the clipboard still holds the text for pasting.
    m_host.copyToClipboard(text);
    smsIntent(orEmpty(ch.telCell), text);
}

void AppointmentMessaging::sendSmsConfirmationCell(const CaseHoraire &ch)
{
    // A regular appointment builds its date locally. A boarding stay asks the service for its text
    // in plain form (isHtml false) and uses the trimmed reply as vRDV. ch is captured by value
    // because the reply arrives after this call returns.
    if (!isPension(ch))
        return toSmsApplication(ch, smsConfirmationCellText(param(), ch, confirmationDateCell(ch)));
    post(getPensionRdv, pensionFields(license(), idOf(ch), false), [this, ch](const WebReply &reply) {
        if (!reply.isOk())
            return showFailure(serviceUnreachableText(reply));
        toSmsApplication(ch, smsConfirmationCellText(param(), ch, reply.text.trimmed()));
    });
}

void AppointmentMessaging::sendPhoneSmsSoinsTermine(const CaseHoraire &ch, const std::optional<ParamAppInfo> &settings)
{
    // The status is posted with default reporting, and the SMS application opens at once without
    // waiting for the service's answer. This method uses the caller's settings, not param().
    updateStatutCaseHoraire(idOf(ch), QStringLiteral("8"));
    toSmsApplication(ch, phoneSoinsTermineText(settings.value_or(ParamAppInfo{}), ch));
}

void AppointmentMessaging::sendPhoneSmsMsg1(const CaseHoraire &ch)
{
    const ParamAppInfo settings = param();
    toSmsApplication(ch, phoneMsgText(orEmpty(settings.msg1), settings, ch));
}

void AppointmentMessaging::sendPhoneSmsMsg2(const CaseHoraire &ch)
{
    const ParamAppInfo settings = param();
    toSmsApplication(ch, phoneMsgText(orEmpty(settings.msg2), settings, ch));
}

void AppointmentMessaging::chooseViewOrSend(const QString &title, const QString &courriel, const QString &fileName,
                                            const QString &html, std::function<void()> send)
{
    MessagingChoice choice;
    choice.title = title;
    choice.message = MessagingTexts::question();
    choice.cancelLabel = MessagingTexts::annuler;
    choice.viewLabel = MessagingTexts::visualiser;
    // The view writes the body to fileName and opens it; nothing is sent.
    choice.view = [this, fileName, html] { writeDataAndOpenFile(fileName, html); };
    choice.sendLabel = MessagingTexts::sendLabel(courriel);
    choice.send = [this, courriel, send = std::move(send)] {
        // The address is tested when the user picks send, not when the dialog opens. An empty
        // address gives a toast instead of calling send.
        if (courriel.isEmpty())
            return m_host.toast(MessagingTexts::courrielNonDefini);
        send();
    };
    m_host.choose(choice);
    // The loading flag ends as soon as the dialog is handed to the host, since everything after it
    // waits on the user.
    m_host.clearLoading();
}

void AppointmentMessaging::fetchExtras(const CaseHoraire &ch, std::function<void(const QList<SoinsExtraInfo> &)> then)
{
    post(getSoinsExtra, soinsExtraFields(license(), idOf(ch)), [this, then = std::move(then)](const WebReply &reply) {
        // A refused request and a reply that does not read as a JSON list of extras both end
        // through fail, which clears the loading flag. then runs only with a parsed list, which
        // may be empty.
        if (const auto failure = writeFailure(reply))
            return fail(*failure);
        const auto extras = recordsFromJson<SoinsExtraInfo>(reply.text);
        if (!extras)
            return fail(MessagingTexts::unreadableReply);
        then(*extras);
    });
}

void AppointmentMessaging::envoyerEmailRDV(const CaseHoraire &ch)
{
    fetchExtras(ch, [this, ch](const QList<SoinsExtraInfo> &extras) {
        const QString rows = extrasRowsRdv(extras);
        // show serves both paths below: it runs at once with an empty stay text, or after the
        // stay's HTML text arrives.
        auto show = [this, ch, rows](const QString &pensionText) {
            const EmailBody body = rdvEmailBody(param(), ch, rows, pensionText);
            if (!body.refusal.isEmpty())
                return fail(body.refusal);
            const QString html = body.html;
            chooseViewOrSend(MessagingTexts::titreRdv, orEmpty(ch.courriel), QStringLiteral("rdv.html"), html,
                             [this, ch, html] { writeDataAndAttach(rdvIcsText(param(), ch), ch, html); });
        };
        if (!isPension(ch))
            return show(QString());
        post(getPensionRdv, pensionFields(license(), idOf(ch), true), [this, show](const WebReply &pension) {
            if (!pension.isOk())
                return fail(serviceUnreachableText(pension));
            show(pension.text.trimmed());
        });
    });
}

void AppointmentMessaging::writeDataAndAttach(const QString &invitation, const CaseHoraire &ch, const QString &html)
{
    // A file that cannot be written has already been reported by writeFile, and no e-mail goes
    // out.
    if (const auto path = writeFile(QStringLiteral("invite.ics"), invitation))
        sendRdvEmailWithIcs(html, *path, ch);
}

void AppointmentMessaging::sendRdvEmailWithIcs(const QString &html, const QString &path, const CaseHoraire &ch)
{
    const QString courriel = orEmpty(ch.courriel);
    const QString id = idOf(ch);
    const ParamAppInfo settings = param();
    sendEmailSmtpWithAttachment(rdvSubject(settings, ch), html, courriel, orEmpty(settings.nomSalon), {path},
                                m_host.context, announceWhenAccepted(QStringLiteral("RDV"), courriel, [this, id] {
                                    updateBorderColorCaseHoraire(id);
                                }));
}

void AppointmentMessaging::envoyerRecu(const CaseHoraire &ch)
{
    fetchExtras(ch, [this, ch](const QList<SoinsExtraInfo> &extras) {
        const ParamAppInfo settings = param();
        const EmailBody body = receiptEmailBody(settings, ch, extras);
        if (!body.refusal.isEmpty())
            return fail(body.refusal);
        const QString courriel = orEmpty(ch.courriel);
        chooseViewOrSend(MessagingTexts::titreRecu, courriel, QStringLiteral("recu.html"), body.html,
                         [this, ch, courriel, html = body.html, settings] {
                             sendEmailSmtp(recuSubject(settings, ch), html, courriel, orEmpty(settings.nomSalon),
                                           m_host.context, announceWhenAccepted(QStringLiteral("Reçu"), courriel));
                         });
    });
}

MailDone AppointmentMessaging::announceWhenAccepted(const QString &what, const QString &courriel,
                                                    std::function<void()> then)
{
    return [this, what, courriel, then = std::move(then)](const MailResult &result) {
        // A rejected mail shows the address and the server's reason through showFailure. The toast
        // and then run only on acceptance.
        if (!result.accepted)
            return showFailure(MessagingTexts::notSentMessage(courriel, result.error));
        m_host.toast(MessagingTexts::sentToast(what, courriel));
        if (then)
            then();
    };
}

std::optional<QString> AppointmentMessaging::writeFile(const QString &name, const QString &text)
{
    const QString path = localPath() + QStringLiteral("/") + name;
    // QSaveFile writes to a temporary file and replaces path only on commit. A failed open, write
    // or commit leaves any earlier file in place and reports fileNotWritten.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        showFailure(MessagingTexts::fileNotWritten(name));
        return std::nullopt;
    }
    return path;
}

void AppointmentMessaging::writeDataAndOpenFile(const QString &name, const QString &text)
{
    // A false result from openFile is not reported.
    if (const auto path = writeFile(name, text))
        openFile(*path);
}
