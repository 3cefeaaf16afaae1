#pragma once

// Stands in for SMTP and remembers every message handed to it; each send is
// answered from the event loop with `answer`. Installs itself for its lifetime.

#include "platform/mailsender.h"
#include "platform/uicallback.h"

#include <QList>

class RecordingMailTransport : public MailTransport
{
public:
    RecordingMailTransport() { setMailTransportForTesting(this); }
    ~RecordingMailTransport() override { setMailTransportForTesting(nullptr); }

    void send(const OutgoingMail &mail, MailDone done) override
    {
        sent.append(mail);
        reportLater(std::move(done), answer);
    }

    QList<OutgoingMail> sent;
    MailResult answer{true, QString()};
};
