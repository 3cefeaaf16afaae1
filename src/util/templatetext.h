#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A salon template being filled. Tokens are looked for in the template's own
// text only: a value put in earlier (a note holding "vSoins") is never
// expanded by a later replacement, and no token forms across a value's edge.
class TemplateText
{
public:
    explicit TemplateText(const QString &templateText);
    // Every occurrence of `token` in the template's text becomes `value`.
    TemplateText &replace(const QString &token, const QString &value);
    TemplateText &replace(const QList<QPair<QString, QString>> &tokens);
    QString text() const;

private:
    struct Piece
    {
        QString text;
        bool fromTemplate;
    };
    QList<Piece> m_pieces;
};
