#pragma once

#include <QString>
#include <QStringList>

// What an address type-ahead offers and what a choice or Enter writes. The
// suggestions are those of the last reply to arrive, whatever text it answered.
class AddressFieldRules
{
public:
    static constexpr int kMinimumChars = 2;

    // Whether the text is worth a query: two characters once trimmed, as the
    // query itself is trimmed.
    static bool asksFor(const QString &text);

    // A reply for `answeredText`: its descriptions become the suggestions.
    void answer(const QString &answeredText, const QStringList &descriptions);
    QStringList suggestions() const { return m_suggestions; }
    QString answeredText() const { return m_answered; }

    // The text Enter leaves in a field holding `current`: the first
    // suggestion when it answers that text; otherwise what was typed, so a
    // late or stale list never replaces an address the service did not see.
    QString submitted(const QString &current) const;
    // The text of choosing suggestion `row`; empty for a row not offered.
    QString chosen(int row) const;

private:
    QStringList m_suggestions;
    QString m_answered;
};
