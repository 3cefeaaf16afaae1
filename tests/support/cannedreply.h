#pragma once

#include "net/webreply.h"

#include <QByteArray>
#include <QString>

// A reply that came with this status and text, as WebService hands it over.
inline WebReply cannedReply(const QString &text, int status = 200)
{
    WebReply reply;
    reply.received = true;
    reply.status = status;
    reply.text = text;
    return reply;
}

// The same asked for undecoded: the bytes and their Content-Type.
inline WebReply cannedUndecodedReply(const QByteArray &body, const QByteArray &contentType, int status = 200)
{
    WebReply reply = cannedReply(QString(), status);
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}
