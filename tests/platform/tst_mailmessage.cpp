/*
 * Checks the message-building helpers on their own, with no network: address checks, header text
 * encoding, attachment types, splitting of attachment paths, HTML escaping and whole MIME messages
 * from buildMimeMessage. Most slots come in pairs, where a *_data table supplies the rows and its
 * slot fetches the columns and compares the result of one call. Built messages are read as raw
 * bytes. The helpers in the anonymous namespace cut out the header block, find a header by name
 * and turn RFC 2047 words back into text, so the tests check the form the message takes on the
 * wire.
 */
#include "platform/mailmessage.h"
#include "platform/mailsender.h"
#include "support/testenv.h"

#include <QtTest>

namespace {
// The header lines of a message, unfolded lines kept apart.
QList<QByteArray> headerLines(const QByteArray &message)
{
    // Everything before the first CRLF CRLF is the header block. Splitting on LF alone leaves each
    // line's trailing CR in place, and header() strips it.
    return message.left(message.indexOf("\r\n\r\n")).split('\n');
}

// Returns the value after the first line that starts with name followed by ": ", or an empty array
// when no line matches. Continuation lines are not joined, so a folded header comes back only as
// its first physical line.
QByteArray header(const QByteArray &message, const QByteArray &name)
{
    // The line is taken by value, so chopping its CR leaves the list untouched.
    for (QByteArray line : headerLines(message)) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2);
    }
    return {};
}

// The text of a header written as RFC 2047 encoded words, decoded again.
QString decodeWords(const QByteArray &value)
{
    QByteArray bytes;
    // simplified() turns CRLF-plus-blank folding into single blanks, so each piece should be one
    // encoded word. A piece not shaped as =?UTF-8?B?...?= returns a marker text that no expected
    // value equals, and the failing comparison then shows that piece.
    for (const QByteArray &word : value.simplified().split(' ')) {
        if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
            return QStringLiteral("<not an encoded word: %1>").arg(QString::fromLatin1(word));
        // mid(10) skips the 10-character prefix =?UTF-8?B? and chopped(2) drops the closing ?=.
        // The bytes of all the words are joined before UTF-8 decoding, which gives one string for
        // the whole header.
        bytes += QByteArray::fromBase64(word.mid(10).chopped(2));
    }
    return QString::fromUtf8(bytes);
}

// The subject holds ç, so the subject header must be written as encoded words, while the sender
// name and the addresses are plain ASCII.
OutgoingMail sampleMail()
{
    OutgoingMail mail;
    mail.senderAddress = QStringLiteral("recus@salon.example");
    mail.senderName = QStringLiteral("Salon Pattes");
    mail.recipient = QStringLiteral("client@example.com");
    mail.subject = QStringLiteral("Reçu no 12 - Salon Pattes");
    mail.html = QStringLiteral("<p>Merci</p>");
    return mail;
}

// The offset is -4 * 3600 = -14400 seconds. The Date header must show it as -0400 and keep the
// wall time 09:30 unchanged.
const QDateTime sampleDate(QDate(2024, 3, 15), QTime(9, 30), QTimeZone(-4 * 3600));
} // namespace

