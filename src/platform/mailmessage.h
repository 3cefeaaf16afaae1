#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One e-mail as the pages give it, before it becomes MIME text. Plain data:
// it crosses to the sending thread as it is.
struct OutgoingMail
{
    QString senderAddress; // the login of the account too
    QString senderName;    // the salon's name
    QString recipient;
    QString subject;
    QString html;
    QStringList attachments; // local paths, in order
};

// An attached file, read.
struct MailAttachment
{
    QString fileName; // base name, as the recipient sees it
    QByteArray mimeType;
    QByteArray content;
};

// Whether `address` is one bare address that SMTP can carry: something on
// each side of a single "@", no blank, control character, "," ";" "<" or ">".
bool isSingleMailAddress(const QString &address);

// A header value from a record: CR, LF and other control characters become a
// blank (they would start a header of their own); a value with any non-ASCII
// character is written as RFC 2047 encoded words on one line.
QByteArray encodeHeaderText(const QString &text);

// The MIME type an attachment goes out with: by its file name, else
// "application/octet-stream"; ".ics" is always "text/calendar".
QByteArray mailAttachmentType(const QString &fileName);

// The whole message, CRLF line ends: From with the display name, To,
// Subject, Date, Message-ID, MIME-Version; the HTML (UTF-8) as the only body,
// or as the first part of a multipart/mixed with the attachments in base64.
QByteArray buildMimeMessage(const OutgoingMail &mail, const QList<MailAttachment> &attachments,
                            const QDateTime &date, const QByteArray &messageId);

// "<unique@sender's domain>".
QByteArray newMessageId(const QString &senderAddress);

// Record values put into HTML e-mail templates: & < > " ' as entities.
QString htmlEscape(const QString &text);
