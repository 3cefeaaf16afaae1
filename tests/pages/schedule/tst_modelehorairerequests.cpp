/*
 * Tests how a schedule template form becomes the eight posted fields, and how its load and save
 * replies are read. A form holds the groomer lists, a name, and a week of hours, days off and
 * blocks that the tests edit directly. `fieldsOf` and `refusalOf` split the variant returned by
 * `updateModeleHoraireFields` into either the fields or the refusal text. The checks cover the
 * decimal hour format, the ordering of days and blocks, groomer id lookup, refusal messages and
 * the status rules of each reply reader.
 */
#include "support/testenv.h"

#include "pages/common/savereply.h"
#include "pages/schedule/modelehorairerequests.h"

#include <QtTest>

#include <variant>

namespace {

// "Julie" is listed twice, with ids 7 and 9, to show which one a duplicate name resolves to.
const QStringList kNoms{QStringLiteral("Julie"), QStringLiteral("Marc"), QStringLiteral("Julie"),
                        QStringLiteral("Tous")};
const QStringList kIds{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("1001")};

// Gives a new template for Marc with every day set to the same opening and closing hours.
ModeleHoraireForm form(const QString &ouverture = QStringLiteral("09:00"),
                       const QString &fermeture = QStringLiteral("17:00"))
{
    ModeleHoraireForm f;
    f.idModeleHoraire = QStringLiteral("0");
    f.prenomToiletteur = QStringLiteral("Marc");
    // The trailing space is posted unchanged.
    f.nomModele = QStringLiteral("Semaine d'été ");
    f.listNomToiletteur = kNoms;
    f.listIdToiletteur = kIds;
    f.week = ModeleHoraireWeek::withHours(ouverture, fermeture);
    return f;
}

// Repeats what confirming a block in its dialog does: it gives the last block of the day a kind,
// times and tag label, so that the block is no longer new and gets posted.
void confirm(ModeleHoraireWeek &week, int jour, const QString &debut, const QString &fin, const QString &type)
{
    // The block is appended, so the index computed next is the last one, the block just added.
    week.addBlock(jour);
    const int i = int(week.listHoraireItem.at(jour).size()) - 1;
    week.listHoraireItem[jour][i].typeCase = type;
    week.listHoraireItem[jour][i].hreDebut = debut;
    week.listHoraireItem[jour][i].hreFin = fin;
    week.listHoraireItem[jour][i].descFr = QStringLiteral("Kind ") + type;
    // The tag is set as well as the item; both are filled here, as the confirmed block is filled
    // on the page.
    week.listTagHoraireItem[jour][i] = blocLabel(QStringLiteral("Kind ") + type, debut, fin);
}

// A refusal is logged and gives an empty list, so any later `at()` or comparison fails and the
// test does not go on silently.
FormFields fieldsOf(const ModeleHoraireForm &f)
{
    const auto built = updateModeleHoraireFields(QStringLiteral("CLE"), f);
    if (const QString *refused = std::get_if<QString>(&built)) {
        qWarning() << "refused:" << *refused;
        return {};
    }
    return std::get<FormFields>(built);
}

// An empty string means the form was accepted.
QString refusalOf(const ModeleHoraireForm &f)
{
    const auto built = updateModeleHoraireFields(QStringLiteral("CLE"), f);
    const QString *refused = std::get_if<QString>(&built);
    return refused ? *refused : QString();
}

} // namespace

