#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The fields of one request, in the order the service expects them.
using FormFields = QList<QPair<QString, QString>>;

// UTF-8 bytes of the text with everything but letters, digits and "-._~"
// written as %XX. "+" must not travel bare: the service reads it as a space.
QByteArray percentEncodeFormValue(const QString &text);

// application/x-www-form-urlencoded body: key=value pairs joined by "&",
// keys and values percent-encoded, order kept.
QByteArray encodeForm(const FormFields &fields);
