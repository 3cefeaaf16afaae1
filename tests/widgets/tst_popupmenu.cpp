/*
 * Tests the popup menu's grid arithmetic, placement and rendering, plus how it behaves under
 * mouse, keyboard and accessibility input. The pure functions from PopupMenuGeometry (columnCount,
 * rowCount, place, the line rules) are checked against data tables. Other tests build a PopupMenu
 * over the test window, show it at an anchor and record click, dismiss and shown/gone callbacks in
 * order. Each test's init points PopupMenu::setContext at that test's window, so the menus are
 * attached to it.
 */
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/menu_item_widget.h"
#include "widgets/popup_menu.h"
#include "widgets/popup_menu_geometry.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

using namespace PopupMenuGeometry;

class TestPopupMenu : public WindowTestCase
{
    Q_OBJECT

public:
    // The 1280 by 800 window matches the screen size that the placement rows mostly use.
    TestPopupMenu() : WindowTestCase(QSize(1280, 800)) {}

private:
    // Captions run from "item 0" to "item n-1", so a chosen index can be read back from the click
    // log.
    static QList<MenuItem> items(int n)
    {
        QList<MenuItem> list;
        for (int i = 0; i < n; ++i)
            list.append(MenuItem(QStringLiteral("item %1").arg(i)));
        return list;
    }

    // The menu's items as the calendar's block menu has them: a filler third.
    static QList<MenuItem> blockItems()
    {
        return {MenuItem(QStringLiteral("Ouvrir")), MenuItem(QStringLiteral("Annuler")), MenuItem(QString()),
                MenuItem(QStringLiteral("Copier")), MenuItem(QStringLiteral("Couper")),
                MenuItem(QStringLiteral("Coller"))};
    }

    // Returns an empty string when no cell has focus.
    static QString focusedTitle(PopupMenu *menu)
    {
        for (MenuItemWidget *cell : menu->cells()) {
            if (cell->hasFocus())
                return cell->item().menuTitle();
        }
        return QString();
    }

    // The key tests need an active window, or the keys sent to focusWidget would not reach the
    // menu.
    bool activate()
    {
        page->activateWindow();
        return QTest::qWaitForWindowActive(page);
    }

private slots:
    void init()
    {
        // The base init runs first. Then the context is set to the page this test will use.
        WindowTestCase::init();
        PopupMenu::setContext(page);
    }

