/*
 * Text helpers for the record forms: the required-field message, code lists with each code in
 * brackets and a lookup in them, and a year-month-day date text with zero padding.
 */
#include "pages/common/formrules.h"

QString champObligatoire()
{
    return QStringLiteral("champ obligatoire");
}

QString requiredFieldMessage(const QString &text)
{
    return text.isEmpty() ? champObligatoire() : QString();
}

QString bracketCodes(const QStringList &codes)
{
    QString text;
    for (const QString &code : codes)
        text += QLatin1Char('[') + code + QLatin1Char(']');
    return text;
}

bool hasBracketCode(const QString &text, const QString &code)
{
    // The match includes both brackets, so "B1" is not found inside "[B12]".
    return text.contains(QLatin1Char('[') + code + QLatin1Char(']'));
}

QString dateFieldText(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}
