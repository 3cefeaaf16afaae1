/*
 * Tests the program's dialogs and menus: the alert, confirm, double-action and password dialogs,
 * the choice menus, the date and time pickers, the picker's day rules and the colour menu. Each
 * slot opens one of these on the test window `page` through its public function, then drives it
 * with simulated clicks, keys, wheel notches and accessibility actions. It checks the labels, the
 * focus, the geometry and which callbacks ran. The private helpers find the dialog layer on
 * `page`, place an opening control, measure where widgets are drawn in `page` coordinates and
 * deliver wheel events the way the window system does. Each `_data` slot feeds the slot of the
 * same name through QFETCH.
 */
#include "support/heardevents.h"
#include "support/largesalonservices.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/datetimepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/pickerrules.h"
#include "widgets/keyboardfocus.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimeEdit>
#include <QWheelEvent>
#include <QtTest>
#include <qtestspontaneevent.h>

// Each private slot is one test case run against the `page` window that WindowTestCase provides. A
// slot with a `_data` companion runs once per row of that table.
class TestDialogs : public WindowTestCase
{
    Q_OBJECT
private:
    // An empty result means every alert dialog's layer has left the window. Many tests check this
    // right after a click, before any later deletion of the widget itself.
    QList<AlertDialog *> openDialogs() { return openLayers<AlertDialog>(page); }
    AlertDialog *onlyDialog()
    {
        const auto dialogs = openDialogs();
        // Returns null for zero dialogs and also for two or more, so a test that stacks a second
        // dialog fails at its QVERIFY instead of acting on an arbitrary one.
        return dialogs.size() == 1 ? dialogs.first() : nullptr;
    }

    // The window at that size, with a "Soins" button near its top left to
    // open menus under.
    QPushButton *soinsButtonAt(QSize size)
    {
        // The window is resized before the button is added, so the menu's placement and scrolling
        // are computed for the requested size.
        page->resize(size);
        auto *button = new QPushButton(QStringLiteral("Soins"), page);
        // The button sits near the top left, leaving most of the window's height below it, so a
        // long menu must scroll rather than fit.
        button->move(40, 40);
        button->show();
        return button;
    }

    // Where the window shows the menu's entries: its scrolled area's
    // viewport, else the whole card.
    QRect listShown(ChoiceMenu *menu) const
    {
        QWidget *shown = menu->content();
        // Short menus may have no scroll area, and then the card itself is what shows the entries.
        if (auto *area = menu->findChild<QScrollArea *>())
            shown = area->viewport();
        // The rectangle is mapped to `page` coordinates so it can be compared directly with
        // drawnAt() and with the points the tests send to the window handle.
        return QRect(shown->mapTo(page, QPoint()), shown->size());
    }

    // Both sides of every contains() check in these tests use this frame, `page` coordinates, so
    // nesting inside scroll areas does not skew the comparison.
    QRect drawnAt(QWidget *widget) const { return QRect(widget->mapTo(page, QPoint()), widget->size()); }

    // The entry drawn at that point of the window, -1 when none.
    static int entryDrawnAt(ChoiceMenu *menu, QWidget *window, QPoint at)
    {
        const QList<QPushButton *> entries = menu->entries();
        // The hit may be a label or other child inside an entry button, so the walk goes up
        // through the parents until it meets an entry. The index is in the order of entries(),
        // which follows the labels given to open().
        for (QWidget *hit = window->childAt(at); hit; hit = hit->parentWidget()) {
            if (const auto found = entries.indexOf(hit); found >= 0)
                return int(found);
        }
        return -1;
    }

