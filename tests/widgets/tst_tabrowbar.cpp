/*
 * Checks how TabRowBar appears to accessibility. The bar must be a page tab list whose tabs are
 * page tabs, each named after its text and selectable, with only the current tab selected. Each
 * data row presses a different tab and expects it to become current.
 */
#include "support/testenv.h"
#include "support/windowtestcase.h"

#include "widgets/tabrowbar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>

// The tabs of the editor and the client page as a screen reader finds them.
class TestTabRowBar : public WindowTestCase
{
    Q_OBJECT

private slots:
    void tabsArePageTabsWithTheCurrentSelected_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("Infos") << 0;
        QTest::newRow("Animaux") << 1;
        QTest::newRow("RDV") << 2;
    }

    void tabsArePageTabsWithTheCurrentSelected()
    {
        QFETCH(int, current);
        auto *bar = new TabRowBar({QStringLiteral("Infos"), QStringLiteral("Animaux"), QStringLiteral("RDV")});
        (new QVBoxLayout(page))->addWidget(bar);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(row->role(), QAccessible::PageTabList);
        // Chosen by a screen reader's press, as by a tap.
        QAccessibleInterface *chosen = QAccessible::queryAccessibleInterface(bar->tab(current));
        // The press goes through the accessible press action, as a screen reader sends it, not
        // through a mouse event.
        chosen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar->currentIndex(), current);
        for (int i = 0; i < bar->count(); ++i) {
            QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(bar->tab(i));
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), bar->tabText(i));
            QVERIFY(tab->state().selectable);
            // Must match exactly: true on the pressed tab and false on the other two.
            QCOMPARE(bool(tab->state().selected), i == current);
        }
    }
};

BRINDEL_TEST_MAIN(TestTabRowBar)
#include "tst_tabrowbar.moc"
