#pragma once

#include "platform/mailmessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// How one send ended: accepted by the server, or the French reason why not,
// as it follows "Courriel non envoyé à …" (never the password, never the
// mail library's own words).
struct MailResult
{
    bool accepted = false;
    QString error;
};

using MailDone = std::function<void(const MailResult &)>;

// Carries a checked message to a server, off the UI thread; `done` runs on
// the UI thread. The application's is SMTP over implicit TLS with the
// installation's account; tests put a recording double in its place.
class MailTransport
{
public:
    virtual ~MailTransport() = default;
    virtual void send(const OutgoingMail &mail, MailDone done) = 0;
};

// The e-mails handed to the transport whose result has not come back; the
// window waits for them before quitting.
class MailActivity : public QObject
{
    Q_OBJECT
public:
    int sendsOnTheWay() const { return m_sends; }
    void sendStarted();
    void sendEnded(bool accepted);

signals:
    // The last send on its way ended; `allAccepted` is false when one of
    // the sends since the last idle() failed.
    void idle(bool allAccepted);

private:
    int m_sends = 0;
    bool m_failed = false;
};
MailActivity &mailActivity();

// The transport in use: SMTP, unless a test set its own.
MailTransport &mailTransport();
// `transport` stays owned by the caller; null puts SMTP back.
void setMailTransportForTesting(MailTransport *transport);

// The French messages of the sends that fail before any connection.
QString mailNotConfiguredMessage();
QString invalidMailAddressMessage();
QString missingAttachmentMessage(const QString &path);

// An HTML e-mail from the receipts sender, the salon's name as display name.
// The result comes back on the UI thread, always after this call returns,
// and is dropped when `context` is destroyed first. Without an SMTP account
// (host, sender or password empty), or with a recipient that is not one
// address, it fails without connecting.
void sendEmailSmtp(const QString &subject, const QString &html, const QString &recipient,
                   const QString &senderName, QObject *context = nullptr, MailDone done = {});

// The same from the appointments sender, with the files attached. A path
// that names no file fails the send before connecting.
void sendEmailSmtpWithAttachment(const QString &subject, const QString &html, const QString &recipient,
                                 const QString &senderName, const QStringList &attachments,
                                 QObject *context = nullptr, MailDone done = {});

// Attachment paths joined by ";" as the pages used to pass them, empty items
// skipped.
QStringList splitAttachmentPaths(const QString &joined);
