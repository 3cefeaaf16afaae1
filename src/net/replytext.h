#pragma once

#include <QByteArray>
#include <QString>

// The charset parameter of a Content-Type header, lower-cased, without
// quotes; empty when there is none.
QByteArray charsetOfContentType(const QByteArray &contentType);

// Reply bytes read with the charset the reply names. No charset, or one we
// do not know, reads as ISO-8859-1: that is what the service's older pages send.
QString decodeReplyText(const QByteArray &body, const QByteArray &contentType);
