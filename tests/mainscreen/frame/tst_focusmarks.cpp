#include "mainframetest.h"

#include "mainscreen/frame/frameactions.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "pages/breed/racepage.h"
#include "pages/common/recordappbar.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Relative luminance and contrast ratio, as the accessibility guidelines
// define them.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What the window shows of `rect` of `widget`, painted now.
QImage shown(QWidget *widget, const QRect &rect)
{
    QWidget *window = widget->window();
    return window->grab(QRect(widget->mapTo(window, rect.topLeft()), rect.size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each focused control shows where the keyboard is by a mark that stands at
// least 3:1 from what it is drawn on: the control is painted without and
// with the focus, and the pixels that changed by that much must at least
// go once around it.
class TestFocusMarks : public MainFrameTest
{
    Q_OBJECT

private slots:
    void init() { MainFrameTest::init(); }
    void cleanup() { MainFrameTest::cleanup(); }

    void everyFocusedControlShowsAMark_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *control : {"record page: back arrow", "record page: enreg.", "record page: save icon",
                                    "drawer: a row", "drawer: a row's button", "drawer: the support line",
                                    "section list: a row"})
            QTest::newRow(control) << QString::fromUtf8(control);
    }

    void everyFocusedControlShowsAMark()
    {
        QFETCH(QString, control);
        fake->reply("searchClientV1.php",
                    uR"([{"idClient":"301","nomClient":"Tremblay","prenomClient":"Julie","actif":"1"},)"
                    uR"({"idClient":"302","nomClient":"Morin","prenomClient":"Louis","actif":"1"}])"_s);
        open();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        QWidget *widget = nullptr;
        QRect rect;
        if (control.startsWith(u"record page"_s)) {
            main->openers().openRacePage(u"0"_s);
            QTRY_VERIFY(qobject_cast<RacePage *>(top()));
            RecordAppBar *bar = qobject_cast<RacePage *>(top())->appBar();
            if (control.endsWith(u"back arrow"_s))
                widget = bar->backButton();
            else if (control.endsWith(u"enreg."_s))
                widget = bar->saveTextButton();
            else
                widget = bar->saveIconButton();
            QTRY_VERIFY(widget->isVisible());
            rect = widget->rect();
        } else if (control.startsWith(u"drawer"_s)) {
            main->openDrawer();
            DrawerTileButton *tile = main->drawer()->tile(u"Paramètres"_s);
            QVERIFY(tile);
            if (control.endsWith(u"a row"_s))
                widget = tile;
            else if (control.endsWith(u"button"_s))
                widget = tile->findChild<QToolButton *>();
            else
                widget = main->drawer()->findChild<QPushButton *>(u"supportLine"_s);
            QVERIFY(widget);
            // The panel has slid in.
            QTRY_COMPARE(main->drawer()->findChild<QWidget *>(u"drawerPanel"_s)->x(), 0);
            rect = widget->rect();
        } else {
            main->frame()._onItemTapped(1);
            QTRY_VERIFY(main->sections().loader()->shown(SectionList::Clients).has_value());
            SectionListView *view = main->sectionsArea()->view(SectionList::Clients);
            QTRY_VERIFY(view->isVisible() && view->model()->rowCount() == 2);
            view->setCurrentIndex(view->model()->index(0, 0));
            widget = view->viewport();
            rect = view->rowRect(0);
            // The list holds the focus; its current row shows it.
            QVERIFY(!rect.isEmpty());
        }
        QWidget *focusTaker = control.startsWith(u"section list"_s) ? widget->parentWidget() : widget;

        focusTaker->clearFocus();
        QTRY_VERIFY(!focusTaker->hasFocus());
        const QImage without = shown(widget, rect);
        focusTaker->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focusTaker->hasFocus());
        const QImage with = shown(widget, rect);
        QCOMPARE(with.size(), rect.size());

        int marked = 0;
        double best = 1;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const double ratio = contrast(with.pixel(x, y), without.pixel(x, y));
                best = qMax(best, ratio);
                if (ratio >= 3)
                    ++marked;
            }
        }
        const int around = 2 * (rect.width() + rect.height());
        QVERIFY2(marked >= around, qPrintable(u"%1 pixels at 3:1 or more (best %2:1), %3 needed"_s.arg(marked)
                                                  .arg(best, 0, 'f', 2)
                                                  .arg(around)));
    }
};

BRINDEL_TEST_MAIN(TestFocusMarks)
#include "tst_focusmarks.moc"
