#pragma once

#include "platform/mailsender.h"

// SMTP through libcurl with the installation's account: TLS from the first
// byte ("smtps://"), peer and host name verified against the system's
// authorities and smtp/caFile, login with the sender address, one MAIL FROM,
// one RCPT, the message, close. Each send runs on a worker thread with a
// connection of its own; sends still running when the application ends are
// cut short.
class SmtpTransport : public MailTransport
{
public:
    void send(const OutgoingMail &mail, MailDone done) override;
};

SmtpTransport &smtpTransport();

// Why a send failed, in French, from the library's code and its own text
// (read, never shown): server unreachable, login refused, certificate
// refused, secure connection failed, no answer, recipient or message refused.
QString smtpFailureReason(int curlCode, const QString &libraryText);
