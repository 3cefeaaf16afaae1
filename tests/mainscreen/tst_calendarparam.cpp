/*
 * Table-driven checks of three functions behind the calendar. calendarHourRange turns optional
 * salon settings into the first and last hour shown. calendarParam adds the date the load starts
 * from and the slot length, for one groomer or for all. tousShowsOneDay decides from the platform
 * and the screen size whether choosing all groomers switches to a single day. Each data function
 * builds rows that the matching slot fetches by column name, so the column names and types must
 * match its QFETCH lines exactly.
 */
#include "mainscreen/calendarparam.h"

#include "support/testenv.h"

#include <QtTest>

// Lets OsKind be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(OsKind)

class TestCalendarParam : public QObject
{
    Q_OBJECT

private slots:
    void hourRange_data()
    {
        QTest::addColumn<bool>("hasSettings");
        QTest::addColumn<QString>("ouverture");
        QTest::addColumn<QString>("fermeture");
        QTest::addColumn<double>("debut");
        QTest::addColumn<double>("fin");
        // The rows fit a half-hour margin rounded outward to whole hours: 09:30 minus half an hour
        // is 9.0, and 17:45 plus half an hour is 18.25, which rounds up to 19.0; 08:00 gives 7.0
        // and 20:00 gives 21.0.
        QTest::newRow("nine to five") << true << "09:00" << "17:00" << 8.0 << 18.0;
        QTest::newRow("half past nine to a quarter to six") << true << "09:30" << "17:45" << 9.0 << 19.0;
        QTest::newRow("no settings") << false << "" << "" << 7.0 << 20.0;
        QTest::newRow("eight to eight") << true << "08:00" << "20:00" << 7.0 << 21.0;
        QTest::newRow("twenty to ten until ten past four") << true << "09:40" << "16:10" << 9.0 << 17.0;
        // Each bound falls back on its own: with no time, or an unreadable one like "9h", the
        // start is 7.0, while a readable closing of 18:00 still gives 19.0.
        QTest::newRow("times not set") << true << "" << "" << 7.0 << 20.0;
        QTest::newRow("one time unreadable") << true << "9h" << "18:00" << 7.0 << 19.0;
    }

    void hourRange()
    {
        QFETCH(bool, hasSettings);
        QFETCH(QString, ouverture);
        QFETCH(QString, fermeture);
        QFETCH(double, debut);
        QFETCH(double, fin);
        // An empty optional means no settings at all, which is a different case from settings
        // whose times are left unset.
        std::optional<ParamAppInfo> param;
        if (hasSettings) {
            param = ParamAppInfo();
            if (!ouverture.isEmpty())
                param->hreOuverture = ouverture;
            if (!fermeture.isEmpty())
                param->hreFermeture = fermeture;
        }
        QCOMPARE(calendarHourRange(param), (HourRange{debut, fin}));
    }

    void oneGroomerOrAll_data()
    {
        QTest::addColumn<bool>("tous");
        QTest::addColumn<double>("echelle");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<int>("intervalle"); // -1: unchanged
        // For one groomer the load starts 45 days back and the slot length is the whole part of
        // the scale, so 22.7 gives 22. For all groomers the load starts 15 days back and no slot
        // length is set.
        QTest::newRow("one groomer takes the scale") << false << 30.0 << 45 << 30;
        QTest::newRow("the scale's whole part") << false << 22.7 << 45 << 22;
        QTest::newRow("all groomers keep the slot length") << true << 30.0 << 15 << -1;
    }

    void oneGroomerOrAll()
    {
        QFETCH(bool, tous);
        QFETCH(double, echelle);
        QFETCH(int, daysBack);
        QFETCH(int, intervalle);
        // A fixed moment keeps dateDebutCharge exact enough to compare.
        const QDateTime now(QDate(2024, 3, 15), QTime(10, 30));
        ParamAppInfo settings;
        settings.hreOuverture = QStringLiteral("09:00");
        settings.hreFermeture = QStringLiteral("17:00");
        const CalendarParam param = calendarParam(settings, tous, echelle, now);
        QCOMPARE(param.heureDebutJour, 8.0);
        QCOMPARE(param.heureFinJour, 18.0);
        QCOMPARE(param.dateDebutCharge, now.addDays(-daysBack));
        QCOMPARE(param.intervalleMinutes, intervalle < 0 ? std::optional<int>() : intervalle);
    }

    void tousOnAPhone_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("day");
        // Only Android and iOS with a phone-sized screen give true. The 800-wide tablets and every
        // desktop system give false, even for a 400 by 800 window.
        QTest::newRow("android phone") << OsKind::Android << QSizeF(412, 915) << true;
        QTest::newRow("iphone") << OsKind::IOS << QSizeF(390, 844) << true;
        QTest::newRow("android tablet") << OsKind::Android << QSizeF(800, 1280) << false;
        QTest::newRow("just a tablet") << OsKind::IOS << QSizeF(800, 800) << false;
        QTest::newRow("windows, small screen") << OsKind::Windows << QSizeF(400, 800) << false;
        QTest::newRow("macos") << OsKind::MacOS << QSizeF(1440, 900) << false;
        QTest::newRow("linux") << OsKind::Linux << QSizeF(400, 800) << false;
    }

    void tousOnAPhone()
    {
        QFETCH(OsKind, os);
        QFETCH(QSizeF, screen);
        QFETCH(bool, day);
        QCOMPARE(tousShowsOneDay(os, screen), day);
    }
};

BRINDEL_TEST_MAIN(TestCalendarParam)
#include "tst_calendarparam.moc"
