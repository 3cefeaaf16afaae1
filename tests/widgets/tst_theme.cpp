/*
 * Checks the scroll bars drawn after Theme::apply against the Fusion style. Pairs of bars set up
 * alike are grabbed and compared pixel for pixel, across sizes, values, orientations and states. A
 * recording paint device keeps only the heights of the images and pixmaps drawn on it. This shows
 * that a 900-pixel bar reaches its device in strips no taller than 64 that add up to its height.
 */
#include "support/testenv.h"

#include "widgets/theme.h"

#include <QApplication>
#include <QPaintEngine>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>

// The application's style paints tall scroll bars in bands; what it paints
// must be what the plain style paints in one go.
class TestTheme : public QObject
{
    Q_OBJECT

private:
    // The heights of the images drawn on it, and nothing else.
    class ImageHeights : public QPaintDevice
    {
    public:
        QList<int> heights;
        // Every QPainter on this device draws through the recording engine.
        QPaintEngine *paintEngine() const override { return &m_engine; }

    protected:
        // Reports a fixed 100 by 1000 device at 96 dpi and ratio 1, tall enough for a 900-pixel
        // bar. Any other metric falls back to QPaintDevice.
        int metric(PaintDeviceMetric metric) const override
        {
            switch (metric) {
            case PdmWidth: return 100;
            case PdmHeight: return 1000;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            // Reports ratio 1 times Qt's fixed scale for this metric.
            case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
            default: return QPaintDevice::metric(metric);
            }
        }

    private:
        class Engine : public QPaintEngine
        {
        public:
            explicit Engine(QList<int> &heights) : m_heights(heights) {}
            bool begin(QPaintDevice *) override { return true; }
            bool end() override { return true; }
            void updateState(const QPaintEngineState &) override {}
            // Each pixmap adds its target height, rounded; for example, a 63.6-high rect adds 64.
            // The source is ignored.
            void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
            {
                m_heights.append(qRound(rect.height()));
            }
            void drawImage(const QRectF &rect, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
            {
                m_heights.append(qRound(rect.height()));
            }
            Type type() const override { return User; }

        private:
            // Refers to the device's own heights list. Both belong to the same device, so the list
            // lives as long as the engine.
            QList<int> &m_heights;
        };
        // Made mutable so the const paintEngine() can hand out a pointer the painter can use.
        mutable Engine m_engine{heights};
    };

    static QImage painted(QScrollBar &bar)
    {
        // Both grabs are converted to ARGB32 so they compare in the same pixel format.
        return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The same bar under the application's style and under the plain one.
    static void setUpPair(QScrollBar &app, QScrollBar &reference, QStyle *plain, const QSize &size, int value)
    {
        // Only the reference bar gets Fusion; app keeps the application's style.
        reference.setStyle(plain);
        for (QScrollBar *bar : {&app, &reference}) {
            // Range 0 to 1000 with a page step of 700 gives a long handle; the value places it
            // along the bar.
            bar->setRange(0, 1000);
            bar->setPageStep(700);
            bar->setValue(value);
            bar->resize(size);
        }
    }

private slots:
    void initTestCase()
    {
        // Applied once for the whole test case, before any bar is made.
        Theme::apply(*qApp);
    }

    void scrollBarLooksAsThePlainStyleDrawsIt_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");

        QTest::newRow("tall, at the top") << int(Qt::Vertical) << QSize(15, 900) << 0;
        QTest::newRow("tall, in the middle") << int(Qt::Vertical) << QSize(15, 900) << 500;
        // 901 is one pixel past 900, so the bar does not end on the same line.
        QTest::newRow("tall, at the end") << int(Qt::Vertical) << QSize(15, 901) << 1000;
        // 64 is exactly the largest strip allowed below; 65 is one strip plus a line.
        QTest::newRow("one band") << int(Qt::Vertical) << QSize(15, 64) << 300;
        QTest::newRow("band and a line") << int(Qt::Vertical) << QSize(15, 65) << 300;
        QTest::newRow("wide") << int(Qt::Horizontal) << QSize(700, 15) << 250;
    }

    void scrollBarLooksAsThePlainStyleDrawsIt()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(int, value);

        // The unique_ptr outlives both bars, which are declared after it and so destroyed first.
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(plain);
        QScrollBar app{Qt::Orientation(orientation)};
        QScrollBar reference{Qt::Orientation(orientation)};
        setUpPair(app, reference, plain.get(), size, value);
        const QImage banded = painted(app);
        // The grab must cover the bar's full size, not a single strip.
        QCOMPARE(banded.size(), size);
        QCOMPARE(banded, painted(reference));
    }

    // Raster fills taller than about a hundred lines wait on Qt's thread
    // pool: a tall bar reaches the window in bands, kept or not.
    void aTallBarReachesItsDeviceInBands()
    {
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        bar.setPageStep(700);
        bar.resize(15, 900);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 1000;
        option.pageStep = 700;
        // Asks for all sub-controls, as a full paint of the bar does.
        option.subControls = QStyle::SC_All;
        // The second round draws after the first and must still arrive in strips, whether or not
        // anything was kept from the first round.
        for (int round = 0; round < 2; ++round) {
            ImageHeights device;
            QPainter painter(&device);
            bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
            painter.end();
            // Strips summing to 900 means each line of the bar was drawn once, none twice and none
            // skipped.
            QCOMPARE(std::accumulate(device.heights.cbegin(), device.heights.cend(), 0), 900);
            // No strip is over 64. The sum of 900 already proves at least one image was drawn, so
            // max_element has an element.
            QVERIFY2(*std::max_element(device.heights.cbegin(), device.heights.cend()) <= 64,
                     qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // A tall bar drawn once is kept: drawn again after a move, or in another
    // state, it shows what it is now.
    void aBarDrawnAgainShowsItsPresentState()
    {
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(plain);
        QScrollBar app(Qt::Vertical);
        QScrollBar reference(Qt::Vertical);
        setUpPair(app, reference, plain.get(), QSize(15, 900), 0);
        const QImage top = painted(app);
        QCOMPARE(top, painted(reference));
        // A second grab of an unchanged bar must give the same image.
        QCOMPARE(painted(app), top);

        app.setValue(600);
        reference.setValue(600);
        QCOMPARE(painted(app), painted(reference));

        app.setEnabled(false);
        reference.setEnabled(false);
        QCOMPARE(painted(app), painted(reference));

        // Back at value 0 and enabled, the bar must look as it was first drawn. The reference bar
        // is left as it was.
        app.setValue(0);
        app.setEnabled(true);
        QCOMPARE(painted(app), top);
    }
};

BRINDEL_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
