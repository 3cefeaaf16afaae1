/*
 * Turns the animal page's data into form texts and totals. A loaded record, or today's date for a
 * new animal, fills the form; the breed list drives the filter, the price and time totals and the
 * breed check; the field texts give the date pickers their starting days. Money totals are first
 * added on their decimal digits by exactMoneySum, and doubles decide only when that fails. Breed
 * look-ups come in two kinds: raceNamed needs the exact French name, while the filter sets accents
 * and case aside.
 */
#include "pages/animal/animalrules.h"

#include "pages/common/numberfieldrules.h"
#include "util/datetimes.h"
#include "util/numbers.h"
#include "util/textfold.h"

namespace {

QString isoDate(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// A number for the totals shown: the service and the form may leave it
// empty, and the service's NaN or 1e308 count as no value; a typed text that
// is no number gives no total.
std::optional<double> shownNumber(const QString &text)
{
    // Blank text, and text that serviceNumberText reduces to blank, counts as 0; any other text is
    // read by usableNumber, whose nothing is passed on.
    if (serviceNumberText(text).trimmed().isEmpty())
        return 0.0;
    return usableNumber(text);
}

// Two amounts added on their decimal digits ("2.675" and "0" give 2.68), an
// empty text counting as 0; nothing when one is not a plain amount below
// 1e21, which the doubles then add as before.
std::optional<QString> exactMoneySum(const QString &a, const QString &b)
{
    // A blank part counts as a zero Decimal; otherwise strToDecimal decides, and its nothing makes
    // the whole sum nothing.
    const auto read = [](const QString &text) {
        return text.trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : strToDecimal(text);
    };
    const auto x = read(a);
    const auto y = read(b);
    // Both parts must read and their sum must stay below 10^21; otherwise the callers fall back to
    // adding doubles.
    if (!x || !y || !(*x + *y).isBelowPowerOfTen(21))
        return std::nullopt;
    return (*x + *y).toFixed(2);
}

// The breed named exactly so, as getIdRaceInList finds it.
std::optional<RaceInfo> raceNamed(const QList<RaceInfo> &races, const QString &race)
{
    // The comparison is exact and case-sensitive, and when names repeat, the first breed in list
    // order wins.
    for (const RaceInfo &r : races) {
        if (r.nomRaceFr == race)
            return r;
    }
    return std::nullopt;
}

// Accents are removed before lower-casing, so typed text and breed names compare with accents and
// case aside.
QString folded(const QString &text)
{
    return removeAccent(text).toLower();
}

} // namespace

AnimalForm newAnimalForm(const QDate &today)
{
    AnimalForm form;
    form.tempsExtra = QStringLiteral("0");
    form.tarifExtra = QStringLiteral("0.00");
    // Kept as year-month-day, the same form that animalFormFromRecord keeps and
    // reminderPickerStart reads back.
    form.dateRappel = isoDate(today);
    return form;
}

AnimalForm animalFormFromRecord(const AnimalInfo &animal, const QDate &today)
{
    AnimalForm form;
    const QString dateRappel = orEmpty(animal.dateRappel);
    // A missing reminder date falls back to today; left(10) keeps only the date part of a stored
    // date and time.
    form.dateRappel = (dateRappel.isEmpty() ? isoDate(today) : dateRappel).left(10);
    form.nomAnimal = orEmpty(animal.nomAnimal);
    form.race = orEmpty(animal.nomRace);
    form.tarifExtra = serviceMoneyText(animal.tarifExtra);
    form.tempsExtra = serviceMinutesText(animal.soinsTempsExtra);
    // This double sum is only the fallback for when the decimal sum fails; here an unreadable part
    // counts as 0, unlike in calculPrix.
    const double prix = shownNumber(orEmpty(animal.tarifEstime)).value_or(0)
                        + shownNumber(orEmpty(animal.tarifExtra)).value_or(0);
    form.totalPrix = exactMoneySum(orEmpty(animal.tarifEstime), orEmpty(animal.tarifExtra))
                         .value_or(getMoneyFormat(prix));
    // Both the estimated and the extra time are in hours here, and strHourToMinutes turns their
    // hour total into the minutes text.
    const double heures = shownNumber(orEmpty(animal.tempsEstime)).value_or(0)
                          + shownNumber(orEmpty(animal.soinsTempsExtra)).value_or(0);
    form.totalDuree = strHourToMinutes(doubleToText(heures));
    form.note = orEmpty(animal.note);
    form.anniversaire = orEmpty(animal.anniversaireAnimal);
    form.toiletteurPref = orEmpty(animal.toiletteurPref);
    // The service sends its flags as texts: only an actif of exactly "0" marks the animal
    // inactive, and only "1" checks each reminder box, so missing values leave all three boxes
    // false.
    form.inactif = animal.actif == QLatin1String("0");
    form.rappelAEnvoyer = animal.rappelAEnvoyer == QLatin1String("1");
    form.rappelAutorise = animal.rappelAutorise == QLatin1String("1");
    return form;
}

QList<RaceInfo> animal::getFilteredListRaceInfo(const QList<RaceInfo> &races, const QString &text)
{
    const QString wanted = folded(text);
    QList<RaceInfo> found;
    for (const RaceInfo &race : races) {
        if (folded(orEmpty(race.nomRaceFr)).contains(wanted))
            found.append(race);
    }
    return found;
}

std::optional<RaceInfo> firstRaceMatch(const QList<RaceInfo> &races, const QString &text)
{
    // Builds the whole filtered list and keeps its first; raceMessage uses this to decide whether
    // a typed breed exists.
    const QList<RaceInfo> found = animal::getFilteredListRaceInfo(races, text);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

std::optional<QString> calculPrix(const QList<RaceInfo> &races, const QString &race, const QString &tarifExtra)
{
    // The exact name is needed here, while raceMessage accepts any partial match, so a breed text
    // that passes the check can still total "0.00".
    const std::optional<RaceInfo> breed = raceNamed(races, race);
    if (!breed)
        return QStringLiteral("0.00");
    // The decimal sum is tried first; only when it fails do the doubles decide, and there an
    // unreadable extra gives nothing.
    if (const auto exact = exactMoneySum(tarifExtra, orEmpty(breed->tarifExtra)))
        return exact;
    const std::optional<double> extra = shownNumber(tarifExtra);
    const std::optional<double> breedExtra = shownNumber(orEmpty(breed->tarifExtra));
    if (!extra || !breedExtra)
        return std::nullopt;
    return getMoneyFormat(*extra + *breedExtra);
}

std::optional<QString> calculDuree(const QList<RaceInfo> &races, const QString &race, const QString &tempsExtra)
{
    const std::optional<RaceInfo> breed = raceNamed(races, race);
    if (!breed)
        return QStringLiteral("0");
    // The units differ: the form's extra is in minutes and the breed's tempsExtra in hours. For
    // example, 30 minutes with a 1.5-hour breed gives (0.5 + 1.5) × 60 = 120.
    const std::optional<double> minutes = shownNumber(tempsExtra);
    const std::optional<double> breedHours = shownNumber(orEmpty(breed->tempsExtra));
    if (!minutes || !breedHours)
        return std::nullopt;
    return getIntFormat(doubleToText((*minutes / 60 + *breedHours) * 60));
}

QString raceInexistante()
{
    return QStringLiteral("Race inexistante");
}

QString raceMessage(const QList<RaceInfo> &races, const QString &text)
{
    // An empty text would match every breed through the filter, so it is refused before the filter
    // runs.
    if (text.isEmpty() || !firstRaceMatch(races, text))
        return raceInexistante();
    return QString();
}

QDate birthdayPickerStart(const QString &anniversaire)
{
    // Padding the field with "2000-01-01" and keeping ten characters turns an empty field into
    // 2000-01-01 and leaves a full date as it is; any text that getDateFromString cannot read also
    // falls back to 2000-01-01.
    const std::optional<QDate> day = getDateFromString((anniversaire + QStringLiteral("2000-01-01")).left(10));
    return day ? *day : QDate(2000, 1, 1);
}

QDate reminderPickerStart(const QString &dateRappel, const QDate &today)
{
    // An empty field skips parsing; a date-and-time text is cut to its date first.
    if (dateRappel.isEmpty())
        return today;
    const std::optional<QDate> day = getDateFromString(dateRappel.left(10));
    return day ? *day : today;
}