class TestModeleHoraireRequests : public QObject
{
    Q_OBJECT

private slots:
    void decimalHours_data()
    {
        // The result is the hour plus minutes/60, printed in the shortest form that rounds back to
        // the same double, with ".0" kept for whole hours: 09:05 gives 9 + 5/60 =
        // 9.083333333333334.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("09:00") << "09:00" << "9.0";
        QTest::newRow("09:30") << "09:30" << "9.5";
        QTest::newRow("17:45") << "17:45" << "17.75";
        QTest::newRow("00:00") << "00:00" << "0.0";
        QTest::newRow("09:05") << "09:05" << "9.083333333333334";
        QTest::newRow("12:20") << "12:20" << "12.333333333333334";
        QTest::newRow("08:10") << "08:10" << "8.166666666666666";
        QTest::newRow("23:55") << "23:55" << "23.916666666666668";
        // Only two-digit hours are accepted, so "9:00" is refused even though it names a valid
        // time.
        QTest::newRow("one-digit hour") << "9:00" << "";
        QTest::newRow("minutes past 59") << "09:75" << "";
        QTest::newRow("empty") << "" << "";
    }

    void decimalHours()
    {
        QFETCH(QString, time);
        QFETCH(QString, expected);
        const std::optional<QString> text = decimalHoursText(time);
        QCOMPARE(text.value_or(QString()), expected);
    }

    void theEightFieldsInOrder()
    {
        const FormFields fields = fieldsOf(form());
        // The other tests read fields by position in this order: 1 is the template id, 2 the
        // groomer, 4 and 5 the hours, 6 the days off, 7 the blocks.
        QCOMPARE(fields, (FormFields{{"license", "CLE"},
                                     {"idModeleHoraire", "0"},
                                     {"idToiletteur", "8"},
                                     {"nomModele", "Semaine d'été "},
                                     {"heuresOuv", "9.0; 9.0; 9.0; 9.0; 9.0; 9.0; 9.0"},
                                     {"heuresFerm", "17.0; 17.0; 17.0; 17.0; 17.0; 17.0; 17.0"},
                                     {"conges", "0;0;0;0;0;0;0"},
                                     {"blocs", ""}}));
    }

    void hoursAndDaysOffSundayFirst()
    {
        ModeleHoraireForm f = form();
        // Index 1 is the second entry of each list and index 6 the last, so the lists run from day
        // 0 to day 6.
        f.week.hreOuvertureJour[1] = QStringLiteral("09:05");
        f.week.hreFermetureJour[6] = QStringLiteral("23:55");
        // Days off are posted as 1 or 0 at the same positions, here the first and the last.
        f.week.congeJour[0] = true;
        f.week.congeJour[6] = true;
        const FormFields fields = fieldsOf(f);
        QCOMPARE(fields.at(4).second, QStringLiteral("9.0; 9.083333333333334; 9.0; 9.0; 9.0; 9.0; 9.0"));
        QCOMPARE(fields.at(5).second, QStringLiteral("17.0; 17.0; 17.0; 17.0; 17.0; 17.0; 23.916666666666668"));
        QCOMPARE(fields.at(6).second, QStringLiteral("1;0;0;0;0;0;1"));
    }

    void blocksDayByDayInTagOrder()
    {
        ModeleHoraireForm f = form();
        // Added Monday first, then Sunday; a new block never confirmed between.
        confirm(f.week, 1, QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("K"));
        // A new block left between confirmed ones is skipped without shifting the others.
        f.week.addBlock(1);
        confirm(f.week, 0, QStringLiteral("10:00"), QStringLiteral("10:15"), QStringLiteral("J"));
        f.week.addBlock(0);
        // Blocks come out grouped by day from day 0 up, so Sunday's J comes before Monday's K even
        // though K was added first.
        QCOMPARE(fieldsOf(f).at(7).second, QStringLiteral("10.0;10.25;J;0|12.0;13.0;K;1|"));
    }

    void newBlocksAloneSendNothing()
    {
        ModeleHoraireForm f = form();
        f.week.addBlock(2);
        f.week.addBlock(2);
        // Two new blocks on one day and nothing confirmed still give an empty "blocs".
        QCOMPARE(fieldsOf(f).at(7).second, QString());
    }

