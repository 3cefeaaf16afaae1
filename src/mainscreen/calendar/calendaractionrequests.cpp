/*
 * Builds the form requests for the calendar's paste, day-note, break, day-off, opening and
 * availability actions, and reads the service's replies into ActionOutcome values. Hours go out as
 * decimal hours: pastes through pasteHours with four fixed decimals, the other blocks through
 * shortestHours. The day-wide blocks share dayFields, which checks the salon's hours, so those
 * requests are optional. Each reply reader only searches the body for a marker word: "succes" for
 * saves and pastes, "error" for the recalculation.
 */
#include "mainscreen/calendar/calendaractionrequests.h"

#include "net/savereplytext.h"
#include "util/numbers.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

double decimalHours(const QTime &time)
{
    // Minutes become a fraction of an hour. For example, 14:45 gives 14 + 45/60 = 14.75, and 08:20
    // gives about 8.333.
    return time.hour() + time.minute() / 60.0;
}

// An hh:mm salon hour, empty meaning `fallback`; none when unreadable.
std::optional<QString> salonHours(const QString &text, const QString &fallback)
{
    const QString hours = text.isEmpty() ? fallback : text;
    // Both checks must pass. The pattern demands exactly two digits on each side of the colon, and
    // QTime rejects values out of range such as 25:00.
    static const QRegularExpression hhmm(u"^\\d\\d:\\d\\d$"_s);
    const QTime time = QTime::fromString(hours, u"HH:mm"_s);
    if (!hhmm.match(hours).hasMatch() || !time.isValid())
        return std::nullopt;
    return shortestHours(time);
}

std::optional<FormFields> dayFields(const QString &license, const QDateTime &cell, const QString &hreOuverture,
                                    const QString &hreFermeture, const QString &idToiletteur)
{
    // The fallbacks apply only to empty texts. A non-empty but malformed hour makes dayFields, and
    // so the whole request, come back empty.
    const auto ouverture = salonHours(hreOuverture, u"09:00"_s);
    const auto fermeture = salonHours(hreFermeture, u"18:00"_s);
    if (!ouverture || !fermeture)
        return std::nullopt;
    // Five fields, in this order. jourCongeRequest appends typeCaseHoraire after them, so it
    // always comes last.
    return FormFields{{u"license"_s, license},
                      {u"dateJour"_s, cell.date().toString(Qt::ISODate)},
                      {u"hreOuverture"_s, *ouverture},
                      {u"hreFermeture"_s, *fermeture},
                      {u"idToiletteur"_s, idToiletteur}};
}

} // namespace

QString pasteHours(const QString &heure)
{
    // For example, "09:20" gives 9.3333…, sent as "9.3333".
    return formatFixed(decimalHours(QTime::fromString(heure, u"HH:mm"_s)), 4);
}

QString shortestHours(const QTime &time)
{
    return doubleToText(decimalHours(time));
}

std::optional<LoadRequest> pasteCaseHoraireRequest(const QString &license, int modePressePapier, QString ids,
                                                   const QString &dateJour, const QString &heure,
                                                   const QString &idToiletteur)
{
    // Ids that are blank or only whitespace give no request. Otherwise the ids are sent untrimmed.
    if (ids.trimmed().isEmpty())
        return std::nullopt;
    // Only an id list without any ";" gets one: "12" becomes "12;", while "12;13" is sent as it
    // is.
    if (!ids.contains(u';'))
        ids += u';';
    // Every mode other than cut, including the group copy and the empty clipboard, goes to the
    // copy endpoint.
    const QString endpoint = modePressePapier == kModePressePapierCoupe ? u"cutCaseHoraireRDV.php"_s
                                                                    : u"copyCaseHoraireRDV_V1.php"_s;
    return LoadRequest{endpoint,
                       {{u"license"_s, license},
                        {u"idsCaseHoraire"_s, ids},
                        {u"dateJour"_s, dateJour},
                        {u"hreDebut"_s, pasteHours(heure)},
                        {u"idToiletteur"_s, idToiletteur}}};
}

std::optional<LoadRequest> pasteCaseNaRequest(const QString &license, int modePressePapier,
                                              const QString &idCaseHoraire, const QString &dateJour,
                                              const QString &heure, const QString &idToiletteur)
{
    if (idCaseHoraire.trimmed().isEmpty())
        return std::nullopt;
    const QString endpoint = modePressePapier == kModePressePapierCoupe ? u"cutCaseHoraireNA.php"_s
                                                                    : u"copyCaseHoraireNA_V1.php"_s;
    return LoadRequest{endpoint,
                       {{u"license"_s, license},
                        {u"idCaseHoraire"_s, idCaseHoraire},
                        {u"dateJour"_s, dateJour},
                        {u"hreDebut"_s, pasteHours(heure)},
                        {u"idToiletteur"_s, idToiletteur}}};
}

