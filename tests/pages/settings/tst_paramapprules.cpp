/*
 * Checks the pure rules behind the app settings page, with no window: the table of 35 settings in
 * page order with its labels, hidden row, password input, colour swatches and length limits; the
 * conversion of a loaded ParamAppInfo into the editable map; the display form of noteRedir; the
 * text forms of picker hours; character counting; and limitedText, which decides what of an edit
 * survives a maximum length and where the cursor goes.
 */
#include "support/testenv.h"

#include "pages/settings/paramapprules.h"
#include "util/bordercolors.h"

#include <QtTest>

class TestParamAppRules : public QObject
{
    Q_OBJECT

private slots:
    void theSettingsInThePagesOrder()
    {
        const QList<ParamAppSetting> &settings = paramAppSettings();
        // Same 35 keys as the save form, which adds only the license.
        QCOMPARE(settings.size(), 35);
        QStringList keys;
        for (const ParamAppSetting &s : settings)
            keys << s.key;
        QCOMPARE(keys, (QStringList{"nomSalon",       "telSalon",       "adresseInitiale", "urlRdv",
                                    "urlLogo",        "afficherAdresse", "heureRappel",    "hreOuverture",
                                    "hreFermeture",   "googleBusiness", "facebookId",      "clickCancel",
                                    "noteRedir",      "msgConfirmation", "msgRappel",      "msgTermine",
                                    "msg1",           "msg2",           "rdvCondition",    "noTPS",
                                    "noTVQ",          "tauxTPS",        "tauxTVQ",         "password",
                                    "labelNote1",     "labelNote2",     "labelNote3",      "labelNote4",
                                    "borderBlack",    "borderRed",      "borderYellow",    "borderOrange",
                                    "borderTurquoise", "borderGreen",   "borderBlue"}));
        // Row 15 alone is hidden.
        for (int i = 0; i < settings.size(); ++i)
            QCOMPARE(settings.at(i).hidden, i == 14);
        // Index 14 is msgRappel, the one hidden row; index 10 is facebookId, 23 password, 28 to 34
        // the seven border rows.
        QCOMPARE(settings.at(14).label, QStringLiteral("SMS de rappel"));
        QCOMPARE(settings.at(10).label, QStringLiteral("Identifiant de la page Facebook ex.: 123456789"));
        QCOMPARE(settings.at(23).input, ParamAppSetting::Input::Password);
        QCOMPARE(settings.at(28).label, QStringLiteral("Étiquette bordure NOIR"));
        QCOMPARE(settings.at(34).label, QStringLiteral("Étiquette bordure BLEU"));
        // The swatches are the border colours after "no border", in order.
        QStringList swatches;
        for (const ParamAppSetting &s : settings) {
            if (!s.swatch.isEmpty())
                swatches << s.swatch;
        }
        // Only rows with a swatch are collected, so this requires exactly seven swatches, equal in
        // order to entries 1 to 7 of the colour table; entry 0 is skipped.
        QCOMPARE(swatches, getArrayColorHex().mid(1, 7));
    }

    // A maxLength of 0 means no limit, so only the seven keys listed here have one.
    void limits()
    {
        QHash<QString, int> limits;
        for (const ParamAppSetting &s : paramAppSettings()) {
            if (s.maxLength > 0)
                limits.insert(s.key, s.maxLength);
        }
        QCOMPARE(limits, (QHash<QString, int>{{"noteRedir", 92},
                                              {"msgConfirmation", 92},
                                              {"msgRappel", 160},
                                              {"msgTermine", 160},
                                              {"msg1", 500},
                                              {"msg2", 500},
                                              {"rdvCondition", 500}}));
    }

    // The map gets one entry per setting, 35 in all: keys with no loaded value still appear,
    // empty, and a ParamAppInfo field that is not a setting, htmlRecu here, is left out.
    void loadedValues()
    {
        ParamAppInfo p;
        p.nomSalon = QStringLiteral("Chez Fido");
        p.noteRedir = QStringLiteral("Merci<br>L&apos;équipe");
        p.rdvCondition = QStringLiteral("24 h");
        p.htmlRecu = QStringLiteral("<html>");
        const ParamAppValues values = paramAppValues(p);
        QCOMPARE(values.size(), 35);
        QCOMPARE(values.value("nomSalon"), QStringLiteral("Chez Fido"));
        // noteRedir is shown decoded: the stored "<br>" becomes a newline and "&apos;" an
        // apostrophe.
        QCOMPARE(values.value("noteRedir"), QStringLiteral("Merci\nL'équipe"));
        QCOMPARE(values.value("rdvCondition"), QStringLiteral("24 h"));
        QVERIFY(values.contains("password"));
        QCOMPARE(values.value("password"), QString());
        QVERIFY(!values.contains("htmlRecu"));
    }

