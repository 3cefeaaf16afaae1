/*
 * Pure rules behind the non-available slot editor, which the page calls with its field texts.
 * caseNaFill turns a stored slot into the start and end fields. caseNaTimes expands those fields
 * into full start and end date-times by the kind's rule. heureFinError checks the end against
 * those times. caseNaFields turns them into the posted day and decimal hours. The kinds "-1", "-2"
 * and "-99" take fixed times; every other id is an ordinary block.
 */
#include "pages/slot/casenarules.h"

#include "pages/appointment/casehorairerules.h"
#include "util/datetimes.h"
#include "util/numbers.h"

namespace {

QString hoursText(const QString &dateHeure)
{
    const QDateTime at = readDateHeure(dateHeure);
    // Seconds are dropped: 14:30 becomes 14 + 30/60 = 14.5.
    return doubleToText(at.time().hour() + at.time().minute() / 60.0);
}

} // namespace

QString caseNaTitre(const QString &idCaseHoraire)
{
    return idCaseHoraire == QLatin1String("0") ? QStringLiteral("Nouvel non-dispo      ")
                                               : QStringLiteral("Modif. non-dispo        ");
}

QString newSlotKind(const QList<TypeCaseInfo> &kinds)
{
    if (kinds.isEmpty())
        return QString();
    // A list of three or more kinds gives the third; a list of one or two gives the first.
    return orEmpty(kinds.size() >= 3 ? kinds.at(2).typeCase : kinds.first().typeCase);
}

bool isHeureFinModifiable(const QString &idTypeCase)
{
    return idTypeCase != QLatin1String("-1") && idTypeCase != QLatin1String("-2")
           && idTypeCase != QLatin1String("-99");
}

CaseNaFill caseNaFill(const CaseHoraire &slot, const QString &idTypeCase)
{
    // An unreadable day falls back to 2000-01-01, and an unreadable hour to 0 minutes, which is
    // midnight.
    const QDate day = getDateFromString(orEmpty(slot.dateJour).left(10)).value_or(QDate(2000, 1, 1));
    const qint64 debut = strHeureToMinute(orEmpty(slot.hreDebut)).value_or(0);
    const qint64 fin = strHeureToMinute(orEmpty(slot.hreFin)).value_or(0);
    const QDateTime end = getDateTimeFromMinutes(day, fin);
    // For an opening block the start field shows its end time. caseNaTimes later posts that text
    // back as the end, with 00:00 as the start.
    const QDateTime start = idTypeCase == QLatin1String("-1") ? end : getDateTimeFromMinutes(day, debut);
    return {dateHeureText(start), getTimePart(end)};
}

CaseNaTimes caseNaTimes(const QString &idTypeCase, const QString &dateHeureDebut, const QString &heureFin)
{
    // left(11) keeps "YYYY-MM-DD " with its trailing space, so a time can be appended directly.
    const QString day = dateHeureDebut.left(11);
    if (idTypeCase == QLatin1String("-1"))
        return {day + QStringLiteral("00:00"), dateHeureDebut};
    if (idTypeCase == QLatin1String("-2"))
        return {dateHeureDebut, day + QStringLiteral("23:59")};
    if (idTypeCase == QLatin1String("-99"))
        return {day + QStringLiteral("00:00"), day + QStringLiteral("23:59")};
    return {dateHeureDebut, day + heureFin};
}

QString heureFinError(const QString &idTypeCase, const QString &dateHeureDebut, const QString &heureFin)
{
    // An empty end is refused for every kind, including the fixed-time ones.
    if (heureFin.isEmpty())
        return QStringLiteral("champ obligatoire");
    if (!isHeureFinModifiable(idTypeCase))
        return QString();
    const CaseNaTimes times = caseNaTimes(idTypeCase, dateHeureDebut, heureFin);
    // An end equal to the start is refused as well: "09:00" to "09:00" fails.
    if (readDateHeure(times.fin) <= readDateHeure(times.debut))
        return QStringLiteral("doit suivre l'heure de début");
    return QString();
}

FormFields caseNaFields(const QString &license, const QString &idCaseHoraire, const CaseNaTimes &times,
                        const QString &idTypeCase, const QString &idToiletteur, const QString &noteRDV,
                        const QString &borderColor)
{
    // The day is taken from the expanded start, so for "-1" it is the start field's day.
    return {{QStringLiteral("license"), license},
            {QStringLiteral("idCaseHoraire"), idCaseHoraire},
            {QStringLiteral("dateJour"), dateHeureText(readDateHeure(times.debut)).left(10)},
            {QStringLiteral("hreDebut"), hoursText(times.debut)},
            {QStringLiteral("hreFin"), hoursText(times.fin)},
            {QStringLiteral("typeCaseHoraire"), idTypeCase},
            {QStringLiteral("idToiletteur"), idToiletteur},
            {QStringLiteral("noteRDV"), noteRDV},
            {QStringLiteral("borderColor"), borderColor == QLatin1String("#ffffff") ? QString() : borderColor}};
}