class TestMailMessage : public QObject
{
    Q_OBJECT

private slots:
    // An address is accepted only when it is one bare address. Commas, semicolons, line breaks,
    // blanks, angle brackets or a second @ each make it refused; the CR LF row carries a second
    // SMTP command after the address.
    void singleAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "client@example.com" << true;
        QTest::newRow("plus and dots") << "marie.roy+chien@exemple.qc.ca" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at") << "client.example.com" << false;
        QTest::newRow("nothing before at") << "@example.com" << false;
        QTest::newRow("nothing after at") << "client@" << false;
        QTest::newRow("two at") << "a@b@example.com" << false;
        QTest::newRow("two by comma") << "a@example.com,b@example.com" << false;
        QTest::newRow("two by semicolon") << "a@example.com;b@example.com" << false;
        QTest::newRow("CR LF") << "a@example.com\r\nRCPT TO:<b@example.com>" << false;
        QTest::newRow("LF") << "a@example.com\nb" << false;
        QTest::newRow("blank inside") << "a b@example.com" << false;
        QTest::newRow("angle brackets") << "<a@example.com>" << false;
    }

    void singleAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(isSingleMailAddress(address), accepted);
    }

    void headerText_data()
    {
        QTest::addColumn<QString>("text");
        // An empty plain value means the text is expected as encoded words, and the test checks it
        // by decoding them.
        QTest::addColumn<QByteArray>("plain"); // empty: written as encoded words
        QTest::newRow("ASCII as it is") << "Rappel de rendez-vous" << QByteArray("Rappel de rendez-vous");
        // CR and LF each become one blank, so CR LF leaves two blanks between Recu and Bcc.
        QTest::newRow("CR LF become blanks") << "Recu\r\nBcc: x@example.com" << QByteArray("Recu  Bcc: x@example.com");
        QTest::newRow("lone LF") << "a\nb" << QByteArray("a b");
        QTest::newRow("accents") << "Reçu no 12 - Salon Élégance" << QByteArray();
        QTest::newRow("accents and CR LF") << "Reçu\r\nBcc: x@example.com" << QByteArray();
        QTest::newRow("emoji") << QString::fromUtf8("Merci \xF0\x9F\x90\xB6") << QByteArray();
    }

    void headerText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, plain);
        const QByteArray encoded = encodeHeaderText(text);
        // For every row the encoded value holds no line break at all, so no text can start a
        // header of its own.
        QVERIFY(!encoded.contains('\r') && !encoded.contains('\n'));
        if (!plain.isEmpty()) {
            QCOMPARE(encoded, plain);
            return;
        }
        // For encoded rows the line breaks are expected back as blanks, the same mapping the plain
        // rows show.
        QString expected = text;
        expected.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QCOMPARE(decodeWords(encoded), expected);
    }

    // A long subject: words of at most 75 characters, no character cut in
    // two, lines folded before they pass 998 octets.
    void longHeaderText()
    {
        // 16 characters repeated 120 times gives 1920 characters. That is far more than one
        // encoded word can hold, so the encoder has to split the text into many words and fold the
        // lines.
        const QString text = QStringLiteral("Réservation été ").repeated(120);
        const QByteArray encoded = encodeHeaderText(text);
        // Splitting on LF leaves the CR at the end of each line, so a line of 997 octets plus its
        // CR still stays under 998.
        for (const QByteArray &line : encoded.split('\n')) {
            QVERIFY(line.size() < 998);
            for (const QByteArray &word : line.trimmed().split(' '))
                QVERIFY2(word.size() <= 75, word.constData());
        }
        // Removing the CRLFs leaves the folding blanks, which decodeWords collapses. The words
        // joined back together must give the original text exactly.
        QCOMPARE(decodeWords(QByteArray(encoded).replace("\r\n", "")), text);
    }

    void attachmentType_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("type");
        // The type follows the extension alone, whatever its case, and is application/octet-stream
        // when the extension is unknown or missing.
        QTest::newRow("invitation") << "invite.ics" << QByteArray("text/calendar");
        QTest::newRow("invitation in capitals") << "INVITE.ICS" << QByteArray("text/calendar");
        QTest::newRow("pdf") << "recu.pdf" << QByteArray("application/pdf");
        QTest::newRow("png") << "photo.png" << QByteArray("image/png");
        QTest::newRow("jpeg capitals") << "PHOTO.JPG" << QByteArray("image/jpeg");
        QTest::newRow("html") << "rdv.html" << QByteArray("text/html");
        QTest::newRow("unknown extension") << "donnees.zzqx" << QByteArray("application/octet-stream");
        QTest::newRow("no extension") << "donnees" << QByteArray("application/octet-stream");
    }

    void attachmentType()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, type);
        QCOMPARE(mailAttachmentType(fileName), type);
    }

    void headersOfAMessage()
    {
        // With no attachments the message is a single text/html part. The fixed date and
        // Message-ID make every header predictable.
        const QByteArray message = buildMimeMessage(sampleMail(), {}, sampleDate, "<id-1@salon.example>");
        QCOMPARE(header(message, "From"), QByteArray("\"Salon Pattes\" <recus@salon.example>"));
        // The To header holds only the bracketed address, with no display name.
        QCOMPARE(header(message, "To"), QByteArray("<client@example.com>"));
        QCOMPARE(decodeWords(header(message, "Subject")), QString("Reçu no 12 - Salon Pattes"));
        QVERIFY(header(message, "Date").endsWith("15 Mar 2024 09:30:00 -0400"));
        QCOMPARE(header(message, "Message-ID"), QByteArray("<id-1@salon.example>"));
        QCOMPARE(header(message, "MIME-Version"), QByteArray("1.0"));
        QCOMPARE(header(message, "Content-Type"), QByteArray("text/html; charset=UTF-8"));
        QCOMPARE(header(message, "Content-Transfer-Encoding"), QByteArray("base64"));
        // The body starts 4 bytes past the end of the headers. Qt's base64 decoding skips the
        // CRLFs between the encoded lines.
        const QByteArray body = message.mid(message.indexOf("\r\n\r\n") + 4);
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(body)), QString("<p>Merci</p>"));
    }

    // Record values in the headers never start a header of their own.
    void recordValuesStayInTheirHeader_data()
    {
        // From is compared in full. Line breaks in the name become blanks inside the quotes,
        // quotes and backslashes get a backslash before them, a non-ASCII name becomes an unquoted
        // encoded word, and an empty name leaves only the bracketed address.
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QByteArray>("from");
        QTest::newRow("CR LF in the subject") << "Salon" << "Reçu\r\nBcc: espion@example.com"
                                              << QByteArray("\"Salon\" <recus@salon.example>");
        QTest::newRow("CR LF in the salon name") << "Salon\r\nBcc: espion@example.com" << "Reçu"
                                                 << QByteArray("\"Salon  Bcc: espion@example.com\" <recus@salon.example>");
        QTest::newRow("quote in the salon name") << "Chez \"Toto\" \\ fils" << "Reçu"
                                                 << QByteArray("\"Chez \\\"Toto\\\" \\\\ fils\" <recus@salon.example>");
        QTest::newRow("accents in the salon name") << "Salon Élégance" << "Reçu"
                                                   << QByteArray("=?UTF-8?B?U2Fsb24gw4lsw6lnYW5jZQ==?= <recus@salon.example>");
        QTest::newRow("no salon name") << "" << "Reçu" << QByteArray("<recus@salon.example>");
    }

    void recordValuesStayInTheirHeader()
    {
        QFETCH(QString, senderName);
        QFETCH(QString, subject);
        QFETCH(QByteArray, from);
        OutgoingMail mail = sampleMail();
        mail.senderName = senderName;
        mail.subject = subject;
        const QByteArray message = buildMimeMessage(mail, {}, sampleDate, "<id@salon.example>");
        QCOMPARE(header(message, "From"), from);
        // Whatever the row, no header line may begin with Bcc.
        for (const QByteArray &line : headerLines(message))
            QVERIFY2(!line.startsWith("Bcc"), line.constData());
        // No bare LF anywhere: every line ends with CRLF.
        QCOMPARE(message.count('\n'), message.count("\r\n"));
    }

    void multipartWithAttachments()
    {
        // The calendar file is text, so its part gets a charset. The PDF name holds ç, é and a
        // blank, so its filename has to be written in the percent-encoded UTF-8 form.
        const QList<MailAttachment> files{
            {QStringLiteral("invite.ics"), "text/calendar", "BEGIN:VCALENDAR\nEND:VCALENDAR"},
            {QStringLiteral("reçu été.pdf"), "application/pdf", QByteArray(3000, 'x')},
        };
        const QByteArray message = buildMimeMessage(sampleMail(), files, sampleDate, "<id@salon.example>");
        const QByteArray type = header(message, "Content-Type");
        QVERIFY(type.startsWith("multipart/mixed; boundary=\""));
        // The boundary is the text between the first double quote and the quote that ends the
        // header value.
        const QByteArray boundary = type.mid(type.indexOf('"') + 1).chopped(1);
        const QList<QByteArray> lines = message.split('\n');
        // Each part delimiter and the closing --boundary-- line start with --boundary, so the
        // count covers all four.
        const auto delimiters = std::count_if(lines.cbegin(), lines.cend(), [&](const QByteArray &line) {
            return line.startsWith("--" + boundary);
        });
        QCOMPARE(delimiters, 4); // HTML, two files, closing
        QVERIFY(message.endsWith("--" + boundary + "--\r\n"));
        QVERIFY(message.contains("Content-Type: text/calendar; charset=UTF-8; name=\"invite.ics\"\r\n"
                                 "Content-Disposition: attachment; filename=\"invite.ics\"\r\n"
                                 "Content-Transfer-Encoding: base64\r\n"));
        // ç is written as its UTF-8 bytes %C3%A7 and é as %C3%A9, and the blank becomes %20.
        QVERIFY(message.contains("Content-Disposition: attachment; filename*=UTF-8''re%C3%A7u%20%C3%A9t%C3%A9.pdf\r\n"));
        // Base64 in lines of 76; only a long file name makes a header line
        // longer, and no line reaches SMTP's limit.
        for (const QByteArray &line : message.split('\n')) {
            // The limit of 77 allows 76 base64 characters plus the CR left by splitting on LF. The
            // 3000-byte file gives 4000 base64 characters, about 53 such lines.
            QVERIFY2(line.size() <= 77 || line.startsWith("Content-"), line.constData());
            QVERIFY(line.size() < 998);
        }
    }

    void attachmentPathsSplit_data()
    {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QStringList>("paths");
        // Empty items before, between or after semicolons are dropped, so a string of only
        // separators gives an empty list.
        QTest::newRow("empty items skipped") << "a;;b;" << QStringList{"a", "b"};
        QTest::newRow("one") << "/tmp/invite.ics" << QStringList{"/tmp/invite.ics"};
        QTest::newRow("nothing") << "" << QStringList();
        QTest::newRow("only separators") << ";;" << QStringList();
    }

    void attachmentPathsSplit()
    {
        QFETCH(QString, joined);
        QFETCH(QStringList, paths);
        QCOMPARE(splitAttachmentPaths(joined), paths);
    }

    void htmlEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Rex" << "Rex";
        QTest::newRow("markup") << "<b>Rex</b>" << "&lt;b&gt;Rex&lt;/b&gt;";
        // An existing entity is not kept as it is: &amp; in the text becomes &amp;amp;, so the
        // escaped text reads back as the input.
        QTest::newRow("ampersand first") << "Chien & chat &amp;" << "Chien &amp; chat &amp;amp;";
        QTest::newRow("quotes") << "l'\"ami\"" << "l&#39;&quot;ami&quot;";
        // Non-ASCII letters pass through unchanged.
        QTest::newRow("accents untouched") << "Câline Côté" << "Câline Côté";
    }

    void htmlEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(htmlEscape(text), escaped);
    }
};

BRINDEL_TEST_MAIN(TestMailMessage)
#include "tst_mailmessage.moc"
