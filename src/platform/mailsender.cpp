/*
 * Sends the application's HTML e-mails. Both public calls build an OutgoingMail, and each then
 * uses the sender address the settings give for its kind of mail. sendFrom checks the SMTP
 * account, the recipient and each attachment path in that order, and reports the first failure
 * through reportLater without connecting. A mail that passes every check is counted in the shared
 * MailActivity and handed to the transport in use: the one a test installed, else SMTP. Once the
 * transport answers, the page's callback runs first and the count drops after it.
 */
#include "platform/mailsender.h"

#include "platform/installsettings.h"
#include "platform/smtptransport.h"
#include "platform/uicallback.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Not owned here; while it is null, mailTransport falls back to SMTP.
MailTransport *testTransport = nullptr;

void failLater(const QString &message, MailDone done)
{
    reportLater(std::move(done), MailResult{false, message});
}

OutgoingMail mailOf(const QString &subject, const QString &html, const QString &recipient, const QString &senderName)
{
    OutgoingMail mail;
    mail.senderName = senderName;
    mail.recipient = recipient;
    mail.subject = subject;
    mail.html = html;
    return mail;
}

void sendFrom(const QString &senderAddress, OutgoingMail mail, QObject *context, MailDone done)
{
    // The callback is wrapped before any check, so failures found here are also dropped once
    // `context` is gone.
    done = guardedCallback(context, std::move(done));
    const InstallSettings &settings = installSettings();
    if (settings.smtpHost.isEmpty() || settings.smtpPassword.isEmpty() || !isSingleMailAddress(senderAddress))
        return failLater(mailNotConfiguredMessage(), std::move(done));
    // Blanks around a pasted address are removed before the check and are not sent.
    mail.recipient = mail.recipient.trimmed();
    if (!isSingleMailAddress(mail.recipient))
        return failLater(invalidMailAddressMessage(), std::move(done));
    for (const QString &path : std::as_const(mail.attachments)) {
        if (!QFileInfo(path).isFile())
            return failLater(missingAttachmentMessage(path), std::move(done));
    }
    mail.senderAddress = senderAddress;
    // Counted whatever becomes of the page that asked: its send goes on.
    mailActivity().sendStarted();
    mailTransport().send(mail, [done = std::move(done)](const MailResult &result) {
        // The page's own message first: the window may close on idle().
        done(result);
        mailActivity().sendEnded(result.accepted);
    });
}
} // namespace

void MailActivity::sendStarted()
{
    ++m_sends;
}

void MailActivity::sendEnded(bool accepted)
{
    // A failure stays recorded until idle() reports it. For example, after two sends where the
    // first fails and the second is accepted, idle(false) fires once and the flag is cleared for
    // the next batch.
    m_failed = m_failed || !accepted;
    // An end with no send counted leaves the count at zero and emits nothing.
    if (m_sends > 0 && --m_sends == 0) {
        const bool allAccepted = !m_failed;
        m_failed = false;
        emit idle(allAccepted);
    }
}

MailActivity &mailActivity()
{
    static MailActivity activity;
    return activity;
}

MailTransport &mailTransport()
{
    return testTransport ? *testTransport : smtpTransport();
}

void setMailTransportForTesting(MailTransport *transport)
{
    testTransport = transport;
}

QString mailNotConfiguredMessage()
{
    return QStringLiteral("L'envoi de courriels n'est pas configuré sur ce poste.");
}

QString invalidMailAddressMessage()
{
    return QStringLiteral("Adresse courriel invalide");
}

QString missingAttachmentMessage(const QString &path)
{
    return QStringLiteral("Pièce jointe introuvable : %1").arg(QDir::toNativeSeparators(path));
}

void sendEmailSmtp(const QString &subject, const QString &html, const QString &recipient,
                   const QString &senderName, QObject *context, MailDone done)
{
    sendFrom(installSettings().receiptsSender, mailOf(subject, html, recipient, senderName), context,
             std::move(done));
}

void sendEmailSmtpWithAttachment(const QString &subject, const QString &html, const QString &recipient,
                                 const QString &senderName, const QStringList &attachments,
                                 QObject *context, MailDone done)
{
    OutgoingMail mail = mailOf(subject, html, recipient, senderName);
    mail.attachments = attachments;
    sendFrom(installSettings().appointmentsSender, std::move(mail), context, std::move(done));
}

QStringList splitAttachmentPaths(const QString &joined)
{
    return joined.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
