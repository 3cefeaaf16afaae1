/*
 * Fills tokens in a template so that the values put in are never searched for later tokens. The
 * text is kept as pieces flagged fromTemplate; replace splits only flagged pieces, and text joins
 * them all. "Hi {a}" with {a} replaced by "{b}", then {b} replaced by "X", gives "Hi {b}".
 */
#include "util/templatetext.h"

TemplateText::TemplateText(const QString &templateText)
{
    m_pieces.append({templateText, true});
}

TemplateText &TemplateText::replace(const QString &token, const QString &value)
{
    // An empty token would split between every character, so it is ignored.
    if (token.isEmpty())
        return *this;
    QList<Piece> out;
    for (const Piece &piece : std::as_const(m_pieces)) {
        if (!piece.fromTemplate) {
            out.append(piece);
            continue;
        }
        const QStringList parts = piece.text.split(token);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                out.append({value, false});
            // Empty parts are dropped: two adjacent tokens yield two value pieces with nothing
            // between them.
            if (!parts[i].isEmpty())
                out.append({parts[i], true});
        }
    }
    m_pieces = out;
    return *this;
}

TemplateText &TemplateText::replace(const QList<QPair<QString, QString>> &tokens)
{
    for (const auto &[token, value] : tokens)
        replace(token, value);
    return *this;
}

QString TemplateText::text() const
{
    QString out;
    for (const Piece &piece : m_pieces)
        out += piece.text;
    return out;
}
