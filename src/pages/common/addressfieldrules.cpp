/*
 * Keeps an address type-ahead's latest suggestions with the text they answered, and decides what a
 * choice or Enter writes into the field.
 */
#include "pages/common/addressfieldrules.h"

bool AddressFieldRules::asksFor(const QString &text)
{
    return text.trimmed().size() >= kMinimumChars;
}

void AddressFieldRules::answer(const QString &answeredText, const QStringList &descriptions)
{
    m_answered = answeredText;
    m_suggestions = descriptions;
}

QString AddressFieldRules::submitted(const QString &current) const
{
    // Both sides are trimmed, so a trailing blank still matches.
    if (m_suggestions.isEmpty() || m_answered.trimmed() != current.trimmed())
        return current;
    return m_suggestions.first();
}

QString AddressFieldRules::chosen(int row) const
{
    return row >= 0 && row < m_suggestions.size() ? m_suggestions.at(row) : QString();
}