    void groomerId_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("id");
        // "Tous" is posted as -1 rather than looked up, and for a duplicated name the first entry,
        // 7, is taken.
        QTest::newRow("Tous is -1, never the list's 1001") << "Tous" << "-1";
        QTest::newRow("two groomers of one name: the first") << "Julie" << "7";
        QTest::newRow("a groomer of the list") << "Marc" << "8";
    }

    void groomerId()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, id);
        ModeleHoraireForm f = form();
        f.prenomToiletteur = prenom;
        f.idModeleHoraire = QStringLiteral("41");
        const FormFields fields = fieldsOf(f);
        QCOMPARE(fields.at(1).second, QStringLiteral("41"));
        QCOMPARE(fields.at(2).second, id);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("ouverture");
        QTest::addColumn<QString>("fermeture");
        QTest::addColumn<QString>("message");
        QTest::newRow("a groomer no longer in the list")
            << "Sophie" << "09:00" << "17:00" << "Choisissez un toiletteur dans la liste";
        QTest::newRow("no groomer") << "" << "09:00" << "17:00" << "Choisissez un toiletteur dans la liste";
        QTest::newRow("the salon's opening is not HH:MM")
            << "Marc" << "9h" << "17:00" << "Heure invalide : DIM";
        // An empty hour is invalid like a malformed one, and the first bad day, DIM, is the one
        // named.
        QTest::newRow("no closing hour") << "Marc" << "09:00" << "" << "Heure invalide : DIM";
    }

    void refusals()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, ouverture);
        QFETCH(QString, fermeture);
        QFETCH(QString, message);
        ModeleHoraireForm f = form(ouverture, fermeture);
        f.prenomToiletteur = prenom;
        QCOMPARE(refusalOf(f), message);
    }

    void onlyTheBadDayIsNamed()
    {
        ModeleHoraireForm f = form();
        // An hour above 23 is refused, and the message names only day 4, JEU, though the other
        // days are valid.
        f.week.hreFermetureJour[4] = QStringLiteral("25:00");
        QCOMPARE(refusalOf(f), QStringLiteral("Heure invalide : JEU"));
    }

    void replies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        QTest::newRow("succes") << "succes" << 200 << true << "";
        // "succes" anywhere in the reply wins over "doublon".
        QTest::newRow("succes and doublon") << "doublon succes" << 200 << true << "";
        QTest::newRow("doublon") << "doublon" << 200 << false << "doublon Descriptif Horaire";
        QTest::newRow("error, after a blank") << "error x" << 200 << false << "Erreur de sauvegarde error x";
        // An error status is a failure whatever its body.
        QTest::newRow("succes on 500") << "succes" << 500 << false << "Erreur de sauvegarde : statut 500";
    }

    void replies()
    {
        QFETCH(QString, reply);
        QFETCH(int, status);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        WebReply web;
        web.received = true;
        web.status = status;
        web.text = reply;
        // These save rules give "doublon" its own message and check the status before the text.
        const SaveReplyReading reading = readSaveReply(web, modeleHoraireSaveRules());
        QCOMPARE(reading.saved, saved);
        QCOMPARE(reading.toast, toast);
    }

    void loads()
    {
        QCOMPARE(idModeleHoraireFields(QStringLiteral("CLE"), QStringLiteral("41")),
                 (FormFields{{"license", "CLE"}, {"idModeleHoraire", "41"}}));
        WebReply web;
        web.received = true;
        web.status = 500;
        web.text = QStringLiteral(R"([{"idTypeCase":"3","typeCase":"Pause"}])");
        // The kinds are read whatever the status, the rows only on a 200.
        QCOMPARE(readTypeCaseReply(web).value_or(QList<TypeCaseInfo>()).size(), 1);
        // On a non-200 status the rows and header readers give nothing even when the body would
        // parse.
        QVERIFY(!readModeleHoraireItemReply(web));
        QVERIFY(!readModeleHoraireByIdReply(web));
        web.text = QStringLiteral("error");
        // The kinds reader returns no value for a body that is not JSON, whatever its status.
        QVERIFY(!readTypeCaseReply(web));
    }
};

BRINDEL_TEST_MAIN(TestModeleHoraireRequests)
#include "tst_modelehorairerequests.moc"
