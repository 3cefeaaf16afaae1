#include "support/testenv.h"

#include "platform/fontconfiguration.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtTest>

// The fonts' configuration read on a thread of its own from the start of
// main: text laid out afterwards finds the system's fonts as before.
class TestFontConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void textIsLaidOutOnceTheConfigurationIsRead()
    {
        waitForFontConfiguration();
        QVERIFY(!QFontDatabase::families().isEmpty());
        QFont font;
        font.setPixelSize(25);
        const QFontMetricsF metrics(font);
        QVERIFY(metrics.height() > 0);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Brindel chargement en cours ...")) > 0);
    }

    void startingAgainAndWaitingTwiceChangeNothing()
    {
        const QStringList families = QFontDatabase::families();
        startReadingFontConfiguration();
        waitForFontConfiguration();
        waitForFontConfiguration();
        QCOMPARE(QFontDatabase::families(), families);
    }
};

int main(int argc, char *argv[])
{
    // As the application's main does: before its application object.
    startReadingFontConfiguration();
    isolateUserConfig();
    QGuiApplication app(argc, argv);
    TestFontConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfiguration.moc"
