/*
 * Checks the text produced by getIcsText and getVcfText. rdvMax fixes the day and the start and
 * end times, so the ICS tests only vary title, description, organiser and id, and compare against
 * rdvMaxIcs or against single lines picked by index. Escaping and vCard cases run as data rows,
 * each checking one line or the whole card.
 */
#include "util/utils.h"

#include "support/testenv.h"

#include <QtTest>

class TestInvitation : public QObject
{
    Q_OBJECT

private slots:
    void icsWhole();
    void icsPlaceholdersInValues();
    void icsEndsOnItsOwnDay();
    void icsEscaping_data();
    void icsEscaping();
    void vcf_data();
    void vcf();
};

namespace {

const char *const rdvMaxIcs =
    "BEGIN:VCALENDAR\n"
    "VERSION:2.0\n"
    "X-WR-CALNAME:RDV Max\n"
    "NAME:RDV Max\n"
    "CALSCALE:GREGORIAN\n"
    "BEGIN:VTIMEZONE\n"
    "TZID:America/New_York\n"
    "LAST-MODIFIED:20201011T015911Z\n"
    "TZURL:http://tzurl.org/zoneinfo-outlook/America/New_York\n"
    "X-LIC-LOCATION:America/New_York\n"
    "BEGIN:DAYLIGHT\n"
    "TZNAME:EDT\n"
    "TZOFFSETFROM:-0500\n"
    "TZOFFSETTO:-0400\n"
    "DTSTART:19700308T020000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\n"
    "END:DAYLIGHT\n"
    "BEGIN:STANDARD\n"
    "TZNAME:EST\n"
    "TZOFFSETFROM:-0400\n"
    "TZOFFSETTO:-0500\n"
    "DTSTART:19701101T020000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\n"
    "END:STANDARD\n"
    "END:VTIMEZONE\n"
    "BEGIN:VEVENT\n"
    "DTSTAMP:20221007T190120Z\n"
    "UID:4512-Salon A (Julie)\n"
    "DTSTART;TZID=America/New_York:20240315T093000\n"
    "DTEND;TZID=America/New_York:20240315T104500\n"
    "SUMMARY:RDV Max Bain\n"
    "DESCRIPTION:RDV Max Bain\n"
    "LOCATION:\n"
    "BEGIN:VALARM\n"
    "ACTION:DISPLAY\n"
    "DESCRIPTION:RDV Max Bain\n"
    "TRIGGER:-PT1H\n"
    "END:VALARM\n"
    "END:VEVENT\n"
    "END:VCALENDAR";

// Fixes the start at 0930 and the end at 1045 on one day; id defaults to 4512.
QString rdvMax(const QString &title, const QString &desc, const QString &organisateur,
               const QString &id = QStringLiteral("4512"))
{
    return getIcsText(title, QStringLiteral("20240315"), QStringLiteral("0930"),
                      QStringLiteral("1045"), desc, organisateur, id);
}

} // namespace

void TestInvitation::icsWhole()
{
    const QString ics = rdvMax(QStringLiteral("RDV Max"), QStringLiteral("RDV Max Bain"),
                               QStringLiteral("Salon A (Julie)"));
    QCOMPARE(ics, QString::fromUtf8(rdvMaxIcs));
    // Forty lines and no CR: lines are separated by LF alone.
    QCOMPARE(ics.split(u'\n').size(), 40);
    QVERIFY(!ics.contains(u'\r'));

    // Two appointments of the same salon and groomer are two events.
    const QString other = rdvMax(QStringLiteral("RDV Max"), QStringLiteral("RDV Max Bain"),
                                 QStringLiteral("Salon A (Julie)"), QStringLiteral("4513"));
    QCOMPARE(other.split(u'\n').at(27), QStringLiteral("UID:4513-Salon A (Julie)"));
}

void TestInvitation::icsPlaceholdersInValues()
{
    // Only the template's placeholders are replaced: a title holding a later
    // placeholder's name stays as it was written.
    const QString ics = rdvMax(QStringLiteral("RDV vDate"), QStringLiteral("RDV Max vFin"),
                               QStringLiteral("Salon A (Julie)"));
    QCOMPARE(ics.split(u'\n').at(2), QStringLiteral("X-WR-CALNAME:RDV vDate"));
    QCOMPARE(ics.split(u'\n').at(30), QStringLiteral("SUMMARY:RDV Max vFin"));
}

void TestInvitation::icsEndsOnItsOwnDay()
{
    // The eighth argument is the end day: DTEND takes it with 1400 as T140000, while DTSTART keeps
    // the start day.
    const QString ics = getIcsText(QStringLiteral("RDV Max"), QStringLiteral("20240315"), QStringLiteral("0930"),
                                   QStringLiteral("1400"), QStringLiteral("RDV Max Pension"),
                                   QStringLiteral("Salon A (pension)"), QStringLiteral("4512"),
                                   QStringLiteral("20240317"));
    QCOMPARE(ics.split(u'\n').at(28), QStringLiteral("DTSTART;TZID=America/New_York:20240315T093000"));
    QCOMPARE(ics.split(u'\n').at(29), QStringLiteral("DTEND;TZID=America/New_York:20240317T140000"));
}

