/*
 * Turns number texts from forms and from the service into field messages, display text and totals.
 * It tells apart a text that cannot be read as a number from one that reads as a number but is not
 * usable.
 */
#include "pages/common/numberfieldrules.h"

#include "pages/common/formrules.h"
#include "util/datetimes.h"
#include "util/numbers.h"

namespace {
// Read as a number at all, usable or not.
std::optional<double> anyNumber(const QString &text)
{
    return strToDouble(text.trimmed());
}
} // namespace

namespace {
QString numberMessage(const QString &text, const QString &message)
{
    // Blank is tested after trimming, so "  " gets no message here. The required variants test
    // isEmpty without trimming, so "  " counts as filled there and then passes here as blank.
    return text.trimmed().isEmpty() || usableNumber(text) ? QString() : message;
}
} // namespace

QString moneyFieldMessage(const QString &text)
{
    return numberMessage(text, QStringLiteral("Montant invalide"));
}

QString minutesFieldMessage(const QString &text)
{
    return numberMessage(text, QStringLiteral("Minutes invalides"));
}

QString requiredMoneyMessage(const QString &text)
{
    return text.isEmpty() ? champObligatoire() : moneyFieldMessage(text);
}

QString requiredMinutesMessage(const QString &text)
{
    return text.isEmpty() ? champObligatoire() : minutesFieldMessage(text);
}

QString serviceNumberText(const QString &text)
{
    // Only a text that reads as a number but is not usable is blanked; a text that anyNumber
    // cannot read is returned as typed.
    if (anyNumber(text) && !usableNumber(text))
        return QString();
    return text;
}

QString serviceNumberText(const std::optional<QString> &text)
{
    return text ? serviceNumberText(*text) : QString();
}

namespace {
bool isUnusableNumber(const std::optional<QString> &text)
{
    return text && anyNumber(*text) && !usableNumber(*text);
}
} // namespace

QString serviceMinutesText(const std::optional<QString> &hours)
{
    return isUnusableNumber(hours) ? QString() : strHourToMinutes(hours.value_or(QString()));
}

double serviceNumberValue(const std::optional<QString> &text)
{
    // An absent value and an unusable one both add 0 to a total.
    return text ? usableNumber(*text).value_or(0.0) : 0.0;
}
