/*
 * Classifies and splits the service's plain-text replies by substring tests, the "~" separator and
 * decimal parsing. None of these functions looks at an HTTP status.
 */
#include "net/replyreaders.h"

SaveOutcome saveOutcome(const QString &replyText)
{
    // Substring match anywhere, case-sensitive: a reply holding both words counts as Succes.
    if (replyText.contains(QLatin1String("succes")))
        return SaveOutcome::Succes;
    if (replyText.contains(QLatin1String("doublon")))
        return SaveOutcome::Doublon;
    return SaveOutcome::Failure;
}

bool containsError(const QString &replyText)
{
    return replyText.contains(QLatin1String("error"));
}

bool containsErreur(const QString &replyText)
{
    return replyText.contains(QLatin1String("erreur"));
}

QStringList replyFields(const QString &replyText)
{
    return replyText.split(QLatin1Char('~'));
}

std::optional<QString> replyField(const QString &replyText, int index)
{
    const QStringList items = replyFields(replyText);
    // A negative or past-the-end index gives nothing. For example, "a~b" has indexes 0 and 1 only.
    if (index < 0 || index >= items.size())
        return std::nullopt;
    return items.at(index);
}

std::optional<int> replyCount(const QString &replyText)
{
    const QString trimmed = replyText.trimmed();
    bool ok = false;
    // Base 10 after trimming: " 12\n" gives 12, and "12a" gives nothing.
    const int value = trimmed.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString replyVersion(const QString &replyText)
{
    return replyText.trimmed();
}
