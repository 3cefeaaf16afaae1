/*
 * Turns the appointment editor's raw texts and stored records into decisions and form texts: how
 * the editor opens, the groomer lists without the all-groomers entry, the border menu, date-time
 * texts, lengths and field messages. Every date field is read and written in the single
 * "yyyy-MM-dd HH:mm" form. Unreadable input falls back to 2000-01-01 12:00 or to 0 minutes instead
 * of failing. Ends and lengths are worked out on wall-clock times stamped as UTC, so a summer-time
 * change between two times does not shift them. fillFromCaseHoraire builds on caseHoraireStart and
 * roundedMinutes to turn one loaded record into the form's texts.
 */
#include "pages/appointment/casehorairerules.h"

#include "pages/common/numberfieldrules.h"
#include "util/bordercolors.h"
#include "util/colors.h"
#include "util/datetimes.h"
#include "util/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kDateHeureFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kDefaultDateHeure = QStringLiteral("2000-01-01 12:00");

// Decimal hours to whole minutes, halves away from zero; 0 when unreadable.
qint64 roundedMinutes(const OptionalText &hours)
{
    // The 1e12 bound keeps value * 60 well inside qint64 for llround. For example, "1.5" gives 90,
    // "0.0083" gives 0.498 and so 0, and a non-number gives 0.
    const auto value = strToDouble(orEmpty(hours));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e12)
        return 0;
    return std::llround(*value * 60);
}

} // namespace

CaseHoraireOpening caseHoraireOpening(const QString &idCaseHoraire, const QString &idAttente,
                                      const QString &idClient, const QString &nomAnimal,
                                      const QString &codeSoins)
{
    // The checks run in this order, so an appointment id wins over a waiting-list id. Ids are
    // compared with the text "0", so an empty id counts as set.
    if (idCaseHoraire != QLatin1String("0"))
        return CaseHoraireOpening::Existing;
    if (idAttente != QLatin1String("0"))
        return CaseHoraireOpening::WaitingListBooking;
    // All three of client, animal and service must be filled; with any one empty the opening is
    // PlainNew.
    if (!idClient.isEmpty() && !nomAnimal.isEmpty() && !codeSoins.isEmpty())
        return CaseHoraireOpening::ClientInHand;
    return CaseHoraireOpening::PlainNew;
}

GroomerLists withoutTous(const QStringList &noms, const QStringList &ids)
{
    GroomerLists groomers{noms, ids};
    // Only the last id is checked, so a "1001" anywhere else stays. The names are trimmed only
    // when there are any, so lists of unequal length cannot fail here.
    if (!ids.isEmpty() && ids.last() == QLatin1String("1001")) {
        groomers.ids.removeLast();
        if (!groomers.noms.isEmpty())
            groomers.noms.removeLast();
    }
    return groomers;
}

QString nomToiletteurOf(const GroomerLists &groomers, const QString &idToiletteur)
{
    // indexOf gives -1 for an absent id, and value() outside the list gives an empty QString. The
    // same happens when the id's position lies past the last name.
    return groomers.noms.value(groomers.ids.indexOf(idToiletteur));
}

QList<BorderMenuItem> borderMenuItems(const std::optional<ParamAppInfo> &paramApp)
{
    // Captions and colours pair up by position: "aucun" at 0, then the seven settings in order.
    // The colour list sets the number of items, and a colour past the eighth caption gets "".
    QStringList captions{QStringLiteral("aucun")};
    const ParamAppInfo settings = paramApp.value_or(ParamAppInfo());
    for (const OptionalText &caption : {settings.borderBlack, settings.borderRed, settings.borderYellow,
                                        settings.borderOrange, settings.borderTurquoise,
                                        settings.borderGreen, settings.borderBlue})
        captions.append(orEmpty(caption));
    const QStringList colors = getArrayColorHex();
    QList<BorderMenuItem> items;
    for (int i = 0; i < colors.size(); ++i)
        items.append({i, captions.value(i), colors.at(i)});
    return items;
}

QString borderCaption(const QList<BorderMenuItem> &items, const QString &color)
{
    // The hex texts are compared as colours, not as text, so two spellings of one colour match. An
    // unreadable `color` matches nothing, and the first matching item wins.
    const QColor wanted = HexColor(color);
    for (const BorderMenuItem &item : items) {
        if (wanted.isValid() && HexColor(item.color) == wanted)
            return item.caption.trimmed();
    }
    return QString();
}

QString dateHeureText(const QDateTime &dateTime)
{
    return dateTime.toString(kDateHeureFormat);
}

QString slotDateText(const QDateTime &dateHeure)
{
    return dateHeure.isValid() ? dateHeureText(dateHeure) : QString();
}

QDateTime readDateHeure(const QString &text)
{
    // Only the first 16 characters count: "2024-03-15 09:30:45" reads as 09:30, and an empty text
    // becomes the default. A shorter non-empty text such as "2024-03-15" turns into
    // "2024-03-152000-0", which does not parse, so it also falls back to the default.
    const QDateTime start = QDateTime::fromString((text + kDefaultDateHeure).left(16), kDateHeureFormat);
    return start.isValid() ? start : QDateTime::fromString(kDefaultDateHeure, kDateHeureFormat);
}

