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

namespace {
std::optional<QStringConverter::Encoding> encodingFor(const QByteArray &charset)
{
    if (charset == "utf-8" || charset == "utf8")
        return QStringConverter::Utf8;
    if (charset == "utf-16")
        return QStringConverter::Utf16;
    if (charset == "utf-16le")
        return QStringConverter::Utf16LE;
    if (charset == "utf-16be")
        return QStringConverter::Utf16BE;
    if (charset == "utf-32")
        return QStringConverter::Utf32;
    if (charset == "utf-32le")
        return QStringConverter::Utf32LE;
    if (charset == "utf-32be")
        return QStringConverter::Utf32BE;
    return std::nullopt;
}
} // namespace

QString decodeReplyText(const QByteArray &body, const QByteArray &contentType)
{
    // Everything else, us-ascii and windows-1252 included, reads as Latin-1.
    const auto encoding = encodingFor(charsetOfContentType(contentType));
    if (!encoding)
        return QString::fromLatin1(body);
    QStringDecoder decoder(*encoding);
    return decoder.decode(body);
}
