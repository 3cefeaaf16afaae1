/*
 * Turns an outgoing mail into the bytes an SMTP server receives. Header values pass through one
 * path: control characters become blanks, then short ASCII text goes as it is (quoted inside a
 * mailbox or file name), and anything else goes as folded RFC 2047 encoded words. buildMimeMessage
 * writes the headers, then the HTML as base64 lines, either alone or as the first part of a
 * multipart body with a random boundary and one base64 part per attachment. The date and the
 * Message-ID are passed in, so the same input gives the same headers.
 */
#include "platform/mailmessage.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

namespace {
// RFC 2047: an encoded word is at most 75 characters; "=?UTF-8?B?" and "?="
// leave 63 for base64, which is 45 bytes.
constexpr qsizetype encodedWordBytes = 45;
// Words per header line before folding, so a line stays under 998 octets.
constexpr int wordsPerLine = 12;
// Past this an ASCII value is written as encoded words too, to be foldable.
constexpr qsizetype longestPlainValue = 900;

// Tab is the only C0 character kept; DEL counts as a control too.
bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f;
}

// Each control is replaced, not removed, so words stay apart: "a\r\nb" becomes "a  b".
QString withoutControls(const QString &text)
{
    QString clean = text;
    for (QChar &c : clean) {
        if (isControl(c))
            c = QLatin1Char(' ');
    }
    return clean;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Cuts the UTF-8 bytes into words of at most 45 bytes. For example, 50 "é" make 100 bytes; byte 45
// is the second byte of a character, so the first word ends at 44, the second at 88, and the third
// holds the last 12.
QByteArray encodedWords(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    int words = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = qMin(pos + encodedWordBytes, bytes.size());
        // Never split a character between two words.
        while (end < bytes.size() && (uchar(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        if (words > 0)
            out += words % wordsPerLine == 0 ? "\r\n " : " ";
        out += "=?UTF-8?B?" + bytes.mid(pos, end - pos).toBase64() + "?=";
        ++words;
        pos = end;
    }
    return out;
}

// Escapes each quote and backslash. Both callers pass only text that fitsPlain, so toLatin1 drops
// nothing.
QByteArray quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

bool fitsPlain(const QString &text)
{
    return isAscii(text) && text.size() <= longestPlainValue;
}

// With no usable display name the From value is the bare "<address>". The address itself is never
// encoded.
QByteArray mailbox(const QString &displayName, const QString &address)
{
    const QString name = withoutControls(displayName).trimmed();
    const QByteArray angle = '<' + address.toUtf8() + '>';
    if (name.isEmpty())
        return angle;
    return (fitsPlain(name) ? quoted(name) : encodedWords(name)) + ' ' + angle;
}

// Splits base64 into lines of 76 characters, each ending in CRLF. For 100 bytes there are 136
// characters and two lines, and the reserve of 136 + 2 + 2 = 140 matches exactly.
QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype pos = 0; pos < encoded.size(); pos += 76)
        out += encoded.mid(pos, 76) + "\r\n";
    return out;
}

QByteArray htmlPart()
{
    return "Content-Type: text/html; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n";
}

// The Content-Type and Content-Disposition of one attachment. A name outside
// ASCII goes as RFC 2231 for the file name and RFC 2047 for the type's name,
// which between them every mail program reads.
QByteArray attachmentHeaders(const MailAttachment &file)
{
    const QString name = withoutControls(file.fileName);
    QByteArray type = file.mimeType;
    // A text attachment such as an invitation goes out as "text/calendar; charset=UTF-8".
    if (type.startsWith("text/"))
        type += "; charset=UTF-8";
    QByteArray headers;
    if (fitsPlain(name)) {
        headers += "Content-Type: " + type + "; name=" + quoted(name) + "\r\n";
        headers += "Content-Disposition: attachment; filename=" + quoted(name) + "\r\n";
    } else {
        headers += "Content-Type: " + type + "; name=\"" + encodedWords(name) + "\"\r\n";
        // Letters, digits, "-._~" and these eight characters stay as they are; every other byte,
        // including each UTF-8 byte above ASCII, becomes %XX.
        headers += "Content-Disposition: attachment; filename*=UTF-8''"
                   + QUrl::toPercentEncoding(name, "!#$&+^`|") + "\r\n";
    }
    return headers + "Content-Transfer-Encoding: base64\r\n";
}
} // namespace

// Any character at or below a blank, and DEL, is refused. After that, "a@b" passes, while "@b" (at
// 0), "a@" (at the end) and "a@b@c" (a second "@") fail.
bool isSingleMailAddress(const QString &address)
{
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char(',') || c == QLatin1Char(';')
            || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    return at > 0 && at < address.size() - 1 && address.indexOf(QLatin1Char('@'), at + 1) < 0;
}

QByteArray encodeHeaderText(const QString &text)
{
    const QString clean = withoutControls(text);
    return fitsPlain(clean) ? clean.toLatin1() : encodedWords(clean);
}

// The ".ics" check comes first and ignores case. The lookup reads only the name, never the file,
// and an unknown extension gives the database's default type, which is replaced by octet-stream.
QByteArray mailAttachmentType(const QString &fileName)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("text/calendar");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QByteArrayLiteral("application/octet-stream");
    return type.name().toLatin1();
}

QByteArray buildMimeMessage(const OutgoingMail &mail, const QList<MailAttachment> &attachments,
                            const QDateTime &date, const QByteArray &messageId)
{
    QByteArray out;
    out += "From: " + mailbox(mail.senderName, mail.senderAddress) + "\r\n";
    // Unlike From, the recipient goes out without a display name.
    out += "To: <" + mail.recipient.toUtf8() + ">\r\n";
    out += "Subject: " + encodeHeaderText(mail.subject) + "\r\n";
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: " + messageId + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    // The body is encoded once and used by both layouts.
    const QByteArray html = base64Lines(mail.html.toUtf8());
    if (attachments.isEmpty())
        return out + htmlPart() + "\r\n" + html;

    // "_" is not in the base64 alphabet, so this boundary cannot occur inside any of the base64
    // bodies.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + htmlPart() + "\r\n" + html;
    for (const MailAttachment &file : attachments)
        out += "--" + boundary + "\r\n" + attachmentHeaders(file) + "\r\n" + base64Lines(file.content);
    return out + "--" + boundary + "--\r\n";
}

QByteArray newMessageId(const QString &senderAddress)
{
    QString domain = senderAddress.mid(senderAddress.lastIndexOf(QLatin1Char('@')) + 1);
    if (!senderAddress.contains(QLatin1Char('@')) || domain.isEmpty() || !isAscii(domain))
        domain = QStringLiteral("brindel.invalid");
    return '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain.toLatin1() + '>';
}

// Only these five characters change; the reserve is a lower bound, because each escape lengthens
// the text.
QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}
