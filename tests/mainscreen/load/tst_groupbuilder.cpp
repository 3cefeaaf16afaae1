/*
 * Checks how getInfosFromListCaseHoraire folds several appointment cells into one group cell: its
 * subject text, typeCase, joined ids, background colour and time span. The member helper stamps a
 * client, a status, a care code and a status-derived colour onto a fixture appointment. The group
 * helper passes the cells and the fixture status list to the builder. An empty optional means the
 * builder refused the cells, and the failures case shows the error text it reports when no
 * statuses are loaded.
 */
#include "mainscreen/load/groupbuilder.h"

#include "cellfixtures.h"
#include "support/testenv.h"

#include <QtTest>

using namespace fixtures;

namespace {

// Appointment `id` at 09:00 on 15 March, of client `client`, with its status
// and the status's colour as the service sends it.
CaseHoraire member(const QString &id, const QString &client, const QString &idStatut,
                   const QString &hreFin = u"10"_qs, const QString &code = u"A"_qs)
{
    CaseHoraire c = rdv(id, u"2024-03-15"_qs, u"9"_qs, hreFin);
    c.idClient = client;
    c.idStatut = idStatut;
    c.codeSoins = code;
    // The colour ends in the status padded to two characters. Status "7" gives "07" and so
    // "#CC0007"; status "12" stays "12". A longer status keeps only its last two characters, so
    // "123" gives "23".
    c.couleur = u"#CC00"_qs + idStatut.rightJustified(2, u'0').right(2);
    return c;
}

std::optional<GroupInfos> group(const QList<CaseHoraire> &cells, const QList<StatutInfo> &listStatut,
                                QString *error = nullptr)
{
    // The cells go through shared() before reaching the builder. Callers that do not read the
    // error leave the pointer null.
    return getInfosFromListCaseHoraire(shared(cells), listStatut, error);
}

} // namespace

class TestGroupBuilder : public QObject
{
    Q_OBJECT

private slots:
    void clientGroup();
    void colours_data();
    void colours();
    void codeLines();
    void latestEndWins();
    void failures();
};

void TestGroupBuilder::clientGroup()
{
    const auto infos = group(
        {member(u"12"_qs, u"40"_qs, u"1"_qs, u"10"_qs), member(u"15"_qs, u"40"_qs, u"1"_qs, u"10.5"_qs)},
        statuts());
    QVERIFY(infos);
    // The start 09:00 comes from both cells, and the end 10:30 from the later hreFin "10.5". Then
    // come the client's name line and one line per care code with its count: two cells of code A
    // give "2[A]".
    QCOMPARE(infos->subject, u"GROUPE CLIENT\n09:00\n10:30\nJulie Roy\n2[A]\n"_qs);
    QCOMPARE(infos->typeCase, u"-2001"_qs);
    // Each cell id is followed by a semicolon, in input order, including after the last one.
    QCOMPARE(infos->idCaseHoraire, u"12;15;"_qs);
    // This is the same colour as the colours row where one client has status 1 twice.
    QCOMPARE(infos->background, QColor(u"#102102"_qs));
    QCOMPARE(infos->from, at("2024-03-15T09:00:00"));
    QCOMPARE(infos->to, at("2024-03-15T10:30:00"));
}

// The second cell's client is "40" when it matches the first cell's, so one client, and "41" for
// two clients. Every one-client row expects typeCase -2001 and every two-client row -2000. The
// expected colours are either the appointment colour that member built, or a colour from the
// fixture status list.
void TestGroupBuilder::colours_data()
{
    QTest::addColumn<QString>("client2");
    QTest::addColumn<QString>("statut1");
    QTest::addColumn<QString>("statut2");
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QColor>("colour");

    // With statuses 1 and 7 for one client, the group takes the colour member built for the
    // appointment at status 7, not a status-list colour.
    QTest::newRow("one client, 1 and 7: the colour of the appointment at 7")
        << "40" << "1" << "7" << "-2001" << QColor(u"#CC0007"_qs);
    QTest::newRow("one client, both 3: the status list's 3, not the appointments'")
        << "40" << "3" << "3" << "-2001" << QColor(u"#333333"_qs);
    QTest::newRow("one client, both 1: group status 102")
        << "40" << "1" << "1" << "-2001" << QColor(u"#102102"_qs);
    QTest::newRow("two clients, 1 and 3: group status 101")
        << "41" << "1" << "3" << "-2000" << QColor(u"#101010"_qs);
    QTest::newRow("two clients, 3 and 5: status 3") << "41" << "3" << "5" << "-2000" << QColor(u"#333333"_qs);
    QTest::newRow("two clients, 5 and 2: status 2") << "41" << "5" << "2" << "-2000" << QColor(u"#222222"_qs);
    QTest::newRow("two clients, 3 and 6: status 6 before 3")
        << "41" << "3" << "6" << "-2000" << QColor(u"#666666"_qs);
    // Two clients at statuses 4 and 5 match none of the other rows' cases and get a colour of
    // their own.
    QTest::newRow("two clients, 4 and 5: the group colour") << "41" << "4" << "5" << "-2000" << QColor(u"#42069F"_qs);
    QTest::newRow("two clients, both 1: group status 101")
        << "41" << "1" << "1" << "-2000" << QColor(u"#101010"_qs);
    QTest::newRow("two clients, both 5: status 5") << "41" << "5" << "5" << "-2000" << QColor(u"#555555"_qs);
}

