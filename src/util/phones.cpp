/*
 * Formats ten-character phone texts as 3-3-4 groups, turns a typed phone into a "+1 " form for
 * other applications, and checks form input, returning French messages that callers compare as
 * texts.
 */
#include "util/phones.h"


QString phoneFormat(const QString &phone, const QString &separator)
{
    if (phone.size() != 10)
        return phone;
    return phone.left(3) + separator + phone.mid(3, 3) + separator + phone.mid(6, 4);
}

QString preparePhoneForIntent(const QString &phone)
{
    QString bare;
    bare.reserve(phone.size());
    for (const QChar c : phone) {
        if (c != u' ' && c != u'+' && c != u'(' && c != u')' && c != u'.' && c != u'-')
            bare.append(c);
    }
    // Only the last ten characters are kept, so a leading country code falls away: "15145551234"
    // gives "5145551234". Shorter texts stay whole and remain ungrouped.
    if (bare.size() >= 10)
        bare = bare.right(10);
    return QStringLiteral("+1 ") + phoneFormat(bare, QStringLiteral("-"));
}

QString validateTel(const QString &phone)
{
    const QString t = phone.trimmed();
    if (t.isEmpty())
        return QStringLiteral("est vide");
    if (t.size() != 10)
        return QStringLiteral("doit contenir 10 chiffres.");
    // A whole number: an optional sign and digits.
    const int start = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    for (int i = start; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return QStringLiteral("a des caractères invalides");
    }
    if (start == t.size())
        return QStringLiteral("a des caractères invalides");
    return QString();
}
