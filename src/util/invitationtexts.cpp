/*
 * Builds the two texts sent to a client from plain field values: an iCalendar event and a vCard
 * 2.1 contact. Each function lays out a fixed list of lines holding placeholder tokens that start
 * with "v", joins them with "\n" and then swaps each token for its value. Values are first cleaned
 * for their format: icsEscape backslash-escapes calendar TEXT values, while the card, which has no
 * escapes, drops line breaks and passes names through removeAccent. The two functions share no
 * state.
 */
#include "util/invitationtexts.h"

#include "util/phones.h"
#include "util/templatetext.h"
#include "util/textfold.h"

#include <QStringList>

namespace {

// TEXT values of an iCalendar property: a line break or ";" in a name must not
// start a new property or parameter.
QString icsEscape(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Each of these three gets a backslash in front, so "a;b,c" becomes "a\;b\,c" and one
        // backslash becomes two.
        if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' || c == u'\n') {
            // A CRLF pair counts as one break, so "x\r\ny" gives "x\ny" with a literal
            // backslash-n, not two of them; a lone CR or LF also gives one.
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

// vCard 2.1 has no escape for a line break in a value; it would end the line.
QString withoutLineBreaks(QString value)
{
    // Works on its own copy of the argument. Breaks are dropped, not turned into blanks, so "12
    // rue\nA" becomes "12 rueA".
    return value.remove(u'\r').remove(u'\n');
}

} // namespace

QString getIcsText(const QString &title, const QString &date, const QString &hrDeb,
                   const QString &hrFin, const QString &desc, const QString &organisateur,
                   const QString &idCaseHoraire, const QString &dateFin)
{
    // The time zone block is fixed, so every event is placed in America/New_York whatever the
    // machine's zone. date, hrDeb and hrFin go in unescaped, so they must already be digits; hrDeb
    // "0930" gives "T093000", the "00" supplying seconds. LOCATION is left blank, and DTEND uses
    // date when dateFin is empty.
    const QStringList lines = {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("X-WR-CALNAME:vTitle"),
        QStringLiteral("NAME:vTitle"),
        QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("BEGIN:VTIMEZONE"),
        QStringLiteral("TZID:America/New_York"),
        QStringLiteral("LAST-MODIFIED:20201011T015911Z"),
        QStringLiteral("TZURL:http://tzurl.org/zoneinfo-outlook/America/New_York"),
        QStringLiteral("X-LIC-LOCATION:America/New_York"),
        QStringLiteral("BEGIN:DAYLIGHT"),
        QStringLiteral("TZNAME:EDT"),
        QStringLiteral("TZOFFSETFROM:-0500"),
        QStringLiteral("TZOFFSETTO:-0400"),
        QStringLiteral("DTSTART:19700308T020000"),
        QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU"),
        QStringLiteral("END:DAYLIGHT"),
        QStringLiteral("BEGIN:STANDARD"),
        QStringLiteral("TZNAME:EST"),
        QStringLiteral("TZOFFSETFROM:-0400"),
        QStringLiteral("TZOFFSETTO:-0500"),
        QStringLiteral("DTSTART:19701101T020000"),
        QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU"),
        QStringLiteral("END:STANDARD"),
        QStringLiteral("END:VTIMEZONE"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("DTSTAMP:20221007T190120Z"),
        // The organiser alone would give every appointment of a groomer the
        // same UID, and a new invitation would replace the previous one.
        QStringLiteral("UID:") + icsEscape(idCaseHoraire) + QStringLiteral("-vOrganisateur"),
        QStringLiteral("DTSTART;TZID=America/New_York:vDateTvHrDeb00"),
        QStringLiteral("DTEND;TZID=America/New_York:vFinTvHrFin00"),
        QStringLiteral("SUMMARY:vDesc"),
        QStringLiteral("DESCRIPTION:vDesc"),
        QStringLiteral("LOCATION:vLieu"),
        QStringLiteral("BEGIN:VALARM"),
        QStringLiteral("ACTION:DISPLAY"),
        QStringLiteral("DESCRIPTION:vDesc"),
        QStringLiteral("TRIGGER:-PT1H"),
        QStringLiteral("END:VALARM"),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    // A name holding "vDate" stays a name: only the template's tokens are replaced.
    return TemplateText(lines.join(u'\n'))
        .replace({{QStringLiteral("vTitle"), icsEscape(title)},
                  {QStringLiteral("vDesc"), icsEscape(desc)},
                  {QStringLiteral("vLieu"), QString()},
                  {QStringLiteral("vHrDeb"), hrDeb},
                  {QStringLiteral("vHrFin"), hrFin},
                  {QStringLiteral("vDate"), date},
                  {QStringLiteral("vFin"), dateFin.isEmpty() ? date : dateFin},
                  {QStringLiteral("vOrganisateur"), icsEscape(organisateur)}})
        .text();
}

QString getVcfText(const QString &prenom, const QString &nom, const QString &telCell,
                   const QString &telMaison, const QString &animal, const QString &race,
                   const QString &adresse, const QString &courriel)
{
    // The emptiness tests below look at these cleaned values, not at the raw arguments.
    const QString cell = phoneFormat(withoutLineBreaks(telCell), QStringLiteral("-"));
    const QString maison = phoneFormat(withoutLineBreaks(telMaison), QStringLiteral("-"));
    const QString email = withoutLineBreaks(courriel);
    const QString address = withoutLineBreaks(adresse);

    // The two name lines are always written. For Marie, Roy, Rex and Beagle they read "N:Roy (Rex,
    // Beagle);Marie;;;" and "FN:Marie Roy (Rex, Beagle)".
    QStringList lines = {
        QStringLiteral("BEGIN:VCARD"),
        QStringLiteral("VERSION:2.1"),
        QStringLiteral("N:vNom (vAnimal, vRace);vPrenom;;;"),
        QStringLiteral("FN:vPrenom vNom (vAnimal, vRace)"),
    };
    // Each optional property is added only when its value is non-empty, so the card has no blank
    // TEL, EMAIL or ADR line.
    if (!cell.isEmpty())
        lines << QStringLiteral("TEL;CELL:vTelCell");
    if (!maison.isEmpty())
        lines << QStringLiteral("TEL;HOME:vTelMaison");
    if (!email.isEmpty())
        lines << QStringLiteral("EMAIL;HOME:vCourriel");
    if (!address.isEmpty())
        lines << QStringLiteral("ADR;HOME:;;vAdresse;;;;");
    lines << QStringLiteral("END:VCARD");

    // Uses plain QString::replace over the whole text, in the order shown. Email and address were
    // stripped of breaks above, so they only need removeAccent here.
    auto folded = [](const QString &value) { return removeAccent(withoutLineBreaks(value)); };
    return lines.join(u'\n')
        .replace(QStringLiteral("vPrenom"), folded(prenom))
        .replace(QStringLiteral("vNom"), folded(nom))
        .replace(QStringLiteral("vTelCell"), cell)
        .replace(QStringLiteral("vTelMaison"), maison)
        .replace(QStringLiteral("vAnimal"), folded(animal))
        .replace(QStringLiteral("vRace"), folded(race))
        .replace(QStringLiteral("vCourriel"), removeAccent(email))
        .replace(QStringLiteral("vAdresse"), removeAccent(address));
}
