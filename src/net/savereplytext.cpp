#include "net/savereplytext.h"

#include "net/webservice.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace {

Q_LOGGING_CATEGORY(lcService, "brindel.service")

const QString kErreurSauvegarde = QStringLiteral("Erreur de sauvegarde");
constexpr qsizetype kShownReply = 200;
constexpr qsizetype kLoggedReply = 4000;

// Cut to `length` characters and "…", never through a surrogate pair.
QString cut(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype end = length;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

// Control characters written as \xNN, so that a binary reply cannot
// garble the log it is written to.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

bool isReadableReplyText(const QString &replyText)
{
    // An element, a closing tag, a comment or a doctype: a server's page.
    static const QRegularExpression markup(QStringLiteral("<\\s*[/!?]?\\s*[A-Za-z]"));
    if (replyText.contains(markup))
        return false;
    qsizetype letters = 0;
    qsizetype visible = 0;
    for (const char32_t c : replyText.toUcs4()) {
        // Bytes that were not UTF-8 decode as U+FFFD; bytes read as Latin-1
        // that were not text show as control characters.
        if (c == QChar::ReplacementCharacter)
            return false;
        if (QChar::category(c) == QChar::Other_Control && c != U'\n' && c != U'\r' && c != U'\t')
            return false;
        if (QChar::isSpace(c))
            continue;
        ++visible;
        if (QChar::isLetter(c))
            ++letters;
    }
    return letters * 2 >= visible;
}

QString saveRefusalText(const QString &replyText)
{
    const QString reply = replyText.trimmed();
    if (reply.isEmpty())
        return kErreurSauvegarde;
    if (!isReadableReplyText(reply)) {
        qCWarning(lcService, "save refused with a reply that cannot be shown (%lld characters): %s",
                  static_cast<long long>(replyText.size()),
                  qUtf8Printable(printable(cut(webService().withoutSecrets(replyText), kLoggedReply))));
        return kErreurSauvegarde + QStringLiteral(" : réponse illisible");
    }
    return kErreurSauvegarde + QLatin1Char(' ') + cut(webService().withoutSecrets(reply), kShownReply);
}
