/*
 * Checks where keyboard focus goes as layers open and close, and what keys count as a button
 * press. Most rows start from showForm, which builds a field followed by a button in an active
 * window and puts focus on the field. The tests then open a date picker or alert, a busy veil, or
 * a hand-made layer, and check that focus moves into it and comes back to the right control. Other
 * tests call firstField and cycleFocusWithin directly on small widget trees.
 */
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/keyboardfocus.h"
#include "widgets/swatchbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// Where the keyboard's focus goes as layers open and close, and what Return
// does on a button.
class TestKeyboardFocus : public WindowTestCase
{
    Q_OBJECT

    QLineEdit *field = nullptr;
    // Both are set by showForm. after is the Tab stop past field, used to show that the Tab order
    // still works once an overlay has closed.
    QPushButton *after = nullptr;

    // As the application's window does.
    void showForm()
    {
        // Installed before anything else. returnPressesTheFocusedButton builds its button after
        // calling showForm and relies on it for its Return and Enter rows.
        installReturnPressesButtons();
        auto *column = new QVBoxLayout(page);
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("anniversaire"));
        after = new QPushButton(QStringLiteral("Suivant"));
        column->addWidget(field);
        column->addWidget(after);
        // Waits until the layout has shown its widgets, so the window can be activated with them
        // in place.
        QTRY_VERIFY(after->isVisible());
        page->activateWindow();
        // Focus only becomes the application's focusWidget in an active window, so without this
        // wait the comparison below could fail.
        QVERIFY(QTest::qWaitForWindowActive(page));
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    }

