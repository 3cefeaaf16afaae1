/*
 * Checks openingWindowGeometry with a 1280x800 default size and a 360x560 minimum over several
 * available screen areas. The rows show that the last size is used when it fits and the default
 * otherwise. Either one is shrunk to the area but never below the minimum, then centred in the
 * area's own coordinates, or placed at its corner when the minimum overflows.
 */
#include "support/testenv.h"

#include "app/windowplacement.h"

#include <QtTest>

#include <optional>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("last");
        QTest::addColumn<QRect>("expected");
        // A default QSize is invalid, which opening() turns into "no last size".
        const QSize none;
        QTest::newRow("small screen: the default shrinks to it")
            << QRect(0, 0, 1024, 660) << none << QRect(0, 0, 1024, 660);
        // Centred: x = (1920 - 1280) / 2 = 320 and y = (1040 - 800) / 2 = 120.
        QTest::newRow("large screen: the default, centred")
            << QRect(0, 0, 1920, 1040) << none << QRect(320, 120, 1280, 800);
        // x = (1920 - 1600) / 2 = 160 and y = (1040 - 900) / 2 = 70.
        QTest::newRow("the last size when it fits")
            << QRect(0, 0, 1920, 1040) << QSize(1600, 900) << QRect(160, 70, 1600, 900);
        QTest::newRow("the last size too wide for this screen")
            << QRect(0, 0, 1024, 660) << QSize(1600, 900) << QRect(0, 0, 1024, 660);
        // Offsets add to the area's origin: x = 1920 + (1400 - 1280) / 2 = 1980 and y = 32 + (868
        // - 800) / 2 = 66.
        QTest::newRow("a screen beside the first, below a top panel")
            << QRect(1920, 32, 1400, 868) << none << QRect(1980, 66, 1280, 800);
        QTest::newRow("smaller than the minimum: the minimum at the area's corner")
            << QRect(0, 0, 320, 480) << none << QRect(0, 0, 360, 560);
        // Grown to 360x560, then centred: x = (1920 - 360) / 2 = 780 and y = (1040 - 560) / 2 =
        // 240.
        QTest::newRow("a last size under the minimum grows to it")
            << QRect(0, 0, 1920, 1040) << QSize(100, 100) << QRect(780, 240, 360, 560);
    }

    void opening()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, last);
        QFETCH(QRect, expected);
        const std::optional<QSize> lastSize = last.isValid() ? std::optional<QSize>(last) : std::nullopt;
        QCOMPARE(openingWindowGeometry(available, lastSize, QSize(1280, 800), QSize(360, 560)), expected);
    }
};

BRINDEL_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