void TestGroupBuilder::colours()
{
    QFETCH(QString, client2);
    QFETCH(QString, statut1);
    QFETCH(QString, statut2);
    QFETCH(QString, typeCase);
    QFETCH(QColor, colour);

    const auto infos = group(
        {member(u"12"_qs, u"40"_qs, statut1), member(u"15"_qs, client2, statut2)}, statuts());
    QVERIFY(infos);
    QCOMPARE(infos->typeCase, typeCase);
    QCOMPARE(infos->background, colour);
    // Only two-client groups have their subject checked here. It has no name line, and the end
    // stays 10:00 because both cells use member's default hreFin "10".
    if (typeCase == u"-2000"_qs)
        QCOMPARE(infos->subject, u"GROUPE\n09:00\n10:00\n2[A]\n"_qs);
}

void TestGroupBuilder::codeLines()
{
    const auto infos = group(
        {member(u"12"_qs, u"40"_qs, u"1"_qs, u"10"_qs, u"A"_qs),
         member(u"15"_qs, u"40"_qs, u"1"_qs, u"10"_qs, u"B"_qs),
         member(u"16"_qs, u"40"_qs, u"1"_qs, u"10"_qs, u"A"_qs)},
        statuts());
    QVERIFY(infos);
    // Code lines keep the order in which codes first appear and count repeats: A, B, A gives
    // "2[A]" then "1[B]". All three ids are still listed.
    QCOMPARE(infos->subject, u"GROUPE CLIENT\n09:00\n10:00\nJulie Roy\n2[A]\n1[B]\n"_qs);
    QCOMPARE(infos->idCaseHoraire, u"12;15;16;"_qs);
}

void TestGroupBuilder::latestEndWins()
{
    const auto infos = group(
        {member(u"12"_qs, u"40"_qs, u"1"_qs, u"11"_qs), member(u"15"_qs, u"40"_qs, u"1"_qs, u"9.5"_qs)},
        statuts());
    QVERIFY(infos);
    // The end is the latest hreFin across the cells: 11 from the first cell, not 9.5 from the last
    // one. Input order does not decide it.
    QCOMPARE(infos->to, at("2024-03-15T11:00:00"));
    QVERIFY(infos->subject.startsWith(u"GROUPE CLIENT\n09:00\n11:00\n"_qs));
}

void TestGroupBuilder::failures()
{
    QString error;
    const QList<CaseHoraire> two = {member(u"12"_qs, u"40"_qs, u"1"_qs), member(u"15"_qs, u"40"_qs, u"3"_qs)};
    // An empty status list refuses the group outright and sets this error text.
    QVERIFY(!group(two, {}, &error));
    QCOMPARE(error, u"statuts non chargés"_qs);

    QList<CaseHoraire> badStatut = two;
    badStatut[1].idStatut = u"trois"_qs;
    // A status that does not parse as a number also refuses the group; the error text is not
    // checked here.
    QVERIFY(!group(badStatut, statuts(), &error));

    QList<CaseHoraire> badHour = two;
    badHour[1].hreFin = u"dix"_qs;
    // The same holds for an end hour that does not parse.
    QVERIFY(!group(badHour, statuts(), &error));
}

BRINDEL_TEST_MAIN(TestGroupBuilder)
#include "tst_groupbuilder.moc"
