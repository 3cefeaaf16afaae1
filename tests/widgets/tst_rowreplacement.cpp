/*
 * Checks RowReplacement while a list rebuilds its rows. Each rebuild gives the old rows to a
 * RowReplacement, builds fresh rows at the top of the list layout, then calls finish with the new
 * rows and the button outside the list. The tests expect the focus to move to the control of the
 * same name in the same row, or to the outside button when no such control is left. They also
 * expect the old rows to hide at once and be deleted later. When a rebuild starts from a click on
 * an old row's button, that button must stay alive until its click is over.
 */
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/rowreplacement.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

// Rows rebuilt under the focus, and from within one of their own clicks.
class TestRowReplacement : public WindowTestCase
{
    Q_OBJECT

    QVBoxLayout *list = nullptr;
    // The button below the list, passed to finish on every rebuild. It takes the focus when no
    // matching control is left.
    QPushButton *outside = nullptr;
    // The rows now in the list, from the top down. Each rebuild replaces this whole list.
    QList<QWidget *> rows;

    // A row's controls by name ("disc", "more"), each its own button.
    QWidget *rowOf(const QStringList &controls)
    {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        for (const QString &name : controls) {
            // A "more" control is a tool button and any other name is a push button labelled with
            // that name. The object name is what control() looks up.
            QAbstractButton *button = name == u"more"_s ? static_cast<QAbstractButton *>(new QToolButton)
                                                         : new QPushButton(name);
            button->setObjectName(name);
            // Every control gets the same StrongFocus policy, tool buttons included, so setFocus
            // can land on any of them.
            button->setFocusPolicy(Qt::StrongFocus);
            line->addWidget(button);
        }
        line->addStretch(1);
        return row;
    }

    // The rows as a list's redraw builds them again, at the list's top.
    void rebuild(const QList<QStringList> &shape)
    {
        // Takes the old rows before the list is cleared below.
        RowReplacement replaced(rows);
        rows.clear();
        for (const QStringList &controls : shape) {
            QWidget *row = rowOf(controls);
            // Inserting at index rows.size() fills the layout from the top in order, above the
            // stretch added in init. Two rows therefore make the layout count 3.
            list->insertWidget(int(rows.size()), row);
            rows << row;
        }
        // Called only once every new row is in the layout.
        replaced.finish(rows, outside);
    }

    QWidget *control(int row, const QString &name) const
    {
        // Returns null for a row index out of range, since QList::value gives a null pointer
        // there, or for a row with no child of that name.
        return rows.value(row) ? rows.value(row)->findChild<QWidget *>(name) : nullptr;
    }

    // Turns each comma string into the names of its controls. For example, {"disc,more", ""} gives
    // two rows, the second with no controls.
    static QList<QStringList> shapeOf(const QStringList &rows)
    {
        QList<QStringList> shape;
        for (const QString &row : rows)
            shape << (row.isEmpty() ? QStringList() : row.split(u','));
        return shape;
    }

private slots:
    void init()
    {
        WindowTestCase::init();
        // The page holds the list above the outside button. The list starts with only its stretch,
        // which keeps the rows at the top.
        auto *column = new QVBoxLayout(page);
        outside = new QPushButton(u"fermer"_s);
        list = new QVBoxLayout;
        list->addStretch(1);
        column->addLayout(list, 1);
        column->addWidget(outside);
        rows.clear();
        // The focus checks below need an active window.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
    }

    void cleanup() { WindowTestCase::cleanup(); }