QDateTime dateHeureFin(const QDateTime &start, const QString &duree)
{
    // Past a million years a length means nothing; it must not overflow.
    constexpr qint64 kMost = 1'000'000'000'000;
    // A length that does not read gives 0, so the end equals the start. The clamp keeps minutes *
    // 60 inside qint64.
    const qint64 minutes = std::clamp(qint64(getIntFormat(duree).toLongLong()), -kMost, kMost);
    // In UTC, addSecs adds plain clock time: 01:30 plus 60 minutes gives 02:30 even on a
    // summer-time night. The next line gives back a local time with the same date and clock time.
    const QDateTime wall = QDateTime(start.date(), start.time(), Qt::UTC).addSecs(minutes * 60);
    return QDateTime(wall.date(), wall.time());
}

qint64 minutesBetween(const QDateTime &start, const QDateTime &end)
{
    // Wall-clock times, as the save turns them back into hours of the day:
    // a change to summer time between the two does not shift the length.
    const QDateTime from(start.date(), start.time(), Qt::UTC);
    const QDateTime to(end.date(), end.time(), Qt::UTC);
    // For example, 09:00 to 10:45 is 6300 seconds, which gives 105.
    return from.secsTo(to) / 60;
}

QString requiredError(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("champ obligatoire") : QString();
}

QString dureeError(const QString &text)
{
    bool ok = false;
    // An empty text, a text that is not a number, 0 and any negative length all fail. For example,
    // "45" passes and "0" gets the message.
    const qint64 minutes = getIntFormat(text).toLongLong(&ok);
    return text.isEmpty() || !ok || minutes <= 0 ? QStringLiteral("valeur invalide") : QString();
}

QString tarifExtraMessage(const QString &text, bool storedUnreadable)
{
    // The unreadable flag only matters while the field is empty; a typed amount always gets the
    // required-amount checks.
    if (text.isEmpty() && storedUnreadable)
        return QStringLiteral("Prix sup illisible : entrez un montant");
    return requiredMoneyMessage(text);
}

QString soinsCheckMessage(const QString &code, bool soinsArriving, const QStringList &listCodeSoins)
{
    // The loading check comes first, so a code is never judged against a list that is still
    // arriving.
    if (soinsArriving)
        return QStringLiteral("Chargement en cours, réessayez");
    if (code.isEmpty())
        return requiredError(code);
    if (!listCodeSoins.contains(code))
        return QStringLiteral("Soins non offert pour cette race et ce toiletteur");
    return QString();
}

QString codeSoinsOnceOffered(const QString &code, const QStringList &listCodeSoins, const QString &storedCode)
{
    return listCodeSoins.contains(code) || code == storedCode ? code : QString();
}

QDateTime caseHoraireStart(const CaseHoraire &caseHoraire)
{
    // The date is padded with "2000-01-01" and cut to 10 characters. An empty dateJour becomes
    // 2000-01-01, and "2024-03-15 00:00:00" keeps "2024-03-15". A short text such as "2024-03"
    // becomes "2024-03200", which does not read and falls back to 2000-01-01.
    const QString dayText = (orEmpty(caseHoraire.dateJour).left(10) + kDefaultDateHeure).left(10);
    const QDate day = getDateFromString(dayText).value_or(QDate(2000, 1, 1));
    // For example, an hreDebut of 9.5 gives 570 minutes into the day.
    return getDateTimeFromMinutes(day, roundedMinutes(caseHoraire.hreDebut));
}

CaseHoraireFill fillFromCaseHoraire(const CaseHoraire &c, const QString &idAttente, const QDateTime &dateHeure)
{
    CaseHoraireFill fill;
    fill.nomToiletteur = orEmpty(c.prenomToiletteur);
    fill.telCell = orEmpty(c.telCell);
    fill.telMaison = orEmpty(c.telMaison);
    fill.adresseDep = orEmpty(c.adresseDep);
    fill.nomClient = orEmpty(c.nomClient);
    fill.prenomClient = orEmpty(c.prenomClient);
    fill.noteClient = orEmpty(c.noteClient);
    fill.noteClient2 = orEmpty(c.noteClient2);
    fill.noteClient3 = orEmpty(c.noteClient3);
    fill.noteClient4 = orEmpty(c.noteClient4);
    fill.idClient = orEmpty(c.idClient);

    // The length is the rounded end minus the rounded start: 9.5 and 10.75 give 645 − 570 = 75. An
    // unreadable end counts as 0, which makes the length negative.
    fill.duree = QString::number(roundedMinutes(c.hreFin) - roundedMinutes(c.hreDebut));
    // Booked from the waiting list, the appointment moves to the chosen slot.
    fill.dateHeure = idAttente != QLatin1String("0") && dateHeure.isValid() ? dateHeureText(dateHeure)
                                                                            : dateHeureText(caseHoraireStart(c));

    fill.courriel = orEmpty(c.courriel);
    fill.prixFinal = serviceMoneyText(c.prixFinal);
    fill.prixAvTx = serviceMoneyText(c.prixAvTx);
    fill.codeSoins = orEmpty(c.codeDisplay);
    fill.noteRDV = orEmpty(c.noteRDV);
    fill.nomAnimal = orEmpty(c.nomAnimal);
    fill.tarifExtra = serviceMoneyText(c.tarifExtra);
    fill.tempsExtra = QString::number(roundedMinutes(c.soinsTempsExtra));
    // A missing or empty colour shows as white, and the save turns white back into an empty
    // colour.
    fill.borderColor = orEmpty(c.borderColor).isEmpty() ? QStringLiteral("#ffffff") : *c.borderColor;
    return fill;
}