void TestInvitation::icsEscaping_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("organisateur");
    QTest::addColumn<int>("line"); // from 0
    QTest::addColumn<QString>("expected");

    const QString salon = QStringLiteral("Salon A (Julie)");
    // The line break is written as the two characters \n, so the injected ATTENDEE text stays
    // inside SUMMARY and no line is added.
    QTest::newRow("line break in the description")
        << "RDV Max" << "RDV Max Bain\nATTENDEE:mailto:x@y.z" << salon << 30
        << "SUMMARY:RDV Max Bain\\nATTENDEE:mailto:x@y.z";
    QTest::newRow("CR LF is one line break")
        << "RDV Max" << "a\r\nb\rc" << salon << 35 << "DESCRIPTION:a\\nb\\nc";
    QTest::newRow("semicolon and comma")
        << "RDV Max; Rex" << "Bain, coupe" << salon << 2 << "X-WR-CALNAME:RDV Max\\; Rex";
    QTest::newRow("comma in the description")
        << "RDV Max" << "Bain, coupe" << salon << 31 << "DESCRIPTION:Bain\\, coupe";
    QTest::newRow("backslash")
        << "RDV Max" << "a\\b" << salon << 30 << "SUMMARY:a\\\\b";
    // The organiser is escaped inside the UID too: comma, semicolon and line break each get a
    // backslash.
    QTest::newRow("organiser in the UID")
        << "RDV Max" << "RDV Max Bain" << "Toilettage A, B; C\nD" << 27
        << "UID:4512-Toilettage A\\, B\\; C\\nD";
    // Accents pass through unchanged in the calendar, unlike the vCard, which turns them into
    // plain letters.
    QTest::newRow("accents kept") << QString::fromUtf8("RDV Médor") << "RDV Max Bain" << salon << 3
                                  << QString::fromUtf8("NAME:RDV Médor");
}

void TestInvitation::icsEscaping()
{
    QFETCH(QString, title);
    QFETCH(QString, desc);
    QFETCH(QString, organisateur);
    QFETCH(int, line);
    QFETCH(QString, expected);
    const QStringList lines = rdvMax(title, desc, organisateur).split(u'\n');
    // The count must stay at 40 in every row, so no escape may add or remove a line.
    QCOMPARE(lines.size(), 40);
    QCOMPARE(lines.at(line), expected);
}

void TestInvitation::vcf_data()
{
    QTest::addColumn<QStringList>("args"); // prenom, nom, cell, maison, animal, race, adresse, courriel
    QTest::addColumn<QString>("expected");

    // Accents are removed from names, address and email; a ten-digit number such as 5145551234 is
    // written 514-555-1234. N holds the last name with the animal and breed in brackets, then the
    // first name.
    QTest::newRow("everything")
        << QStringList{QString::fromUtf8("Hélène"), QString::fromUtf8("Côté"), "5145551234",
                       "4505550000", "Rex", "Caniche", QString::fromUtf8("12 rue Désy, Montréal"),
                       QString::fromUtf8("hélène@exemple.ca")}
        << "BEGIN:VCARD\n"
           "VERSION:2.1\n"
           "N:Cote (Rex, Caniche);Helene;;;\n"
           "FN:Helene Cote (Rex, Caniche)\n"
           "TEL;CELL:514-555-1234\n"
           "TEL;HOME:450-555-0000\n"
           "EMAIL;HOME:helene@exemple.ca\n"
           "ADR;HOME:;;12 rue Desy, Montreal;;;;\n"
           "END:VCARD";
    // An empty home phone, email or address leaves out its line, so this card has six lines.
    QTest::newRow("mobile only: six lines")
        << QStringList{"Julie", "Roy", "5145551234", "", "Rex", "Caniche", "", ""}
        << "BEGIN:VCARD\n"
           "VERSION:2.1\n"
           "N:Roy (Rex, Caniche);Julie;;;\n"
           "FN:Julie Roy (Rex, Caniche)\n"
           "TEL;CELL:514-555-1234\n"
           "END:VCARD";
    QTest::newRow("no phones: five lines")
        << QStringList{"Julie", "Roy", "", "", "Rex", "Caniche", "", ""}
        << "BEGIN:VCARD\n"
           "VERSION:2.1\n"
           "N:Roy (Rex, Caniche);Julie;;;\n"
           "FN:Julie Roy (Rex, Caniche)\n"
           "END:VCARD";
    // A home number that is not ten digits is kept as written, here 555-0000.
    QTest::newRow("home phone of another length unchanged")
        << QStringList{"Julie", "Roy", "", "555-0000", "Rex", "Caniche", "", ""}
        << "BEGIN:VCARD\n"
           "VERSION:2.1\n"
           "N:Roy (Rex, Caniche);Julie;;;\n"
           "FN:Julie Roy (Rex, Caniche)\n"
           "TEL;HOME:555-0000\n"
           "END:VCARD";
    // CR and LF are removed inside every value, so injected text stays inside N and FN. The phone
    // becomes ten digits only after stripping and is then formatted, and an email of just a line
    // break ends empty and gets no line.
    QTest::newRow("line breaks stripped")
        << QStringList{"Julie\nTEL;CELL:0000000000", "Roy\r\n", "514555\n1234", "", "Rex",
                       "Caniche", "12 rue A\nLaval", "\n"}
        << "BEGIN:VCARD\n"
           "VERSION:2.1\n"
           "N:Roy (Rex, Caniche);JulieTEL;CELL:0000000000;;;\n"
           "FN:JulieTEL;CELL:0000000000 Roy (Rex, Caniche)\n"
           "TEL;CELL:514-555-1234\n"
           "ADR;HOME:;;12 rue ALaval;;;;\n"
           "END:VCARD";
}

void TestInvitation::vcf()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // args are passed in the column's order, index 0 to 7.
    QCOMPARE(getVcfText(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]),
             expected);
}

BRINDEL_TEST_MAIN(TestInvitation)
#include "tst_invitation.moc"
