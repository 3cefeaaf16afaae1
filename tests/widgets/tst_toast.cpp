/*
 * Checks toasts and simple alerts: what accessibility reports for them, where a toast sits, how
 * long it stays, that it lets presses through, and that a new toast replaces the one showing.
 * Toasts are shown through textToast and textToastBottom and found through ToastView::current()
 * and ToastView::isVisible(). The alert test finds the dialog among the page's open layers.
 * toastsOnScreen counts only the visible toast widgets under the page, so a replaced toast that
 * still exists hidden is not counted.
 */
#include "support/heardevents.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

class TestToast : public WindowTestCase
{
    Q_OBJECT
private:
    int toastsOnScreen() const
    {
        int n = 0;
        const auto all = page->findChildren<ToastWidget *>();
        for (ToastWidget *t : all)
            n += t->isVisible() ? 1 : 0;
        return n;
    }

private slots:
    void toastsAndAlertsAreAnnounced_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<int>("role");
        // Expects the name and description joined by |. A toast has no description, so the text
        // ends in |.
        QTest::newRow("bottom toast") << "toast" << "Erreur de sauvegarde|" << int(QAccessible::Notification);
        QTest::newRow("alert with a title") << "titled" << "Accès refusé|Vous n'avez pas l'autorisation sur cette section"
                                            << int(QAccessible::AlertMessage);
        // With no title, the alert's message is heard as its name and the description is empty.
        QTest::newRow("alert without a title") << "alert" << "ÉCHEC D'AUTHENTIFICATION|"
                                               << int(QAccessible::AlertMessage);
    }

    // What a screen reader hears of them: the toast's text as its name, an
    // alert's title and message, read as a notification or an alert shows
    // (the AT-SPI bridge passes the showing of such a role on, and no alert
    // event).
    void toastsAndAlertsAreAnnounced()
    {
        QFETCH(QString, what);
        QFETCH(QString, heard);
        QFETCH(int, role);
        // Cleared first, so only events from this showing are searched.
        HeardEvents::clear();
        QWidget *shown = nullptr;
        if (what == QLatin1String("toast")) {
            textToastBottom(page, QStringLiteral("Erreur de sauvegarde"));
            shown = ToastView::current();
        } else {
            if (what == QLatin1String("titled"))
                showSimpleAlert(page, QStringLiteral("Accès refusé"),
                                QStringLiteral("Vous n'avez pas l'autorisation sur cette section"),
                                QStringLiteral("fermer"));
            else
                showSimpleAlert(page, QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"), QStringLiteral("Fermer"));
            // Takes the first AlertDialog layer open on the page, or null if there is none.
            shown = openLayers<AlertDialog>(page).value(0);
        }
        QVERIFY(shown);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(iface->text(QAccessible::Name) + u'|' + iface->text(QAccessible::Description), heard);
        QCOMPARE(int(iface->role()), role);
        bool shows = false;
        for (const HeardEvent &event : HeardEvents::of(QAccessible::ObjectShow))
            shows = shows || (event.object == shown && event.role == role && event.name == heard.section(u'|', 0, 0));
        QVERIFY(shows);
    }

    void textToastIsCentredAndGoesAfterAboutASecond()
    {
        QElapsedTimer clock;
        clock.start();
        textToast(page, QStringLiteral("sauvegardé"));
        ToastWidget *toast = ToastView::current();
        QVERIFY(toast);
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->message(), QStringLiteral("sauvegardé"));
        QCOMPARE(toast->position(), int(ToastCenter));
        const QPointF centre = toast->boxRect().toRectF().center();
        // Must be within a pixel of the page centre on each axis, which allows for halving an odd
        // size.
        QVERIFY(qAbs(centre.y() - page->height() / 2.0) <= 1);
        QVERIFY(qAbs(centre.x() - page->width() / 2.0) <= 1);
        // The long timeout only allows for slow machines; the lower bound is checked next.
        QTRY_VERIFY_WITH_TIMEOUT(!ToastView::isVisible(), 10000);
        // Never gone before its second (timers may run late under load, not early).
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(toastsOnScreen(), 0);
    }

    void textToastBottomSitsFiftyAboveTheBottom()
    {
        textToastBottom(page, QStringLiteral("Connexion"));
        ToastWidget *toast = ToastView::current();
        QVERIFY(toast);
        QCOMPARE(toast->position(), int(ToastBottom));
        // QRect::bottom() is one less than top plus height, so adding 1 gives the box's lower
        // edge. That edge must be 50 above the page's bottom; for example, a 600-high page puts it
        // at 550.
        QCOMPARE(toast->boxRect().bottom() + 1, page->height() - 50);
    }

    void toastLetsPressesThrough()
    {
        textToast(page, QStringLiteral("x"));
        // Presses fall through to the widgets under the toast.
        QVERIFY(ToastView::current()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void newToastReplacesTheOneShowing()
    {
        textToast(page, QStringLiteral("premier"));
        textToast(page, QStringLiteral("second"));
        QCOMPARE(toastsOnScreen(), 1);
        QCOMPARE(ToastView::current()->message(), QStringLiteral("second"));
    }

    void laterLongToastKeepsItsFullTime()
    {
        textToast(page, QStringLiteral("court"));
        // Half of the short toast's time has run when the long one replaces it.
        QTest::qWait(500);
        QElapsedTimer clock;
        clock.start();
        textToastBottom(page, QStringLiteral("long"));
        QCOMPARE(toastsOnScreen(), 1);
        // Past the end of the first toast's second: the short toast's timer
        // must not take the long one down.
        QTest::qWait(1500);
        QVERIFY(ToastView::isVisible());
        QCOMPARE(ToastView::current()->message(), QStringLiteral("long"));
        QTRY_VERIFY_WITH_TIMEOUT(!ToastView::isVisible(), 15000);
        // The bottom toast's time runs from its own showing, at least 4750 ms.
        QVERIFY(clock.elapsed() >= 4750);
    }

    void longWrappingMessageStaysInsideTheWindow()
    {
        // 400 letters become a hundred "aaa " words, so the text has spaces to wrap at.
        textToast(page, QString(400, QChar('a')).replace(QStringLiteral("aaaa"), QStringLiteral("aaa ")));
        const QRect box = ToastView::current()->boxRect();
        QVERIFY(box.left() >= 0);
        QVERIFY(box.right() < page->width());
        // A height over 40 means the text took more than one line.
        QVERIFY(box.height() > 40);
    }
};

BRINDEL_TEST_MAIN(TestToast)
#include "tst_toast.moc"