    // Only lowercase "<br>" and "&apos;" are decoded; "<BR>", "&amp;" and other tags stay as they
    // are.
    void noteRedir_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two lines") << "Merci<br>L&apos;équipe" << "Merci\nL'équipe";
        QTest::newRow("breaks in a row") << "a<br><br>b" << "a\n\nb";
        QTest::newRow("other markup kept") << "<b>x</b> &amp; <BR>" << "<b>x</b> &amp; <BR>";
        QTest::newRow("empty") << "" << "";
    }

    void noteRedir()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(noteRedirShown(stored), shown);
    }

    // pickerTime accepts HH:mm or HH:mm:ss within a day; any other text, even with a leading
    // space, an hour of 25 or decimal hours, falls back to 12:00.
    void pickerTimes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QTime>("time");
        QTest::newRow("08:30") << "08:30" << QTime(8, 30);
        QTest::newRow("23:59") << "23:59" << QTime(23, 59);
        QTest::newRow("seconds") << "17:45:00" << QTime(17, 45);
        QTest::newRow("empty") << "" << QTime(12, 0);
        QTest::newRow("decimal hours") << "8.5" << QTime(12, 0);
        QTest::newRow("25:00") << "25:00" << QTime(12, 0);
        QTest::newRow("blank around") << " 08:30" << QTime(12, 0);
        QTest::newRow("words") << "midi" << QTime(12, 0);
    }

    void pickerTimes()
    {
        QFETCH(QString, field);
        QFETCH(QTime, time);
        QCOMPARE(pickerTime(field), time);
    }

    // Hours are written zero-padded as HH:mm, and seconds are dropped rather than rounded:
    // 23:59:30 gives "23:59".
    void hourTexts()
    {
        QCOMPARE(hourFieldText(QTime(8, 5)), QStringLiteral("08:05"));
        QCOMPARE(hourFieldText(QTime(0, 0)), QStringLiteral("00:00"));
        QCOMPARE(hourFieldText(QTime(23, 59, 30)), QStringLiteral("23:59"));
    }

    // Characters are counted as seen, not as UTF-16 units.
    void characters()
    {
        QCOMPARE(characterCount(QString()), 0);
        QCOMPARE(characterCount(QStringLiteral("équipe")), 6);
        // A decomposed accent and an emoji are one character each.
        QCOMPARE(characterCount(QStringLiteral("e\u0301t\u00e9 \U0001F436")), 5);
        // The counter reads count/max.
        QCOMPARE(counterText(QStringLiteral("Merci"), 92), QStringLiteral("5/92"));
    }

    // A cursor of -1 means the edit was kept whole and the cursor needs no move; otherwise it is
    // where the cursor must go in the kept text.
    void limitedEdits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursor");
        const QString full(92, QLatin1Char('a'));
        const QString almost(91, QLatin1Char('a'));
        QTest::newRow("within") << "abc" << "abcd" << 92 << "abcd" << -1;
        QTest::newRow("92nd typed") << almost << almost + "b" << 92 << almost + "b" << -1;
        // A 93rd character is refused and the cursor is put back after the text, at 92; typed at
        // the start it goes to 0.
        QTest::newRow("93rd typed at the end") << full << full + "b" << 92 << full << 92;
        QTest::newRow("93rd typed at the start") << full << "b" + full << 92 << full << 0;
        // The text grows from 90 to 96 characters but only 2 fit, so just "12" of the pasted
        // "123456" is kept and the cursor lands after it, at 3.
        QTest::newRow("paste cut, the end kept") << "xy" + QString(88, 'a') << "x123456y" + QString(88, 'a') << 92
                                                  << "x12y" + QString(88, 'a') << 3;
        // A stored text already over the limit can be shortened freely, but any growth is
        // reverted, with the cursor at the old end, 100.
        QTest::newRow("a stored text past the limit may shrink")
            << QString(100, 'a') << QString(99, 'a') << 92 << QString(99, 'a') << -1;
        QTest::newRow("but not grow") << QString(100, 'a') << QString(101, 'a') << 92 << QString(100, 'a') << 100;
        // With max 0 nothing is cut.
        QTest::newRow("no limit") << full << full + "b" << 0 << full + "b" << -1;
    }

    void limitedEdits()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, max);
        QFETCH(QString, kept);
        QFETCH(int, cursor);
        const LimitedEdit edit = limitedText(before, after, max);
        QCOMPARE(edit.text, kept);
        QCOMPARE(edit.cursor, qsizetype(cursor));
    }

    void notLoaded()
    {
        // Pins the exact toast text.
        QCOMPARE(paramAppNotLoadedToast(), QStringLiteral("Paramètres non chargés : rien n'a été enregistré"));
    }
};

BRINDEL_TEST_MAIN(TestParamAppRules)
#include "tst_paramapprules.moc"
