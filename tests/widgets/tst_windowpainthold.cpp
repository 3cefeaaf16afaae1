/*
 * Checks WindowPaintHold with a window of two widgets that count their paint events. While a hold
 * is on one widget, updates to either widget paint nothing. Once the hold is deleted, each widget
 * paints once and painting goes on as usual. A hold whose window is deleted first must report that
 * it no longer holds and must accept a release.
 */
#include "widgets/windowpainthold.h"

#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

class CountingWidget : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestWindowPaintHold : public QObject
{
    Q_OBJECT

    QWidget *window = nullptr;
    CountingWidget *top = nullptr;
    CountingWidget *bottom = nullptr;

    void showWindow()
    {
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        top = new CountingWidget;
        bottom = new CountingWidget;
        column->addWidget(top);
        column->addWidget(bottom);
        window->resize(200, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(top->paints > 0 && bottom->paints > 0);
        // Lets late paints from showing pass before the counters are reset.
        QTest::qWait(20);
        top->paints = bottom->paints = 0;
    }

private slots:
    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    // What is asked during the hold is painted after it, each widget once.
    void heldUpdatesArePaintedOnceReleased()
    {
        showWindow();
        // The hold is taken through bottom, yet the checks below expect top to wait too.
        auto *hold = new WindowPaintHold(bottom);
        top->update();
        bottom->update();
        QTest::qWait(50);
        top->update();
        QTest::qWait(50);
        QCOMPARE(top->paints, 0);
        QCOMPARE(bottom->paints, 0);

        // Two updates to top during the hold must still give a single paint.
        delete hold;
        QTRY_COMPARE(top->paints, 1);
        QTRY_COMPARE(bottom->paints, 1);
        QTest::qWait(50);
        QCOMPARE(top->paints, 1);
        QCOMPARE(bottom->paints, 1);

        // Released, the window paints as before.
        top->update();
        QTRY_COMPARE(top->paints, 2);
    }

    void aHoldThatOutlivesItsWindowIsHarmless()
    {
        showWindow();
        WindowPaintHold hold(top);
        QVERIFY(hold.isHolding());
        top->update();
        delete window;
        window = nullptr;
        QVERIFY(!hold.isHolding());
        hold.release();
    }
};

QTEST_MAIN(TestWindowPaintHold)
#include "tst_windowpainthold.moc"
