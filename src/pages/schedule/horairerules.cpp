/*
 * Builds the template menu's entries, looks up a template's id by its name, lists the days of a
 * range as semicolon-ended ISO dates, and words the groomer field's message.
 */
#include "pages/schedule/horairerules.h"

QString supressionCasesGrises()
{
    return QStringLiteral("Supression cases grises");
}

QStringList modeleMenuEntries(const QList<ModeleHoraireInfo> &modeles)
{
    QStringList entries;
    for (const ModeleHoraireInfo &modele : modeles)
        entries << orEmpty(modele.nomModele);
    entries << supressionCasesGrises();
    return entries;
}

QString idModeleForName(const QList<ModeleHoraireInfo> &modeles, const QString &nomModele)
{
    for (const ModeleHoraireInfo &modele : modeles) {
        // A missing name reads as empty, so an unnamed template matches an empty name.
        if (orEmpty(modele.nomModele) == nomModele)
            return orEmpty(modele.idModeleHoraire);
    }
    return QStringLiteral("0");
}

QString dayListText(const QDate &first, const QDate &last)
{
    QString days;
    // An invalid date at either end gives an empty list.
    if (!first.isValid() || !last.isValid())
        return days;
    // When last is before first, the loop never runs and the list stays empty.
    for (QDate day = first; day <= last; day = day.addDays(1))
        days += day.toString(Qt::ISODate) + QLatin1Char(';');
    return days;
}

QString enterTermValueMessage()
{
    return QStringLiteral("Please enter term value");
}