    void shape_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxColumn");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("12 in 3 columns") << 12 << 3 << 3 << 4;
        // Eight entries with up to four columns fill two full rows.
        QTest::newRow("8 with 4: two rows of four") << 8 << 4 << 4 << 2;
        // Four entries give a two by two square, not one row of four.
        QTest::newRow("4 with 4: two by two") << 4 << 4 << 2 << 2;
        QTest::newRow("5 with 4: three columns") << 5 << 4 << 3 << 2;
        QTest::newRow("6 with 4: three columns") << 6 << 4 << 3 << 2;
        QTest::newRow("3 with 4: one row") << 3 << 4 << 3 << 1;
        QTest::newRow("1 with 4: one cell") << 1 << 4 << 1 << 1;
        QTest::newRow("7 with 4: four columns") << 7 << 4 << 4 << 2;
        // Two entries with three columns asked keep three columns, so one row holds an empty cell.
        QTest::newRow("2 with 3: taken as asked") << 2 << 3 << 3 << 1;
        QTest::newRow("one column: a row each") << 5 << 1 << 1 << 5;
        // An empty menu and a request for zero columns both give a zero by zero grid. With no
        // entries a debug message is expected and ignored.
        QTest::newRow("no entries") << 0 << 4 << 0 << 0;
        QTest::newRow("zero columns asked lays out nothing") << 3 << 0 << 0 << 0;
    }

    void shape()
    {
        QFETCH(int, count);
        QFETCH(int, maxColumn);
        QFETCH(int, columns);
        QFETCH(int, rows);
        if (count == 0)
            QTest::ignoreMessage(QtDebugMsg, "error menu items can not be null");
        if (count == 0)
            QTest::ignoreMessage(QtDebugMsg, "error menu items can not be null");
        const int c = columnCount(count, maxColumn);
        const int r = rowCount(count, c);
        QCOMPARE(c, columns);
        QCOMPARE(r, rows);
    }

    void placement_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("topInset");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("isDown");
        QTest::addColumn<QRectF>("arrow");
        // Cells are 72 by 65, as the size check below states. Three columns by four rows make 216
        // by 260. Centred on the anchor's x of 500, the grid starts at 392. Above the anchor, y is
        // 399.5 minus 260 minus a 10-high arrow, which is 129.5. The 15-wide arrow starts at 500
        // minus 7.5, which is 492.5.
        QTest::newRow("room above: arrow points down")
            << QRectF(499.5, 399.5, 1, 1) << 1280.0 << 0.0 << 3 << 4 << QPointF(392, 129.5)
            << true << QRectF(492.5, 389.5, 15, 10);
        // With too little room above, the menu goes below. The arrow starts at the anchor's bottom
        // (100.5) and the grid 10 lower, at 110.5.
        QTest::newRow("near the top: below, arrow up")
            << QRectF(499.5, 99.5, 1, 1) << 1280.0 << 0.0 << 3 << 4 << QPointF(392, 110.5)
            << false << QRectF(492.5, 100.5, 15, 10);
        // Going above needs 260 plus 10, which is 270. An anchor top of exactly 270 still goes
        // below, so the room above must be strictly greater.
        QTest::newRow("exactly at the limit goes below")
            << QRectF(499.5, 270, 1, 1) << 1280.0 << 0.0 << 3 << 4 << QPointF(392, 281)
            << false << QRectF(492.5, 271, 15, 10);
        // 300 minus the 40 inset leaves 260, under the 270 needed, so the menu goes below.
        QTest::newRow("top inset counts")
            << QRectF(499.5, 300, 1, 1) << 1280.0 << 40.0 << 3 << 4 << QPointF(392, 311)
            << false << QRectF(492.5, 301, 15, 10);
        // The grid's right edge is held at 1270, so x is 1270 minus 216, which is 1054. The arrow
        // still centres on the anchor, at 1263.
        QTest::newRow("near the right edge ends 10 from it")
            << QRectF(1270, 400, 1, 1) << 1280.0 << 0.0 << 3 << 4 << QPointF(1054, 130)
            << true << QRectF(1263, 390, 15, 10);
        QTest::newRow("near the left edge starts 10 from it")
            << QRectF(20, 400, 1, 1) << 1280.0 << 0.0 << 3 << 4 << QPointF(10, 130) << true
            << QRectF(13, 390, 15, 10);
        // A 288-wide grid on a 200-wide screen cannot fit, and its left edge stays at 10.
        QTest::newRow("wider than the screen stays at 10")
            << QRectF(100, 400, 1, 1) << 200.0 << 0.0 << 4 << 1 << QPointF(10, 325) << true
            << QRectF(93, 390, 15, 10);
        // For an anchor 100 wide, the centre 350 minus half of 144 gives 278, and the arrow sits
        // at 342.5.
        QTest::newRow("larger anchor centres on it")
            << QRectF(300, 500, 100, 40) << 1280.0 << 0.0 << 2 << 1 << QPointF(278, 425) << true
            << QRectF(342.5, 490, 15, 10);
    }

    void placement()
    {
        QFETCH(QRectF, anchor);
        QFETCH(double, screenWidth);
        QFETCH(double, topInset);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QPointF, offset);
        QFETCH(bool, isDown);
        QFETCH(QRectF, arrow);
        const Placement p = place(anchor, QSizeF(screenWidth, 800), topInset, columns, rows);
        QCOMPARE(p.offset, offset);
        QCOMPARE(p.isDown, isDown);
        QCOMPARE(p.arrow, arrow);
        QCOMPARE(p.size, QSizeF(72.0 * columns, 65.0 * rows));
    }

    // The first argument is the row or cell index and the second the count. A line is drawn on
    // every row or cell except the last.
    void lines()
    {
        // Five entries in three columns: two rows, the second holding two cells.
        QCOMPARE(rowHasBottomLine(0, 2), true);
        QCOMPARE(rowHasBottomLine(1, 2), false);
        QCOMPARE(rowHasBottomLine(0, 1), false);
        QCOMPARE(cellHasRightLine(0, 3), true);
        QCOMPARE(cellHasRightLine(1, 3), true);
        QCOMPARE(cellHasRightLine(2, 3), false);
    }

    void shownMenuLaysOutItsCells()
    {
        auto *menu = new PopupMenu(QColor(0x30, 0x30, 0x30), items(5), 4);
        // Five entries with up to four columns give three columns by two rows, as in the shape
        // table.
        menu->show(QRectF(499.5, 399.5, 1, 1));
        QVERIFY(menu->isShowing());
        QCOMPARE(menu->columnCount(), 3);
        QCOMPARE(menu->rowCount(), 2);
        const auto cells = menu->cells();
        QCOMPARE(cells.size(), 5);
        // The short last row's second cell keeps its right line; no bottom
        // line on the last row.
        const QList<bool> right{true, true, false, true, true};
        // Row 0 (cells 0 to 2) has bottom lines; row 1 (cells 3 and 4) has none.
        const QList<bool> bottom{true, true, true, false, false};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(cells.at(i)->item().menuTitle(), QStringLiteral("item %1").arg(i));
            QCOMPARE(cells.at(i)->hasRightLine(), right.at(i));
            QCOMPARE(cells.at(i)->hasBottomLine(), bottom.at(i));
            QCOMPARE(cells.at(i)->size(), QSize(72, 65));
        }
        // Grid at (392, 259.5), drawn on whole pixels.
        QCOMPARE(cells.at(4)->mapTo(page, QPoint()), QPoint(392 + 72, 260 + 65));
    }

    void tapOnCellClicksThenDismisses()
    {
        QStringList log;
        auto *menu = new PopupMenu(
            Qt::darkGray, items(4), 4,
            [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); },
            [&] { log << "dismiss"; }, [&](bool shown) { log << (shown ? "shown" : "gone"); });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        QTest::mouseClick(menu->cells().at(2), Qt::LeftButton);
        // The item's callback runs before dismiss, and shown and gone bracket both.
        QCOMPARE(log, (QStringList{"shown", "click item 2", "dismiss", "gone"}));
        QVERIFY(!menu->isVisible());
        // A second dismiss on the closed menu adds no entries to the log.
        menu->dismiss();
        QCOMPARE(log.size(), 4);
    }

    void tapOutsideOnlyDismisses()
    {
        QStringList log;
        auto *menu = new PopupMenu(
            Qt::darkGray, items(4), 4,
            [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); },
            [&] { log << "dismiss"; });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        // The point (5, 5) is on the menu but away from the grid centred on the anchor, so it
        // counts as outside every cell.
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log, QStringList{"dismiss"});
    }

    void dragOnCellDismisses()
    {
        int clicks = 0, dismissals = 0;
        auto *menu = new PopupMenu(
            Qt::darkGray, items(4), 4, [&](const MenuItemProvider &) { ++clicks; },
            [&] { ++dismissals; });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        MenuItemWidget *cell = menu->cells().at(0);
        QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(10, 10));
        // Pressing highlights the cell before any release.
        QCOMPARE(cell->currentColor(), menu->highlightColor);
        // The move drags 30 pixels with the left button still down, which must dismiss without a
        // click.
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), cell->mapToGlobal(QPointF(40, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &move);
        QCOMPARE(dismissals, 1);
        QCOMPARE(clicks, 0);
    }

    void keysMoveAndChoose_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        // Five items in three columns: 0 1 2 over 3 4.
        QTest::newRow("Return on the first item") << 5 << QList<int>{Qt::Key_Return} << "item 0";
        QTest::newRow("Space chooses too") << 5 << QList<int>{Qt::Key_Space} << "item 0";
        QTest::newRow("right twice") << 5 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << "item 2";
        QTest::newRow("down a row") << 5 << QList<int>{Qt::Key_Down, Qt::Key_Enter} << "item 3";
        QTest::newRow("down from over a short last row ends on its last item")
            << 5 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << "item 4";
        QTest::newRow("up from the top goes to the column's bottom")
            << 5 << QList<int>{Qt::Key_Up, Qt::Key_Return} << "item 3";
        QTest::newRow("left from the first goes to the last") << 5 << QList<int>{Qt::Key_Left, Qt::Key_Return}
                                                              << "item 4";
        QTest::newRow("end, then home") << 5 << QList<int>{Qt::Key_End, Qt::Key_Home, Qt::Key_Return} << "item 0";
        // With three columns, Right reaches item 1, and three Downs pass 4 and 7 to reach 10.
        QTest::newRow("twelve in three columns, down three rows")
            << 12 << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
            << "item 10";
        QTest::newRow("Tab moves on as well") << 5 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "item 1";
    }

    void keysMoveAndChoose()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        QVERIFY(activate());
        QStringList log;
        auto *menu = new PopupMenu(
            Qt::darkGray, items(count), count == 12 ? 3 : 4,
            [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); }, [&] { log << "dismiss"; });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        // Showing the menu puts focus on its first cell.
        QCOMPARE(focusedTitle(menu), QStringLiteral("item 0"));
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Every row ends in exactly one choice followed by a dismiss.
        QCOMPARE(log, (QStringList{"click " + chosen, "dismiss"}));
        QVERIFY(!menu->isVisible());
    }

    void fillersAreSkippedAndEscapeCloses()
    {
        QVERIFY(activate());
        QStringList log;
        auto *menu = new PopupMenu(
            Qt::darkGray, blockItems(), 3,
            [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); }, [&] { log << "dismiss"; });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        // Right twice passes Annuler, skips the third item with its empty caption, and lands on
        // Copier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(focusedTitle(menu), QStringLiteral("Copier"));
        // Up from Copier goes to Ouvrir above it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(focusedTitle(menu), QStringLiteral("Ouvrir"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape dismisses without choosing.
        QCOMPARE(log, QStringList{"dismiss"});
        QVERIFY(!menu->isVisible());
    }

    // On the bus each item is a menu item named by its caption, whose press
    // chooses it; a filler offers nothing.
    void itemsOnTheAccessibilityBus()
    {
        QStringList log;
        QList<MenuItem> list = blockItems();
        // Prepending shifts the filler to index 3 and Copier to index 4. The accessible name turns
        // the line break and its run of spaces into one space.
        list.prepend(MenuItem(QStringLiteral("Nouveau\n    RDV")));
        auto *menu = new PopupMenu(
            Qt::darkGray, list, 4, [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); },
            [&] { log << "dismiss"; });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(menu->cells().at(0));
        QVERIFY(first);
        QCOMPARE(first->role(), QAccessible::MenuItem);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Nouveau RDV"));
        QVERIFY(first->state().focusable);
        QAccessibleInterface *filler = QAccessible::queryAccessibleInterface(menu->cells().at(3));
        QCOMPARE(filler->role(), QAccessible::Separator);
        QVERIFY(filler->actionInterface()->actionNames().isEmpty());
        // A filler also takes no keyboard focus, so key moves cannot stop on it.
        QCOMPARE(menu->cells().at(3)->focusPolicy(), Qt::NoFocus);

        QAccessibleInterface *copier = QAccessible::queryAccessibleInterface(menu->cells().at(4));
        QCOMPARE(copier->text(QAccessible::Name), QStringLiteral("Copier"));
        QVERIFY(copier->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing through the accessibility interface behaves like a tap: the click, then
        // dismiss.
        copier->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(log, (QStringList{"click Copier", "dismiss"}));
    }

    // The page that opened the menu goes (its callbacks with it): the menu
    // leaves the window without a word.
    void goesSilentlyWithItsPage()
    {
        auto *caller = new QWidget(page);
        caller->resize(page->size());
        caller->show();
        // The context is the caller widget, yet the check below expects the menu to be parented to
        // the window itself.
        PopupMenu::setContext(caller);
        QStringList log;
        QPointer<PopupMenu> menu = new PopupMenu(
            Qt::darkGray, items(4), 4,
            [&](const MenuItemProvider &item) { log << "click " + item.menuTitle(); },
            [&] { log << "dismiss"; }, [&](bool shown) { log << (shown ? "shown" : "gone"); });
        menu->show(QRectF(499.5, 399.5, 1, 1));
        QCOMPARE(menu->parentWidget(), page);
        // Deleting the caller hides the menu at once. The menu is then destroyed later, so QTRY
        // waits for the QPointer to become null.
        delete caller;
        QVERIFY(!menu->isVisible());
        QTRY_VERIFY(menu.isNull());
        // No dismiss or gone is logged, because those callbacks belong to the page that is gone.
        QCOMPARE(log, QStringList{"shown"});
    }
};

BRINDEL_TEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