    // One notch down over that point of the window, delivered as the window
    // system's are: passed up from what is drawn there until one takes it.
    static void wheelDown(QWidget *window, QPoint at)
    {
        // The point must lie on something drawn in the window, because childAt() returns null
        // otherwise and the next line would dereference it.
        QWidget *under = window->childAt(at);
        // The position is relative to the widget under the point, and the global position comes
        // from the window. An angle delta of -120 is one standard notch toward the user, which
        // scrolls down.
        QWheelEvent wheel(under->mapFrom(window, at), window->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Despite its name, this test helper sets the spontaneous flag on any QEvent, including
        // this wheel event.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // sendEvent() would make it the program's own, which is not passed up.
        qApp->notify(under, &wheel);
    }

private slots:
    void datePickerMonthButtonsAreNamed()
    {
        // The picker opens with a French title and a chosen day inside a wide range. The callback
        // does nothing because only the navigation buttons are examined.
        auto *picker = DatePickerDialog::ask(page, QStringLiteral("anniversaire"), QDate(2024, 3, 15),
                                             QDate(1990, 1, 1), QDate(2030, 12, 31), [](const QDate &) {});
        QStringList names;
        // These are the internal object names QCalendarWidget gives its month arrows, which is the
        // only way to reach them.
        for (const char *part : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto *button = picker->calendar()->findChild<QWidget *>(QLatin1String(part));
            QVERIFY(button);
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        }
        // The accessible names must be the French ones, in the order previous then next.
        QCOMPARE(names, (QStringList{"Mois précédent", "Mois suivant"}));
        // The picker is dismissed so that the next test starts with no layer open.
        picker->dismiss();
    }

    // Paging months shows the days without a frame until one is chosen; the
    // header keeps the day chosen. The frame is what a grab with the days in
    // focus shows beyond one without.
    void datePickerFramesOnlyTheChosenDay()
    {
        auto *picker = DatePickerDialog::ask(page, QStringLiteral("Sauter à la date"), QDate(2026, 12, 16),
                                             QDate(2000, 1, 1), QDate(2100, 12, 31), [](const QDate &) {});
        QCalendarWidget *calendar = picker->calendar();
        auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(days);
        QAbstractButton *ok = findButton(picker, QStringLiteral("OK"));
        QVERIFY(ok);
        bool focusMoved = true;
        // The lambda grabs the day grid with the focus on it and again with the focus on OK. Any
        // difference between the two images is the focus frame on the chosen day. The focus goes
        // back to the grid afterwards, so each call starts from the same state.
        const auto framed = [&] {
            days->setFocus();
            const bool in = QTest::qWaitFor([&] { return days->hasFocus(); }, 1000);
            const QImage focused = days->grab().toImage();
            ok->setFocus();
            const bool out = QTest::qWaitFor([&] { return !days->hasFocus(); }, 1000);
            const QImage unfocused = days->grab().toImage();
            days->setFocus();
            // The focus changes are gathered here and checked at the end, so a focus move that
            // fails cannot pass silently as a missing frame.
            focusMoved = focusMoved && in && out;
            return focused != unfocused;
        };
        auto *next = calendar->findChild<QAbstractButton *>(QStringLiteral("qt_calendar_nextmonth"));
        auto *previous = calendar->findChild<QAbstractButton *>(QStringLiteral("qt_calendar_prevmonth"));
        QVERIFY(next && previous);
        QVERIFY(framed());

        // Three months forward from December wraps past the year's end to month 3. The selected
        // day stays the same and the header still names it.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(calendar->monthShown(), 3);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 16));
        QVERIFY(visibleLabelTexts(picker).contains(QStringLiteral("mer. 16 déc.")));
        // The chosen day is not in the month shown, so no day may be framed.
        QVERIFY(!framed());

        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(previous, Qt::LeftButton);
        // Three months back returns to December, the chosen day is visible again, and its frame
        // comes back.
        QCOMPARE(calendar->monthShown(), 12);
        QVERIFY(framed());

        QTest::mouseClick(next, Qt::LeftButton);
        // One month ahead the chosen day is out of view again, so there is no frame.
        QVERIFY(!framed());
        // Selecting a day in the month shown moves the choice there. The header follows the new
        // day and the frame is drawn on it.
        calendar->setSelectedDate(QDate(2027, 1, 20));
        QVERIFY(visibleLabelTexts(picker).contains(QStringLiteral("mer. 20 janv.")));
        QVERIFY(framed());
        QVERIFY(focusMoved);
        picker->dismiss();
    }

    void simpleAlertShowsMessageAndClosesOnItsButton()
    {
        // The title is empty, so the only visible label is the message.
        showSimpleAlert(page, QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"),
                        QStringLiteral("Fermer"));
        AlertDialog *dialog = onlyDialog();
        QVERIFY(dialog);
        QCOMPARE(visibleLabelTexts(dialog), QStringList{QStringLiteral("ÉCHEC D'AUTHENTIFICATION")});
        const auto buttons = visibleButtons(dialog);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Fermer"));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        // The layer leaves the window at once on the click. The QTRY below waits for the widget
        // object itself to go, which may happen later.
        QVERIFY(openDialogs().isEmpty());
        QTRY_VERIFY(page->findChildren<AlertDialog *>().isEmpty());
    }

    void alertMessageIsNeverMarkup()
    {
        // The message looks like markup, and every label in the dialog must use plain text so that
        // the tags show literally instead of making the text bold.
        showSimpleAlert(page, QStringLiteral("t"), QStringLiteral("<b>error</b>"),
                        QStringLiteral("OK"));
        const auto labels = onlyDialog()->findChildren<QLabel *>();
        for (QLabel *label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void confirmRunsActionAfterTheDialogClosed()
    {
        int runs = 0;
        bool dialogGoneWhenRun = false;
        showConfirmDialog(page, QStringLiteral("Supprimer"), QStringLiteral("Êtes-vous certain?"),
                          Qt::red, QStringLiteral("Annuler"), QStringLiteral("Confirmer"), [&] {
                              ++runs;
                              // The callback records whether the dialog's layer was already gone
                              // when it ran, which proves the action runs after closing.
                              dialogGoneWhenRun = openDialogs().isEmpty();
                          });
        // Returns at once: the dialog is open and nothing ran.
        QCOMPARE(runs, 0);
        AlertDialog *dialog = onlyDialog();
        QVERIFY(dialog);
        // The two labels are the title and the message.
        QCOMPARE(visibleLabelTexts(dialog).size(), 2);
        const auto buttons = visibleButtons(dialog);
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("Annuler"));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("Confirmer"));
        // Confirmer is the second button, index 1. Its action runs during the click itself, so the
        // count is checked without waiting.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(dialogGoneWhenRun);
    }

    // The control that opened a menu goes (its page with it): the menu
    // leaves the window without a choice.
    void choiceMenuGoesSilentlyWithItsControl()
    {
        // The button is a child of `page` and is deleted while its menu is open.
        auto *button = new QPushButton(QStringLiteral("Vue"), page);
        button->show();
        QStringList chosen;
        QPointer<ChoiceMenu> menu = ChoiceMenu::open(button, QStringList{"Jour", "Mois"},
                                                     [&](const QString &value) { chosen << value; });
        QCOMPARE(openLayers<ChoiceMenu>(page).size(), 1);
        delete button;
        // The menu's layer is gone as soon as its control is deleted. The QPointer then waits for
        // the menu object itself to be destroyed, and the callback must never fire.
        QVERIFY(openLayers<ChoiceMenu>(page).isEmpty());
        QTRY_VERIFY(menu.isNull());
        QCOMPARE(chosen, QStringList());
    }

    // A question is a dialog a screen reader reads as an alert, and it opens
    // with the focus on one of its buttons: the one that deletes and changes
    // nothing, even when it acts (a "Non" that leaves the page), so that a
    // habitual Return deletes nothing. The focus lands there at once: one
    // focus event. The rows are the program's questions, with their labels
    // and choices as their callers give them.
    void aQuestionOpensOnOneOfItsButtons_data()
    {
        QTest::addColumn<QString>("kind");
        // The "simple" and "retry" rows pass an empty list, because their dialogs take no labels
        // from the caller.
        QTest::addColumn<QStringList>("labels"); // cancel, first choice, second choice
        // The first choice's action: none, one that does nothing, or one that acts.
        QTest::addColumn<QString>("firstAction");
        // With secondIsSafe set, the dialog is told to treat the second choice as the safe one;
        // otherwise the first. `focused` is the text of the button that must hold the focus, and
        // `returnActs` says whether Return on it runs the counting action.
        QTest::addColumn<bool>("secondIsSafe");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("returnActs");
        const QStringList none;
        QTest::newRow("simple alert") << "simple" << none << "" << false << "Fermer" << false;
        QTest::newRow("retry") << "retry" << none << "" << false << "Fermer" << false;
        // A confirm dialog's first label is its non-destructive button, and the focus lands there.
        QTest::newRow("cancel an appointment")
            << "confirm" << QStringList{"non", "SUPPRIMER"} << "" << false << "non" << false;
        QTest::newRow("remove a picture")
            << "confirm" << QStringList{"annuler", "SUPPRIMER"} << "" << false << "annuler" << false;
        QTest::newRow("another schedule model")
            << "confirm" << QStringList{"Appliquer un autre modèle", "J'ai terminé"} << "" << false
            << "Appliquer un autre modèle" << false;
        // There is no cancel label and SafeChoice::First applies, so "Non" gets the focus. Its
        // action counts, so Return runs it once.
        QTest::newRow("remove from the waiting list after a booking")
            << "double" << QStringList{"", "Non", "Oui"} << "acts" << false << "Non" << true;
        // An action of "none" becomes a null function, so the first choice does nothing when
        // pressed.
        QTest::newRow("delete a waiting-list entry")
            << "double" << QStringList{"", "annuler", "SUPPRIMER"} << "none" << false << "annuler" << false;
        QTest::newRow("remove a schedule block")
            << "double" << QStringList{"", "annuler", "SUPPRIMER"} << "nothing" << false << "annuler" << false;
        QTest::newRow("remove an extra")
            << "double" << QStringList{"", "annuler", "SUPPRIMER"} << "nothing" << false << "annuler" << false;
        QTest::newRow("merge two animals")
            << "double" << QStringList{"", "annuler", "Fusionner"} << "nothing" << false << "annuler" << false;
        // SafeChoice::Second puts the focus on "ENREGISTRER". That choice carries the counting
        // action, so Return runs it.
        QTest::newRow("unsaved changes") << "double" << QStringList{"", "Ne pas enregistrer", "ENREGISTRER"}
                                         << "acts" << true << "ENREGISTRER" << true;
        QTest::newRow("finished export") << "double" << QStringList{"", "Partager le fichier", "Ouvrir le fichier"}
                                         << "acts" << true << "Ouvrir le fichier" << true;
        // When a cancel label is given, the focus goes to the cancel button even though both
        // choices act, and Return runs nothing.
        QTest::newRow("picture source")
            << "double" << QStringList{"annuler", "Fichiers", "Caméra"} << "acts" << false << "annuler" << false;
        QTest::newRow("send a message")
            << "double" << QStringList{"Annuler", "Visualiser", "Envoyer"} << "acts" << false << "Annuler" << false;
    }

    void aQuestionOpensOnOneOfItsButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, labels);
        QFETCH(QString, firstAction);
        QFETCH(bool, secondIsSafe);
        QFETCH(QString, focused);
        QFETCH(bool, returnActs);
        // As the application's window does.
        installReturnPressesButtons();
        // The window is made active and waited for so that focus events are delivered. The heard
        // events are cleared after that, so only the dialog's own focus events are counted below.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        HeardEvents::clear();
        int runs = 0;
        const std::function<void()> acts = [&runs] { ++runs; };
        // "acts" maps to the counter, "nothing" to an empty callable, and any other value ("none"
        // or "") to a null function, meaning no action.
        const std::function<void()> first =
            firstAction == u"acts" ? acts : firstAction == u"nothing" ? std::function<void()>([] {}) : nullptr;
        // "retry" passes the counter as the retry action. "confirm" uses labels 0 and 1. The
        // double-action dialog uses all three labels, with label 0 as its cancel button.
        if (kind == u"simple")
            showSimpleAlert(page, QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"), QStringLiteral("Fermer"));
        else if (kind == u"retry")
            showRetryAlert(page, QStringLiteral("Échec du chargement"), acts);
        else if (kind == u"confirm")
            showConfirmDialog(page, QStringLiteral("Question"), QStringLiteral("Êtes-vous sûr(e)?"), QColor(),
                              labels.at(0), labels.at(1), acts);
        else
            showDoubleActionDialog(page, QStringLiteral("Question"), QString(), Qt::blue, labels.at(0),
                                   labels.at(1), first, labels.at(2), acts,
                                   secondIsSafe ? SafeChoice::Second : SafeChoice::First);
        AlertDialog *dialog = onlyDialog();
        QVERIFY(dialog);
        // Screen readers must see the dialog as an alert and its card as a plain pane.
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::AlertMessage);
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog->content())->role(), QAccessible::Pane);
        // The focus widget must be a push button inside this dialog, not something on the page
        // behind it.
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(button && dialog->isAncestorOf(button));
        QCOMPARE(button->text(), focused);
        // Exactly one focus event, named after the focused button, shows that the focus went
        // straight there without passing through another widget.
        QCOMPARE(HeardEvents::focusNames(), QStringList{focused});
        // Return answers with that choice.
        QTest::keyClick(button, Qt::Key_Return);
        // QTRY is used because closing after Return may go through the event loop.
        QTRY_VERIFY(openDialogs().isEmpty());
        // The counter runs only when the focused button's action is `acts`, for example "Non" or
        // "ENREGISTRER".
        QCOMPARE(runs, returnActs ? 1 : 0);
    }

    // A menu's entries are menu items, pressed as a click would; the choice
    // in force is checked.
    void aMenuHoldsItems()
    {
        auto *button = new QPushButton(QStringLiteral("Vue"), page);
        button->show();
        QStringList chosen;
        // Each entry has a value and a label. The callback receives the value ("day"), not the
        // label ("Jour").
        QList<ChoiceMenuEntry> entries{{QStringLiteral("day"), QStringLiteral("Jour")},
                                       {QStringLiteral("month"), QStringLiteral("Mois")}};
        // Marking the second entry current makes it the choice in force, which is shown as
        // checked.
        entries[1].current = true;
        ChoiceMenu *menu = ChoiceMenu::open(button, entries, [&](const QString &value) { chosen << value; });
        QStringList items;
        for (QPushButton *entry : menu->entries()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry);
            QCOMPARE(item->role(), QAccessible::MenuItem);
            // The entries' parent is what accessibility presents as the popup menu.
            QCOMPARE(QAccessible::queryAccessibleInterface(entry->parentWidget())->role(), QAccessible::PopupMenu);
            QVERIFY(item->state().checkable);
            // Each name is built as its label with " (checked)" added when checked, so one list
            // comparison covers both names and states.
            items << item->text(QAccessible::Name) + (item->state().checked ? QStringLiteral(" (checked)") : QString());
        }
        QCOMPARE(items, (QStringList{"Jour", "Mois (checked)"}));
        QAccessibleInterface *jour = QAccessible::queryAccessibleInterface(menu->entries().first());
        QVERIFY(jour->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The press goes through the accessibility action interface, not the mouse. QTRY is used
        // because the callback may run after the event loop turns.
        jour->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(chosen, QStringList{"day"});

        // Without a choice in force, nothing is checkable.
        menu = ChoiceMenu::open(button, QStringList{"Jour", "Mois"}, [](const QString &) {});
        QVERIFY(!QAccessible::queryAccessibleInterface(menu->entries().first())->state().checkable);
        menu->dismiss();
    }

    // The large salon's services in a menu taller than the window: each
    // entry keeps its height, the card stays inside the window and a click
    // at an entry's centre, once it is scrolled into view, chooses it.
    void aLongMenuScrollsInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("labels");
        // There are three window sizes, each with two label sets: short codes and long
        // descriptions. Row names look like "1024x700 codes".
        for (const QSize size : {QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080)}) {
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(at + " codes") << size << largeSalonServices(false);
            QTest::newRow(at + " descriptions") << size << largeSalonServices(true);
        }
    }

    void aLongMenuScrollsInsideTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        // There are 54 services, so the last index is 53, the index the key tests below aim for.
        QCOMPARE(labels.size(), 54);
        QPushButton *soins = soinsButtonAt(size);
        QStringList chosen;
        const auto open = [&] {
            return ChoiceMenu::open(soins, labels, [&chosen](const QString &value) { chosen << value; });
        };
        // The window is inset by 8 pixels on each side, and the card and every entry must stay
        // inside this margin.
        const QRect window = page->rect().adjusted(8, 8, -8, -8);

        ChoiceMenu *menu = open();
        const QList<QPushButton *> entries = menu->entries();
        QCOMPARE(entries.size(), labels.size());
        QVERIFY(window.contains(drawnAt(menu->content())));
        for (int i = 0; i < entries.size(); ++i) {
            // Every entry is exactly 48 pixels tall, and consecutive tops are at least 48 apart,
            // so long descriptions never make entries overlap.
            QCOMPARE(entries.at(i)->height(), 48);
            if (i > 0)
                QVERIFY2(entries.at(i)->y() - entries.at(i - 1)->y() >= 48, qPrintable(labels.at(i)));
        }
        auto *area = menu->findChild<QScrollArea *>();
        QVERIFY(area);
        // The scroll bar must show even at 1920x1080, because 54 entries of 48 pixels need 2592
        // pixels.
        QVERIFY(area->verticalScrollBar()->isVisible());
        // The bar beside the entries, not over their text.
        QVERIFY(drawnAt(area->verticalScrollBar()).left() >= drawnAt(entries.first()).right());
        menu->dismiss();

        // A fresh menu is opened for each index, and `chosen` grows by one per choice.
        for (int i = 0; i < labels.size(); ++i) {
            menu = open();
            QPushButton *entry = menu->entries().at(i);
            // Zero margins scroll just enough to bring the entry into view. It must then be wholly
            // inside the viewport and inside the inset window.
            menu->findChild<QScrollArea *>()->ensureWidgetVisible(entry, 0, 0);
            QVERIFY2(listShown(menu).contains(drawnAt(entry)), qPrintable(labels.at(i)));
            QVERIFY(window.contains(drawnAt(entry)));
            clickWhereShown(entry);
            QTRY_COMPARE(chosen.size(), i + 1);
            // The menu was opened from a plain string list, so the value passed back is the label
            // itself.
            QCOMPARE(chosen.last(), labels.at(i));
        }
    }

    // The wheel and a press-and-drag scroll the list; a click then chooses
    // the entry drawn under the pointer, and the drag itself chooses nothing.
    void aLongMenuScrollsByWheelAndDrag()
    {
        const QStringList labels = largeSalonServices(false);
        QStringList chosen;
        ChoiceMenu *menu = ChoiceMenu::open(soinsButtonAt(QSize(1024, 700)), labels,
                                            [&chosen](const QString &value) { chosen << value; });
        auto *area = menu->findChild<QScrollArea *>();
        QVERIFY(area);
        QScrollBar *bar = area->verticalScrollBar();
        // The centre of the visible list is the point for the wheel, the drag and the final click,
        // and `before` is the entry drawn there at first.
        const QPoint at = listShown(menu).center();
        const int before = entryDrawnAt(menu, page, at);
        QVERIFY(before >= 0);

        // A notch moves as many whole entries as the desktop scrolls lines.
        wheelDown(page, at);
        // For example, if the desktop scrolls 3 lines per notch, the bar moves 3 × 48 = 144
        // pixels, which is exactly three entries.
        QCOMPARE(bar->value(), QApplication::wheelScrollLines() * 48);
        const int wheeled = entryDrawnAt(menu, page, at);
        QVERIFY(wheeled > before);

        const int scrolled = bar->value();
        // Press, moves and release go through the window handle, so they reach whatever is drawn
        // at the point, which is an entry button.
        QTest::mousePress(page->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseMove(page->windowHandle(), at - QPoint(0, 60));
        // Pulling the pointer 150 pixels up moves the content up with it, so the bar's value grows
        // by exactly those 150 pixels. The intermediate move at 60 makes it a drag rather than a
        // jump.
        QTest::mouseMove(page->windowHandle(), at - QPoint(0, 150));
        QTest::mouseRelease(page->windowHandle(), Qt::LeftButton, {}, at - QPoint(0, 150));
        QCOMPARE(bar->value(), scrolled + 150);
        // The release that ends the drag chooses nothing and leaves the menu open.
        QVERIFY(menu->isOpen());
        QCOMPARE(chosen, QStringList());

        const int dragged = entryDrawnAt(menu, page, at);
        QVERIFY(dragged > wheeled);
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, at);
        // The new click at the same point chooses the entry now drawn there, and its label is the
        // value.
        QTRY_COMPARE(chosen, QStringList{labels.at(dragged)});
    }

    // The keys move the focus among the entries, greyed ones passed over,
    // and the focused entry is always in view; Tab stops on entries alone.
    void keysMoveThroughALongMenu_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("lastGreyed");
        QTest::addColumn<int>("focused");
        for (const QSize size : {QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080)}) {
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + ' ';
            // End goes straight to the last entry, index 53.
            QTest::newRow(at + "End") << size << QList<int>{Qt::Key_End} << false << 53;
            // Twenty Page Downs are enough to reach the end at every size.
            QTest::newRow(at + "Page Down") << size << QList<int>(20, Qt::Key_PageDown) << false << 53;
            // Sixty Downs is more than the 53 steps needed, so Down stops at the last entry
            // instead of wrapping.
            QTest::newRow(at + "Down") << size << QList<int>(60, Qt::Key_Down) << false << 53;
            // Fifty-three Tabs from entry 0 land on entry 53, and the 54th wraps to entry 0. Tab
            // cycles where Down stops.
            QTest::newRow(at + "Tab") << size << QList<int>(53, Qt::Key_Tab) << false << 53;
            QTest::newRow(at + "Tab past the last") << size << QList<int>(54, Qt::Key_Tab) << false << 0;
            QTest::newRow(at + "End then Up") << size << QList<int>{Qt::Key_End, Qt::Key_Up} << false << 52;
            QTest::newRow(at + "End then Home") << size << QList<int>{Qt::Key_End, Qt::Key_Home} << false << 0;
            QTest::newRow(at + "End then Page Up to the top")
                << size << (QList<int>{Qt::Key_End} + QList<int>(20, Qt::Key_PageUp)) << false << 0;
            // A greyed last entry is skipped, so End and Down stop at 52.
            QTest::newRow(at + "End, the last greyed") << size << QList<int>{Qt::Key_End} << true << 52;
            QTest::newRow(at + "Down, the last greyed") << size << QList<int>(60, Qt::Key_Down) << true << 52;
        }
    }

    void keysMoveThroughALongMenu()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, keys);
        QFETCH(bool, lastGreyed);
        QFETCH(int, focused);
        QList<ChoiceMenuEntry> entries;
        // Each label is also its entry's value.
        for (const QString &label : largeSalonServices(true))
            entries.append({label, label});
        // Only the last entry can be greyed, and only in the rows that ask for it.
        entries.last().enabled = !lastGreyed;
        ChoiceMenu *menu = ChoiceMenu::open(soinsButtonAt(size), entries, [](const QString &) {});
        const QList<QPushButton *> items = menu->entries();
        // The menu opens with the focus on its first entry.
        QCOMPARE(QApplication::focusWidget(), items.first());
        // perPage is the number of whole entries the viewport holds. A 480-pixel viewport, for
        // example, gives 10.
        const int perPage = listShown(menu).height() / 48;
        for (int i = 0; i < keys.size(); ++i) {
            // Each key goes to whatever holds the focus now, because the focus moves with every
            // key.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys.at(i)));
            auto *entry = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY2(entry && items.contains(entry), qPrintable(QString::number(i)));
            // After every key the focused entry must be an entry of this menu and be wholly in
            // view.
            QVERIFY2(listShown(menu).contains(drawnAt(entry)), qPrintable(entry->text()));
            // A page at a time.
            if (i == 0 && keys.first() == Qt::Key_PageDown)
                QCOMPARE(items.indexOf(entry), perPage);
        }
        QCOMPARE(items.indexOf(qobject_cast<QPushButton *>(QApplication::focusWidget())), focused);
        menu->dismiss();
    }

    // A menu that fits opens under its control, at its left, else above it,
    // with its whole list and no scroll bar.
    void aShortMenuOpensUnderItsControl_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("under");
        // At y 40 there is room below the button, so the menu opens under it. Near the bottom
        // there is not room for the 160-pixel card, so it opens above.
        QTest::newRow("near the top") << 40 << true;
        QTest::newRow("near the bottom") << 520 << false;
    }

    void aShortMenuOpensUnderItsControl()
    {
        QFETCH(int, y);
        QFETCH(bool, under);
        auto *button = new QPushButton(QStringLiteral("Vue"), page);
        button->move(120, y);
        button->show();
        ChoiceMenu *menu = ChoiceMenu::open(button, QStringList{"Jour", "Semaine", "Mois"}, [](const QString &) {});
        const QRect card = drawnAt(menu->content());
        // Three 48-pixel entries plus 16 pixels make 160.
        QCOMPARE(card.height(), 3 * 48 + 16);
        // The card's left edge lines up with the button's x position, 120.
        QCOMPARE(card.left(), 120);
        if (under)
            QCOMPARE(card.top(), button->geometry().bottom() + 1);
        else
            QCOMPARE(card.bottom(), y - 1);
        for (QPushButton *entry : menu->entries())
            QVERIFY(listShown(menu).contains(drawnAt(entry)));
        // The scroll area is optional for a short menu, but if there is one, its bar must be
        // hidden.
        if (auto *area = menu->findChild<QScrollArea *>())
            QVERIFY(!area->verticalScrollBar()->isVisible());
        menu->dismiss();
    }

    void tabStaysInsideTheDialog()
    {
        // The line edit sits on the page behind the dialog. If Tab ever reached it, the focus
        // would leave the dialog.
        auto *under = new QLineEdit(page);
        under->show();
        showConfirmDialog(page, QStringLiteral("t"), QStringLiteral("m"), Qt::red,
                          QStringLiteral("Annuler"), QStringLiteral("Confirmer"), [] {});
        AlertDialog *dialog = onlyDialog();
        // Five Tabs are more than the dialog's two buttons, so the focus must wrap around inside
        // the dialog.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    }

    void confirmCancelRunsNothing()
    {
        int runs = 0;
        showConfirmDialog(page, QStringLiteral("t"), QStringLiteral("m"), Qt::red,
                          QStringLiteral("Annuler"), QStringLiteral("Confirmer"), [&] { ++runs; });
        // The button is looked up by its text, not its position.
        QTest::mouseClick(findButton(onlyDialog(), QStringLiteral("Annuler")), Qt::LeftButton);
        QVERIFY(openDialogs().isEmpty());
        QCOMPARE(runs, 0);
    }

    void pressOutsideClosesWithoutAction()
    {
        int runs = 0;
        showConfirmDialog(page, QStringLiteral("t"), QStringLiteral("m"), Qt::red,
                          QStringLiteral("Annuler"), QStringLiteral("Confirmer"), [&] { ++runs; });
        AlertDialog *dialog = onlyDialog();
        // The point (3, 3) is near the dialog layer's corner, outside its card. A press there
        // closes the dialog and runs neither action.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(openDialogs().isEmpty());
        QCOMPARE(runs, 0);
    }

    void escapeClosesWithoutAction()
    {
        int runs = 0;
        showDoubleActionDialog(page, QStringLiteral("t"), QStringLiteral("m"), Qt::red,
                               QStringLiteral("Annuler"), QStringLiteral("Un"), [&] { ++runs; },
                               QStringLiteral("Deux"), [&] { ++runs; });
        // Escape sent to the dialog closes it without running either of its two actions.
        QTest::keyClick(onlyDialog(), Qt::Key_Escape);
        QVERIFY(openDialogs().isEmpty());
        QCOMPARE(runs, 0);
    }

    void doubleAction_data()
    {
        // An empty cancel label gives no cancel button. `pressed` indexes the buttons as shown,
        // and `ran` is the expected log of actions.
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("ran");
        QTest::newRow("no cancel label: two buttons, first")
            << QString() << QStringList{"Un", "Deux"} << 0 << "1";
        QTest::newRow("no cancel label: two buttons, second")
            << QString() << QStringList{"Un", "Deux"} << 1 << "2";
        QTest::newRow("cancel shown first") << QStringLiteral("Annuler")
                                            << QStringList{"Annuler", "Un", "Deux"} << 0 << "";
        QTest::newRow("label 2 after cancel") << QStringLiteral("Annuler")
                                              << QStringList{"Annuler", "Un", "Deux"} << 2 << "2";
    }

    void doubleAction()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, shown);
        QFETCH(int, pressed);
        QFETCH(QString, ran);
        QString log;
        // The log gains '1' or '2' for whichever action runs, so "" means neither ran and "2"
        // means only the second did.
        showDoubleActionDialog(page, QStringLiteral("t"), QStringLiteral("m"), Qt::red, cancel,
                               QStringLiteral("Un"), [&] { log += '1'; }, QStringLiteral("Deux"),
                               [&] { log += '2'; });
        const auto buttons = visibleButtons(onlyDialog());
        QStringList texts;
        for (auto *b : buttons)
            texts << b->text();
        QCOMPARE(texts, shown);
        QTest::mouseClick(buttons.at(pressed), Qt::LeftButton);
        QVERIFY(openDialogs().isEmpty());
        QCOMPARE(log, ran);
    }

    void buttonsShowTheirWholeLabel_data()
    {
        QTest::addColumn<int>("width");
        // Widths go from 1280 down to 300 pixels, and the narrow ones force the long send label to
        // shrink.
        for (const int width : {1280, 800, 600, 480, 360, 300})
            QTest::addRow("%d pixels", width) << width;
    }

    // The receipt's and the appointments' e-mail dialogs: the address on the
    // send button reads whole, or loses its middle, never its ends.
    void buttonsShowTheirWholeLabel()
    {
        QFETCH(int, width);
        // The resize is awaited until it takes effect, because a shown window may apply it later.
        page->resize(width, 700);
        QTRY_COMPARE(page->width(), width);
        const QString send = QStringLiteral("envoyer à genevieve.belanger@exemple.ca");
        showDoubleActionDialog(page, QStringLiteral("Envoi du reçu"), QStringLiteral("Que voulez-vous faire?"),
                               Qt::red, QStringLiteral("Annuler"), QStringLiteral("Visualiser"), {}, send, {});
        AlertDialog *dialog = onlyDialog();
        QVERIFY(dialog);
        // A few turns of the event loop let the layout settle before anything is measured.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QStringList labels = {QStringLiteral("Annuler"), QStringLiteral("Visualiser"), send};
        const auto buttons = visibleButtons(dialog);
        QCOMPARE(buttons.size(), 3);
        const QRect card = dialog->content()->geometry();
        QVERIFY2(dialog->rect().contains(card), qPrintable(QStringLiteral("card %1 wide").arg(card.width())));
        QAbstractButton *sendButton = nullptr;
        for (QAbstractButton *button : buttons) {
            const QString text = button->text();
            // When the text is elided, the accessible name keeps the full label. Otherwise the
            // text is the label itself.
            const QString label = button->accessibleName().isEmpty() ? text : button->accessibleName();
            QVERIFY2(labels.contains(label), qPrintable(label));
            if (label == send)
                sendButton = button;
            // Nothing drawn is cut by the button's edges.
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(text).arg(button->width()).arg(button->sizeHint().width())));
            // The button's rectangle is mapped into the dialog's frame, the same frame as the
            // card's geometry.
            const QRect within(button->mapTo(dialog, QPoint(0, 0)), button->size());
            QVERIFY(card.contains(within));
            // An elided label contains the ellipsis U+2026, keeps its first and last ten
            // characters, and offers the full label as its tooltip.
            if (text != label) {
                QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text));
                QVERIFY2(text.startsWith(label.left(10)), qPrintable(text));
                QVERIFY2(text.endsWith(label.right(10)), qPrintable(text));
                QCOMPARE(button->toolTip(), label);
            }
        }
        QVERIFY(sendButton);
        // Where the window allows, the address reads whole.
        if (width >= 480)
            QCOMPARE(sendButton->text(), send);
    }

    void password_data()
    {
        // The comparison is exact: case counts and spaces are not trimmed. An absent expected
        // value accepts nothing, not even an empty entry, while an empty expected value accepts an
        // empty one.
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << std::optional<QString>("Chien123") << "Chien123" << true;
        QTest::newRow("case counts") << std::optional<QString>("Chien123") << "chien123" << false;
        QTest::newRow("nothing trimmed") << std::optional<QString>("Chien123") << "Chien123 " << false;
        QTest::newRow("wrong password") << std::optional<QString>("Chien123") << "Chat" << false;
        QTest::newRow("empty expected accepts empty") << std::optional<QString>("") << "" << true;
        QTest::newRow("absent expected matches nothing") << std::optional<QString>() << "" << false;
    }

    void password()
    {
        QFETCH(std::optional<QString>, expected);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        int oks = 0, cancels = 0, closes = 0;
        bool goneWhenOk = false;
        // The three callbacks are OK, Cancel and close. Close runs after either button, and the
        // QTRY checks allow it to come later.
        showDialogPassword(
            page, expected,
            [&] {
                ++oks;
                // Records whether the dialog was already gone when OK's action ran.
                goneWhenOk = openDialogs().isEmpty();
            },
            [&] { ++cancels; }, [&] { ++closes; });
        AlertDialog *dialog = onlyDialog();
        QVERIFY(dialog);
        QVERIFY(visibleLabelTexts(dialog).contains(QStringLiteral("Mot de passe")));
        const auto buttons = visibleButtons(dialog);
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("Annuler"));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("ouvrir"));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("passwordField"));
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, typed);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        if (accepted) {
            QCOMPARE(oks, 1);
            QVERIFY(goneWhenOk);
            QTRY_COMPARE(closes, 1);
        } else {
            QCOMPARE(oks, 0);
            // A wrong password keeps the same dialog open, and it is still the only one.
            QCOMPARE(onlyDialog(), dialog);
            QVERIFY(visibleLabelTexts(dialog).contains(QStringLiteral("Mot de passe erroné")));
            // The card grows to hold the error line.
            auto *error = dialog->findChild<QLabel *>(QStringLiteral("passwordError"));
            // The error label's bottom edge, in card coordinates, must not pass the card's height,
            // so the card must have grown to hold it.
            QTRY_VERIFY(error->mapTo(dialog->content(), QPoint(0, error->height())).y()
                        <= dialog->content()->height());
            // The field must not be squeezed below its minimum height to make room for the error.
            QVERIFY(field->height() >= field->minimumSizeHint().height());
            QTest::mouseClick(findButton(dialog, QStringLiteral("Annuler")), Qt::LeftButton);
            QVERIFY(openDialogs().isEmpty());
            QCOMPARE(cancels, 1);
            QTRY_COMPARE(closes, 1);
            QCOMPARE(oks, 0);
        }
    }

    void passwordPressOutsideRunsNeitherAction()
    {
        int runs = 0, closes = 0;
        // The expected password is "x", and both OK and Cancel count into `runs`. A press at (2,
        // 2), outside the card, must run only the close callback.
        showDialogPassword(page, QStringLiteral("x"), [&] { ++runs; }, [&] { ++runs; },
                           [&] { ++closes; });
        QTest::mouseClick(onlyDialog(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(closes, 1);
        QCOMPARE(runs, 0);
    }

    void dateTimePickerWritesTheChoice()
    {
        // The picker writes into this field, which lives on the stack for the length of the test.
        QLineEdit field;
        dateTimePickerDialog(page, QDateTime(QDate(2024, 1, 2), QTime(14, 30)), &field);
        auto *picker = openLayers<DateTimePickerDialog>(page).value(0);
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(QDate(2024, 3, 15));
        picker->timeEdit()->setTime(QTime(9, 5, 42));
        QTest::mouseClick(findButton(picker, QStringLiteral("OK")), Qt::LeftButton);
        // The field gets the date, a space, then 24-hour hours and minutes. The 42 seconds are
        // dropped.
        QCOMPARE(field.text(), QStringLiteral("2024-03-15 09:05"));
    }

    void dateTimePickerOpensOnTheInitialDayWeeksFromSunday()
    {
        QLineEdit field;
        // The French locale would start weeks on Monday, so a Sunday start below comes from the
        // picker itself.
        page->setLocale(QLocale(QLocale::French, QLocale::France));
        dateTimePickerDialog(page, QDateTime(QDate(2024, 3, 15), QTime(9, 5)), &field);
        auto *picker = openLayers<DateTimePickerDialog>(page).value(0);
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2024, 3, 15));
        QCOMPARE(picker->calendar()->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(picker->timeEdit()->time(), QTime(9, 5));
    }

    void dateTimePickerLeftWritesTheInitialValue()
    {
        QLineEdit field(QStringLiteral("avant"));
        dateTimePickerDialog(page, QDateTime(QDate(2024, 1, 2), QTime(14, 30, 15)), &field);
        auto *picker = openLayers<DateTimePickerDialog>(page).value(0);
        picker->calendar()->setSelectedDate(QDate(2024, 3, 15));
        // Escape discards the day just selected. The field gets the initial value, seconds
        // dropped, replacing "avant".
        QTest::keyClick(picker, Qt::Key_Escape);
        QCOMPARE(field.text(), QStringLiteral("2024-01-02 14:30"));
    }

    void timePickerWritesTheTimeOnItsDay()
    {
        QLineEdit field;
        const QDate day(2024, 3, 15);
        // The time picker bounds its calendar to the single day passed in and writes only hours
        // and minutes.
        timePickerDialog(page, QDateTime(day, QTime(8, 0)), &field, day);
        auto *picker = openLayers<DateTimePickerDialog>(page).value(0);
        QCOMPARE(picker->calendar()->minimumDate(), day);
        QCOMPARE(picker->calendar()->maximumDate(), day);
        picker->timeEdit()->setTime(QTime(9, 5));
        QTest::mouseClick(findButton(picker, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(field.text(), QStringLiteral("09:05"));
    }

    void pickerRefusesTheClosedDay()
    {
        QLineEdit field;
        dateTimePickerDialog(page, QDateTime(QDate(2023, 2, 24), QTime(10, 0)), &field);
        auto *picker = openLayers<DateTimePickerDialog>(page).value(0);
        // The picker refuses this day, so setSelectedDate() leaves the selection where it was. The
        // day after it is accepted, and OK writes it with the initial time.
        picker->calendar()->setSelectedDate(QDate(2023, 2, 25));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2023, 2, 24));
        picker->calendar()->setSelectedDate(QDate(2023, 2, 26));
        QTest::mouseClick(findButton(picker, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(field.text(), QStringLiteral("2023-02-26 10:00"));
    }

    void pickerRules_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("selectable");
        // The range is inclusive at both ends. The closed day is a single date: the same month and
        // day in another year can be chosen.
        QTest::newRow("first day") << QDate(2000, 1, 1) << true;
        QTest::newRow("before range") << QDate(1999, 12, 31) << false;
        QTest::newRow("last day") << QDate(2200, 12, 31) << true;
        QTest::newRow("after range") << QDate(2201, 1, 1) << false;
        QTest::newRow("closed day") << QDate(2023, 2, 25) << false;
        QTest::newRow("same day other year") << QDate(2024, 2, 25) << true;
    }

    void pickerRules()
    {
        QFETCH(QDate, day);
        QFETCH(bool, selectable);
        QCOMPARE(PickerRules::isSelectable(day), selectable);
    }

    void colorMenu_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("eight captions") << QStringList{"aucun", "a", "b", "c", "d", "e", "f", "g"};
        QTest::newRow("more than eight")
            << QStringList{"aucun", "a", "b", "c", "d", "e", "f", "g", "h", "i"};
        QTest::newRow("missing captions") << QStringList{"aucun", "a"};
    }

    void colorMenu()
    {
        QFETCH(QStringList, captions);
        QComboBox combo;
        // The builder always gives eight items, whatever the number of captions. Extra captions
        // are ignored, missing ones give empty text, and each item's data is its index.
        getArrayColorItemBuilder(&combo, captions);
        QCOMPARE(combo.count(), 8);
        const QStringList colors{"#ffffff", "#000000", "#e00e0e", "#EDEA63",
                                 "#FFA500", "#25FFFF", "#8FCE00", "#6FA8DC"};
        // Each of the eight colour rows must carry the colour at the same position in `colors`.
        const auto rows = getArrayWidgetColor(captions);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(combo.itemData(i).toInt(), i);
            QCOMPARE(combo.itemText(i), captions.value(i));
            QCOMPARE(rows.at(i).color, QColor(colors.at(i)));
        }
    }
};

BRINDEL_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
