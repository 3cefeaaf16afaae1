#pragma once

#include <QByteArray>
#include <QString>

// The charset parameter of a Content-Type header, lower-cased, without
// quotes; empty when there is none.
QByteArray charsetOfContentType(const QByteArray &contentType);

// Reply bytes read with the charset the reply names (any Qt's converter
// knows: UTF-8, windows-1252, ISO-8859-15...). No charset, one the platform
// cannot decode, or US-ASCII reads as ISO-8859-1: that is what the service's
// older pages send.
QString decodeReplyText(const QByteArray &body, const QByteArray &contentType);