private slots:
    void overlaysGiveTheFocusBack_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<int>("closingKey");
        // Escape should close either overlay without choosing anything.
        QTest::newRow("date picker, Escape") << "date" << int(Qt::Key_Escape);
        QTest::newRow("alert, Escape") << "alert" << int(Qt::Key_Escape);
        // This row also checks that the alert's button can be reached and pressed from the
        // keyboard.
        QTest::newRow("alert, Return on its button") << "alert" << int(Qt::Key_Return);
    }

    void overlaysGiveTheFocusBack()
    {
        QFETCH(QString, overlay);
        QFETCH(int, closingKey);
        showForm();
        if (overlay == QLatin1String("date"))
            DatePickerDialog::ask(field, QStringLiteral("anniversaire"), QDate(2024, 3, 15), QDate(1990, 1, 1),
                                  QDate(2030, 12, 31), [](const QDate &) {});
        else
            showSimpleAlert(field, QString(), QStringLiteral("Erreur de sauvegarde"), QStringLiteral("OK"));
        // value(0) gives null when no overlay is open, so the next check fails instead of
        // crashing.
        ModalOverlay *layer = openLayers<ModalOverlay>(page).value(0);
        QVERIFY(layer);
        // Focus may land on a control inside the overlay or on the overlay itself.
        QVERIFY(layer->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == layer);
        if (closingKey == Qt::Key_Return) {
            // Tab reaches the alert's one button; Return presses it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *ok = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(closingKey));
        // The key must have closed the overlay before focus can return.
        QVERIFY(openLayers<ModalOverlay>(page).isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        // Tab from the restored field must still reach the next control, so focus was not only put
        // back but left in the normal order.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    }

    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("push button, Return") << "push" << int(Qt::Key_Return) << 0 << 1;
        // Keypad Enter arrives as Key_Enter with KeypadModifier, unlike the main Return key.
        QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("tool button, Return") << "tool" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("colour swatch, Return") << "swatch" << int(Qt::Key_Return) << 0 << 1;
        // Space was already a press on buttons; the row checks that it still is.
        QTest::newRow("Space as before") << "tool" << int(Qt::Key_Space) << 0 << 1;
        // With Ctrl held, Return must not click, so presses is 0.
        QTest::newRow("Ctrl+Return is not a press") << "push" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    }

    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        showForm();
        QAbstractButton *button = nullptr;
        if (kind == QLatin1String("push"))
            button = new QPushButton(QStringLiteral("OK"), page);
        else if (kind == QLatin1String("tool"))
            button = new QToolButton(page);
        else
            button = new SwatchButton(30, page);
        // Set on each of the three kinds, so that each one takes focus the same way before the key
        // is sent.
        button->setFocusPolicy(Qt::StrongFocus);
        // The page is already visible, so a child added now must be shown explicitly.
        button->show();
        int clicks = 0;
        // clicks lives on this stack frame and is only read before the function returns.
        connect(button, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks, presses);
    }

    // Builds its own layout without showForm. The button comes first and a hidden field second, so
    // the visible third widget can only win by being the first visible field.
    void firstFieldIsWhereTypingGoes()
    {
        auto *column = new QVBoxLayout(page);
        auto *button = new QPushButton(QStringLiteral("Retour"));
        auto *hidden = new QLineEdit;
        auto *shown = new QLineEdit;
        column->addWidget(button);
        column->addWidget(hidden);
        column->addWidget(shown);
        hidden->hide();
        QTRY_VERIFY(shown->isVisible());
        QCOMPARE(firstField(page), static_cast<QWidget *>(shown));
        shown->hide();
        // No field: the first Tab stop.
        QCOMPARE(firstField(page), static_cast<QWidget *>(button));
    }

    // A load's veil holds the keyboard, then gives it back to the control
    // that had it. The page itself, which may have had it for want of a
    // control, has no name to read: its first field takes it instead.
    void aVeilGivesTheFocusBackToAControl_data()
    {
        QTest::addColumn<QString>("had");
        QTest::addColumn<QString>("gets");
        QTest::newRow("a field") << "nom" << "nom";
        QTest::newRow("the page") << "page" << "prénom";
    }

    void aVeilGivesTheFocusBackToAControl()
    {
        QFETCH(QString, had);
        QFETCH(QString, gets);
        auto *column = new QVBoxLayout(page);
        auto *inner = new QWidget;
        markAsPage(inner);
        column->addWidget(inner);
        auto *form = new QVBoxLayout(inner);
        form->addWidget(new QPushButton(QStringLiteral("Retour")));
        // prénom comes before nom, so a page that falls back to its first field ends on prénom.
        // That differs from the field that had focus in the other row.
        for (const QString &name : {QStringLiteral("prénom"), QStringLiteral("nom")}) {
            auto *field = new QLineEdit;
            field->setObjectName(name);
            form->addWidget(field);
        }
        QTRY_VERIFY(inner->isVisible());
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        // The "page" row gives focus to the marked inner widget itself, not to one of its fields.
        QWidget *before = had == u"page" ? inner : inner->findChild<QLineEdit *>(had);
        before->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), before);
        auto *veil = new BusyOverlay(inner);
        veil->setBusy(true);
        // Becoming busy moves focus onto the veil.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(veil));
        // While it holds the keys, a reader hears what it is.
        QCOMPARE(QAccessible::queryAccessibleInterface(veil)->text(QAccessible::Name),
                 QStringLiteral("Chargement en cours"));
        // Clearing busy hands focus back. Row "a field": nom gets it again. Row "the page":
        // prénom, because the Retour button is not a field.
        veil->setBusy(false);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), gets);
    }

    void tabCyclesWithinALayer()
    {
        showForm();
        auto *layer = new QWidget(page);
        auto *column = new QVBoxLayout(layer);
        auto *one = new QPushButton(QStringLiteral("un"));
        auto *two = new QPushButton(QStringLiteral("deux"));
        column->addWidget(one);
        column->addWidget(two);
        layer->show();
        one->setFocus(Qt::TabFocusReason);
        // Moving forward from two wraps back to one, and moving backward from one wraps to two.
        // cycleFocusWithin reports true on each move.
        QVERIFY(cycleFocusWithin(layer, true));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(two));
        QVERIFY(cycleFocusWithin(layer, true));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(one));
        QVERIFY(cycleFocusWithin(layer, false));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(two));
    }
};

BRINDEL_TEST_MAIN(TestKeyboardFocus)
#include "tst_keyboardfocus.moc"