    void theFocusGoesToTheSameControl_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("focusRow");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("after");
        // "row:name" of the control expected, else "fermer".
        QTest::addColumn<QString>("expected");
        // Every case starts from three rows that each have both controls.
        const QStringList three{u"disc,more"_s, u"disc,more"_s, u"disc,more"_s};
        QTest::newRow("the same control of the same row") << three << 1 << u"more"_s << three << u"1:more"_s;
        QTest::newRow("found by its name") << three << 1 << u"more"_s
                                           << QStringList{u"disc,more"_s, u"more"_s, u"disc,more"_s} << u"1:more"_s;
        // Row 2 becomes empty, so "more" has no match there and the focus goes to fermer.
        QTest::newRow("a row without that control") << three << 2 << u"more"_s
                                                    << QStringList{u"disc,more"_s, u"disc,more"_s, QString()}
                                                    << u"fermer"_s;
        // Row 2 is gone altogether, so its "disc" has nowhere to go.
        QTest::newRow("fewer rows") << three << 2 << u"disc"_s << QStringList{u"disc,more"_s, u"disc,more"_s}
                                    << u"fermer"_s;
        // A focusRow of -1 starts the focus on the outside button, where it must stay.
        QTest::newRow("the focus outside the rows stays") << three << -1 << QString() << QStringList{u"disc"_s}
                                                          << u"fermer"_s;
    }

    void theFocusGoesToTheSameControl()
    {
        QFETCH(QStringList, before);
        QFETCH(int, focusRow);
        QFETCH(QString, focused);
        QFETCH(QStringList, after);
        QFETCH(QString, expected);
        rebuild(shapeOf(before));
        // Waits until the rows are shown, since a hidden control cannot take the focus.
        QTRY_VERIFY(rows.last()->isVisible());
        QWidget *start = focusRow < 0 ? static_cast<QWidget *>(outside) : control(focusRow, focused);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        // Each QPointer turns null once its row is deleted, which lets the test see when deletion
        // happens.
        QList<QPointer<QWidget>> old;
        for (QWidget *row : std::as_const(rows))
            old << row;

        rebuild(shapeOf(after));
        QWidget *want = outside;
        if (expected != u"fermer"_s)
            want = control(expected.section(u':', 0, 0).toInt(), expected.section(u':', 1));
        QVERIFY(want);
        QCOMPARE(QApplication::focusWidget(), want);
        // Gone from the screen at once, deleted once the event is over.
        for (const QPointer<QWidget> &row : std::as_const(old))
            QVERIFY(row && !row->isVisible());
        // Deletion waits for the event loop, so QTRY lets it run until each pointer clears.
        for (const QPointer<QWidget> &row : std::as_const(old))
            QTRY_VERIFY(!row);
        QTRY_VERIFY(rows.last()->isVisible());
        // The focus must still be in place after the old rows are deleted.
        QCOMPARE(QApplication::focusWidget(), want);
    }

    // The click of a row's own button rebuilds the rows, as a menu's choice
    // does: the button outlives its click, the new rows show in its place
    // and the new row's button has the focus.
    void aRowRebuiltFromItsOwnClick()
    {
        // Starts from two rows that each have both controls.
        rebuild(shapeOf({u"disc,more"_s, u"disc,more"_s}));
        QTRY_VERIFY(rows.last()->isVisible());
        auto *disc = qobject_cast<QPushButton *>(control(1, u"disc"_s));
        const QPointer<QWidget> oldRow = rows.at(1);
        int clicks = 0;
        // The handler rebuilds every row from inside the clicked signal of an old row's button, as
        // a menu choice would.
        connect(disc, &QPushButton::clicked, this, [&] {
            ++clicks;
            rebuild(shapeOf({u"disc,more"_s, u"disc,more"_s}));
        });
        disc->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(disc->hasFocus());
        clickWithMouse(disc);
        // Exactly one click handled means exactly one rebuild.
        QCOMPARE(clicks, 1);
        // The old row still exists right after the click, so its button outlived its own signal.
        QVERIFY(oldRow);
        QCOMPARE(QApplication::focusWidget(), control(1, u"disc"_s));
        QTRY_VERIFY(!oldRow);
        QTRY_VERIFY(rows.at(1)->isVisible());
        // Counts two rows plus the stretch.
        QCOMPARE(list->count(), 3);
        QCOMPARE(QApplication::focusWidget(), control(1, u"disc"_s));
    }
};

QTEST_MAIN(TestRowReplacement)
#include "tst_rowreplacement.moc"