LoadRequest noteJourRequest(const QString &license, const QDateTime &cell, const QString &idToiletteur)
{
    // The cell's time is not sent. Only its date goes out, with hreDebut 0, hreFin 1 and type -99,
    // and with an empty idCaseHoraire and borderColor.
    return {u"updateCaseNA_V5.php"_s,
            {{u"license"_s, license},
             {u"idCaseHoraire"_s, QString()},
             {u"dateJour"_s, cell.date().toString(Qt::ISODate)},
             {u"hreDebut"_s, u"0"_s},
             {u"hreFin"_s, u"1"_s},
             {u"typeCaseHoraire"_s, u"-99"_s},
             {u"idToiletteur"_s, idToiletteur},
             {u"noteRDV"_s, u"Note"_s},
             {u"borderColor"_s, QString()}}};
}

LoadRequest pauseRequest(const QString &license, const QDateTime &debut, const QDateTime &fin,
                         const QString &typeCaseHoraire, const QString &idToiletteur)
{
    // Only the start's date is sent, so the end contributes its time of day alone.
    return {u"updateCaseNA_V3.php"_s,
            {{u"license"_s, license},
             {u"idCaseHoraire"_s, u"0"_s},
             {u"dateJour"_s, debut.date().toString(Qt::ISODate)},
             {u"hreDebut"_s, shortestHours(debut.time())},
             {u"hreFin"_s, shortestHours(fin.time())},
             {u"typeCaseHoraire"_s, typeCaseHoraire},
             {u"idToiletteur"_s, idToiletteur},
             {u"noteRDV"_s, QString()}}};
}

std::optional<LoadRequest> jourCongeRequest(const QString &license, const QDateTime &cell,
                                            const QString &hreOuverture, const QString &hreFermeture,
                                            const QString &typeCaseHoraire, const QString &idToiletteur)
{
    auto fields = dayFields(license, cell, hreOuverture, hreFermeture, idToiletteur);
    if (!fields)
        return std::nullopt;
    // The caller's type is appended after dayFields' five fields.
    fields->append({u"typeCaseHoraire"_s, typeCaseHoraire});
    return LoadRequest{u"insertJourneeConge.php"_s, *fields};
}

std::optional<LoadRequest> ouvertureFermetureRequest(const QString &license, const QDateTime &cell,
                                                     const QString &hreOuverture, const QString &hreFermeture,
                                                     const QString &idToiletteur)
{
    auto fields = dayFields(license, cell, hreOuverture, hreFermeture, idToiletteur);
    if (!fields)
        return std::nullopt;
    return LoadRequest{u"insertOuvertureFermeture.php"_s, *fields};
}

LoadRequest calculateDispoRequest(const QString &license, const QString &idToiletteur, const QString &dateJour)
{
    return {u"calculateDispo.php"_s,
            {{u"license"_s, license}, {u"idToiletteur"_s, idToiletteur}, {u"dateJour"_s, dateJour}}};
}

namespace {

ActionOutcome saveFailure(const QString &body)
{
    // No reload and the clipboard is left alone; the toast text is what saveRefusalText makes of
    // the body.
    return {false, saveRefusalText(body), false};
}

} // namespace

ActionOutcome noteJourOutcome(const QString &body)
{
    // These are substring tests. A body containing "succes" anywhere succeeds, and it is checked
    // before "doublon", so a body holding both counts as saved.
    if (body.contains(u"succes"_s))
        return {true, QString(), false};
    if (body.contains(u"doublon"_s))
        return {false, u"doublon de téléphone"_s, false};
    return saveFailure(body);
}

ActionOutcome saveBlockOutcome(const QString &body)
{
    if (body.contains(u"succes"_s))
        return {true, QString(), false};
    return saveFailure(body);
}

ActionOutcome calculateDispoOutcome(const QString &body)
{
    // Any body without "error" succeeds and reloads, an empty body included. A failing body is
    // shown as it is.
    if (body.contains(u"error"_s))
        return {false, body, false};
    return {true, QString(), false};
}

ActionOutcome pasteOutcome(const QString &body, int sentMode, const QString &sentIds, int currentMode,
                           const QString &currentIds)
{
    // A paste whose reply lacks "succes" shows the raw body as its toast and does not reload.
    if (!body.contains(u"succes"_s))
        return {false, body, false};
    // For example, a cut sent with "5;" while the clipboard still holds a cut of "5;" empties it.
    // If the clipboard now holds a copy (mode 20) or a cut of "7;", it keeps them.
    const bool sameCut = sentMode == kModePressePapierCoupe && currentMode == kModePressePapierCoupe
                         && currentIds == sentIds;
    return {true, QString(), sameCut};
}
