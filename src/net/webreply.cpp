/*
 * Turns a reply's bytes into text and an unusable reply into French wording for the user.
 * decodeText and textUtf8 share decodeReplyText, and serviceUnreachableText builds on
 * replyFailureReason.
 */
#include "net/webreply.h"

#include "net/replytext.h"

using namespace Qt::StringLiterals;

void WebReply::decodeText()
{
    text = decodeReplyText(body, contentType);
    // Read once: the bytes would only double what the reply holds.
    body.clear();
}

QByteArray WebReply::textUtf8() const
{
    // Decoded text, or a reply with no bytes left, is used as it stands. Only undecoded bytes in a
    // charset other than UTF-8 are decoded here.
    if (!text.isEmpty() || body.isEmpty())
        return text.toUtf8();
    const QByteArray charset = charsetOfContentType(contentType);
    if (charset != "utf-8" && charset != "utf8")
        return decodeReplyText(body, contentType).toUtf8();
    return body;
}

QString replyFailureReason(const WebReply &reply)
{
    // A received reply needs only its status; the failure kinds matter only when none came.
    if (reply.received)
        return reply.status == 200 ? QString() : u"statut %1"_s.arg(reply.status);
    switch (reply.failure) {
    case WebFailure::Certificate:
        return u"certificat refusé"_s;
    case WebFailure::TooLarge:
        return u"réponse trop volumineuse"_s;
    case WebFailure::Incomplete:
        return u"réponse incomplète"_s;
    case WebFailure::None:
    case WebFailure::NoReply:
        // None and NoReply fall through to the generic "aucune réponse".
        break;
    }
    return u"aucune réponse"_s;
}

QString serviceUnreachableText(const WebReply &reply)
{
    // The service was reached: it is not said to be out of reach.
    if (reply.received && reply.status != 200)
        return u"Le service a répondu par une erreur (statut %1)."_s.arg(reply.status);
    // Status 200 gives an empty reason, and so an empty sentence.
    const QString reason = replyFailureReason(reply);
    return reason.isEmpty() ? QString() : u"Impossible de joindre le service (%1)."_s.arg(reason);
}
