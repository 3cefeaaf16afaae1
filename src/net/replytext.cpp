#include "net/replytext.h"

#include <QList>
#include <QStringDecoder>

#include <optional>


QByteArray charsetOfContentType(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0)
            continue;
        if (param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).trimmed();
        return value.toLower();
    }
    return {};
}

QString decodeReplyText(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOfContentType(contentType);
    // ASCII is Latin-1's lower half: a stray accent in a reply mislabelled
    // so stays readable instead of turning into U+FFFD.
    if (charset.isEmpty() || charset == "us-ascii" || charset == "ascii")
        return QString::fromLatin1(body);
    // Qt's converter knows windows-1252 and its kin by name ("’" and "€"
    // are not Latin-1's control codes); a charset it does not know reads as
    // Latin-1.
    // "locale" or "system" would be this machine's encoding, not the service's.
    const std::optional<QStringConverter::Encoding> builtIn =
        QStringConverter::encodingForName(charset.constData());
    if (builtIn == QStringConverter::System)
        return QString::fromLatin1(body);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder.decode(body);
}
