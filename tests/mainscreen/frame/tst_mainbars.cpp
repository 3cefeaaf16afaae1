/*
 * Drives the opened main screen through MainFrameTest to check the app bar, the bottom bar and the
 * floating buttons against the frame rules. It covers buttons and tooltips per section, the
 * refresh button's looks, the bottom bar's fonts, menu contents and key moves, accessibility roles
 * and checked states, the period arrows, the search fields and the expense date picker. Most tests
 * call open() and then wait for calendar().isLoadingCalendar to clear before acting, so the first
 * calendar load cannot interfere. Sections are entered by index through frame()._onItemTapped, as
 * the bottom bar does, or by key through frame().onSelectMore, as the "more" menu does.
 */
#include "mainframetest.h"
#include "support/fontrecorder.h"

#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/mainfabarea.h"
#include "widgets/badgebutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/multiselectdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The metatype lets CalendarView be a data column in periodArrowsAreNamedByTheirStep.
Q_DECLARE_METATYPE(CalendarView)

// The app bar and the floating buttons of each section.
class TestMainBars : public MainFrameTest
{
    Q_OBJECT

private slots:
    void buttonsPerSection_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("appBar");

        // The wide size is the landscape case and the tall size the portrait case, which decides
        // whether the period arrows show.
        const QSize wide(1000, 700);
        const QSize tall(600, 900);
        QTest::newRow("Horaire, landscape") << "0" << wide << "" << false << true << true;
        QTest::newRow("Horaire, portrait") << "0" << tall << "" << false << false << true;
        // "0-Tous" is a row code, not a section key. It means the calendar section with the
        // groomer "Tous" chosen.
        QTest::newRow("Horaire, Tous, portrait") << "0-Tous" << tall << "" << false << true << true;
        QTest::newRow("Client") << "1" << wide << "Nouv. Client" << true << false << true;
        QTest::newRow("Race") << "2" << tall << "Nouv. Race" << true << false << true;
        QTest::newRow("Soins") << "3" << wide << "Nouv. Soin" << true << false << true;
        QTest::newRow("Pensions, landscape") << "4" << wide << "" << false << true << true;
        QTest::newRow("Pensions, portrait") << "4" << tall << "" << false << false << true;
        QTest::newRow("waiting list") << "listeAttente" << wide << "Ajout de client à la liste d'attente" << true
                                      << false << true;
        QTest::newRow("templates") << "modeleHoraire" << wide << "Ajout d'un modèle horaire" << true << false
                                   << true;
        QTest::newRow("expenses") << "depense" << tall << "Ajouter dépense" << true << false << true;
        QTest::newRow("receipts") << "recu" << wide << "" << false << false << true;
        QTest::newRow("reminders") << "rappel" << wide << "" << false << false << false;
    }

    void buttonsPerSection()
    {
        QFETCH(QString, section);
        QFETCH(QSize, size);
        QFETCH(QString, tooltip);
        QFETCH(bool, plus);
        QFETCH(bool, arrows);
        QFETCH(bool, appBar);
        // The size is set before open(), so the screen is laid out at that size when it opens.
        windowSize = size;
        open();
        bool number = false;
        // Only the first character is parsed. "2" gives 2 with number true. "0-Tous" also parses,
        // so it is matched first. "recu" fails the parse and goes to onSelectMore. The size() == 1
        // check keeps longer strings out of _onItemTapped.
        const int index = section.left(1).toInt(&number);
        if (section == QLatin1String("0-Tous"))
            selectGroomer(QStringLiteral("Tous"));
        else if (number && section.size() == 1)
            main->frame()._onItemTapped(index);
        else
            main->frame().onSelectMore(section);

        MainFabArea *fabs = main->fabs();
        QVERIFY(fabs->refreshButton()->isVisible());
        QCOMPARE(fabs->refreshButton()->toolTip(), QStringLiteral("Rafraîchir"));
        QCOMPARE(fabs->plusButton()->isVisible(), plus);
        // The frame's own getFabTooltip, which takes no arguments, must agree with the row,
        // including the empty text for sections without "+".
        QCOMPARE(main->frame().getFabTooltip(), tooltip);
        if (plus)
            QCOMPARE(fabs->plusButton()->toolTip(), tooltip);
        QCOMPARE(fabs->previousButton()->isVisible(), arrows);
        QCOMPARE(fabs->nextButton()->isVisible(), arrows);
        QCOMPARE(main->appBar()->isVisible(), appBar);
        // The floating buttons stay inside the window, above the bottom bar.
        const QRect fabArea(fabs->mapTo(main, QPoint()), fabs->size());
        QVERIFY(main->rect().contains(fabArea));
        QVERIFY(fabArea.bottom() < main->bottomBar()->mapTo(main, QPoint()).y());
        if (plus) {
            fabs->plusButton()->click();
            // Each list's "+" opens its own editor.
            const QString opened = QString::fromLatin1(top()->metaObject()->className());
            // Every row with plus set has its section listed here. "(none)" is only a fallback
            // that would make an unexpected "+" fail.
            const QString expected = section == QLatin1String("1")               ? QStringLiteral("ClientPage")
                                     : section == QLatin1String("2")             ? QStringLiteral("RacePage")
                                     : section == QLatin1String("3")             ? QStringLiteral("SoinsPage")
                                     : section == QLatin1String("modeleHoraire") ? QStringLiteral("ModeleHorairePage")
                                     : section == QLatin1String("listeAttente")  ? QStringLiteral("AttentePage")
                                     : section == QLatin1String("depense")       ? QStringLiteral("DepensePage")
                                                                                 : QStringLiteral("(none)");
            QCOMPARE(opened, expected);
        }
    }

    void refreshLooks()
    {
        open();
        MainFabArea *fabs = main->fabs();
        // Waits for the first calendar load, so the flags forced below are not overwritten by it.
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        // The flags are forced through test setters and then redraw() is called, so each look is
        // reached without a real load.
        main->calendarModel().setLoadFailedForTest(false);
        main->redraw();
        QCOMPARE(fabs->refreshLookShown(), RefreshLook::Normal);
        // In the Normal look the button has a fixed background colour and does not spin.
        QCOMPARE(fabs->refreshButton()->background(), QColor(0x94, 0x00, 0x4A));
        QVERIFY(!fabs->refreshButton()->isSpinning());

        main->calendarModel().setLoadingCalendarForTest(true);
        main->redraw();
        QCOMPARE(fabs->refreshLookShown(), RefreshLook::Loading);
        QVERIFY(fabs->refreshButton()->isSpinning());
        // While a load runs, a press does nothing.
        const int posted = fake->count();
        fabs->refreshButton()->click();
        QVERIFY(calendar().isLoadingCalendar);
        QCOMPARE(fake->count(), posted);

        // The failure is set while the loading flag is still on, so this checks that Failed wins
        // on screen as refreshLook decides.
        main->calendarModel().setLoadFailedForTest(true);
        main->redraw();
        QCOMPARE(fabs->refreshLookShown(), RefreshLook::Failed);
        QVERIFY(!fabs->refreshButton()->isSpinning());
        QCOMPARE(fabs->refreshButton()->background(), QColor(0xF4, 0x43, 0x36));
        QCOMPARE(fabs->refreshButton()->toolTip(), QStringLiteral("Rafraîchir"));
        // After a failed load the press loads again, also with the loading flag still set.
        const int loads = fake->count("getCaseHoraireByToiletteurV14.php");
        fabs->refreshButton()->click();
        QTRY_VERIFY(fake->count("getCaseHoraireByToiletteurV14.php") > loads);
    }

    // The bottom bar's fonts are loaded ahead of the screen's first paint:
    // the labels' (the section shown in its larger one) and the badge's.
    void bottomBarTextFontsAreThoseItDraws()
    {
        open();
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        // A waiting-list count of 4 makes a badge appear, so its font is among those drawn.
        main->mainSession().setNbListeAttente(4);
        main->redraw();
        MainBottomBar *bar = main->bottomBar();
        QList<QString> listed;
        // Each declared font is reduced to a key against the bar's font, so fonts that resolve to
        // the same engine compare equal.
        for (const QFont &font : bar->textFonts())
            listed.append(fontEngineKey(font, bar->font()));
        for (BottomBarItem *item : bar->items()) {
            // Each item is rendered into a device that records every font used, and each must be
            // among those the bar declared.
            FontRecordingDevice device(item->size());
            item->render(&device);
            for (const QFont &font : device.fonts())
                QVERIFY2(listed.contains(fontEngineKey(font, item->font())), qPrintable(fontEngineKey(font, item->font())));
        }
        // The count's and the current section's.
        QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()).size(), 3);
    }

    // The menus of the bars hold items, the view or groomer shown checked;
    // the bottom bar's section shown is its checked button.
    void theBarsMenusHoldItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // Mathieu is checked because he is the groomer the screen opens on, as appBarOfTheCalendar
        // shows. The week view is checked likewise, and the "more" menu has no checked entry.
        QTest::newRow("groomer") << "groomerButton"
                                 << QStringList{"Émilie", "Mathieu (checked)", "Chloé", "Tous"};
        QTest::newRow("view") << "viewButton"
                              << QStringList{"Jour", "Semaine (checked)", "Semaine ouvrable", "Mois"};
        QTest::newRow("plus") << "moreButton"
                              << QStringList{"Liste d'attente", "Modele Horaire", "Dépenses", "Liste des reçus",
                                             "Rappel"};
    }

    // The screen opened, its calendar in, and the bar's button `name` pressed:
    // the one menu it opened, none when it did not open.
    ChoiceMenu *openBarMenu(const QString &name)
    {
        open();
        // Gives up and returns nullptr if the load does not end within qWaitFor's default wait.
        if (!QTest::qWaitFor([this] { return !calendar().isLoadingCalendar; }))
            return nullptr;
        // The button is looked up by object name. A missing or hidden button returns nullptr, so
        // the calling QVERIFY fails.
        auto *button = window->findChild<QAbstractButton *>(name);
        if (!button || !button->isVisible())
            return nullptr;
        button->click();
        const auto menus = layers<ChoiceMenu>();
        // A count other than one, such as none or two stacked menus, returns nullptr.
        return menus.size() == 1 ? menus.first() : nullptr;
    }

    void theBarsMenusHoldItems()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        ChoiceMenu *opened = openBarMenu(menu);
        QVERIFY(opened);
        QStringList read;
        for (QPushButton *entry : opened->entries()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry);
            // Every entry must present itself to screen readers as a menu item that has a press
            // action.
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // Only the accessible name's first line is compared. The checked state is appended as
            // " (checked)" to match the expected list.
            read << item->text(QAccessible::Name).section(u'\n', 0, 0)
                        + (item->state().checked ? QStringLiteral(" (checked)") : QString());
        }
        QCOMPARE(read, items);
        // The menu is dismissed, so it does not stay open as a layer.
        opened->dismiss();
    }

    // In the bars' menus End and Page Down reach the last item, Home and
    // Page Up the first, and Up on the first stays there.
    void theBarsMenusMoveByKeys_data() { theBarsMenusHoldItems_data(); }

    void theBarsMenusMoveByKeys()
    {
        QFETCH(QString, menu);
        ChoiceMenu *opened = openBarMenu(menu);
        QVERIFY(opened);
        const QList<QPushButton *> entries = opened->entries();
        // An opened menu puts focus on its first entry.
        QCOMPARE(QApplication::focusWidget(), entries.first());
        // The moves run in order, each key starting from where the previous one left focus. Up
        // from the first entry stays there, and the final Down goes from the first entry to the
        // second, so every menu needs at least two entries.
        const QList<std::pair<Qt::Key, QPushButton *>> moves = {
            {Qt::Key_End, entries.last()},  {Qt::Key_Home, entries.first()},   {Qt::Key_Up, entries.first()},
            {Qt::Key_PageDown, entries.last()}, {Qt::Key_PageUp, entries.first()}, {Qt::Key_Down, entries.at(1)},
        };
        // The key is sent to whichever widget has focus now, not to a fixed entry.
        for (const auto &[key, focused] : moves) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), focused);
        }
        opened->dismiss();
    }

    void theBottomBarsSectionIsChecked()
    {
        open();
        const QList<BottomBarItem *> items = main->bottomBar()->items();
        // Sections 0 to 4 are the five bottom-bar items, each tapped in turn.
        for (int section : {0, 1, 2, 3, 4}) {
            main->frame()._onItemTapped(section);
            QStringList checked;
            for (BottomBarItem *item : items) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
                QCOMPARE(iface->role(), QAccessible::Button);
                QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
                if (iface->state().checked)
                    checked << iface->text(QAccessible::Name);
            }
            // After each tap exactly one item reports checked, and its accessible name is the
            // tapped item's.
            QCOMPARE(checked, QStringList{items.at(section)->accessibleName()});
        }
    }

    void appBarOfTheCalendar()
    {
        open();
        MainAppBar *bar = main->appBar();
        // The fake answers with version 9.9.9, which differs from BRINDEL_VERSION, so the menu
        // button gets its dot.
        QTRY_COMPARE(main->mainSession().state().latestVersion, QStringLiteral("9.9.9"));
        QVERIFY(bar->menuButton()->hasBadgeDot());
        QCOMPARE(bar->groomerName()->text(), QStringLiteral("Mathieu"));
        // The check button for choosing the shown groomers stays hidden while a single groomer is
        // selected.
        QVERIFY(!bar->checkButton()->isVisible());
        QCOMPARE(bar->groomerButton()->toolTip(), QStringLiteral("Liste des employés"));

        bar->groomerButton()->click();
        auto menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QStringList names;
        for (QPushButton *b : menus.first()->entries()) {
            names << b->text();
            // Every entry of the groomer menu is 48 pixels high.
            QCOMPARE(b->height(), 48);
        }
        QCOMPARE(names, (QStringList{"Émilie", "Mathieu", "Chloé", "Tous"}));
        // The choice is made only after the calendar load ends.
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        QVERIFY(menus.first()->choose(QStringLiteral("Tous")));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Tous"));
        // Choosing "Tous" shows the check button.
        QVERIFY(bar->checkButton()->isVisible());

        // The shown groomers: OK with one box cleared.
        bar->checkButton()->click();
        auto dialogs = layers<MultiSelectDialog>();
        QCOMPARE(dialogs.size(), 1);
        // Waits until focus has landed inside the dialog before pressing its rows.
        QTRY_VERIFY(!focusedNameWithin(dialogs.first()).isEmpty());
        // Row 1 is Mathieu's box. Clearing it leaves Émilie and Chloé as the shown groomers.
        dialogs.first()->rows().at(1)->click();
        findButton(window, QStringLiteral("OK"))->click();
        QTRY_COMPARE(main->mainSession().groomers().setToiletteurAffiche, (QStringList{"Émilie", "Chloé"}));

        // The view menu: every groomer calendar takes the month view.
        bar->viewButton()->click();
        menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(QStringLiteral("Mois")));
        // The month view is written to both the current and the calendar section's view state, and
        // to each groomer's controller.
        QCOMPARE(main->navigation().state().calendarView, CalendarView::Month);
        QCOMPARE(main->navigation().state().calendarViewHoraire, CalendarView::Month);
        for (CalendarController *c : calendar().listCalendarController)
            QCOMPARE(c->view(), CalendarView::Month);
        // Kept through a visit to another section.
        main->frame()._onItemTapped(2);
        main->frame()._onItemTapped(0);
        QCOMPARE(main->navigation().state().calendarView, CalendarView::Month);
    }

    // The period arrows say the step they take in the view shown.
    void periodArrowsAreNamedByTheirStep_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::newRow("day") << CalendarView::Day << "Jour précédent" << "Jour suivant";
        QTest::newRow("week") << CalendarView::Week << "Semaine précédente" << "Semaine suivante";
        // The work week steps like the week, by 7 days.
        QTest::newRow("work week") << CalendarView::WorkWeek << "Semaine précédente" << "Semaine suivante";
        QTest::newRow("month") << CalendarView::Month << "Mois précédent" << "Mois suivant";
    }

    void periodArrowsAreNamedByTheirStep()
    {
        QFETCH(CalendarView, view);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        open();
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        // The view is switched directly on the frame, without going through the view menu.
        main->frame().onSelectView(view);
        MainAppBar *bar = main->appBar();
        QVERIFY(bar->previousButton()->isVisible());
        QCOMPARE(bar->previousButton()->accessibleName(), previous);
        QCOMPARE(bar->previousButton()->toolTip(), previous);
        QCOMPARE(bar->nextButton()->accessibleName(), next);
        QCOMPARE(bar->nextButton()->toolTip(), next);
        const QDate shown = calendar().calendarController->displayDate().date();
        bar->nextButton()->click();
        const QDate after = calendar().calendarController->displayDate().date();
        // The next arrow moves the display date by one step: Day adds 1 day, Month adds 1 month,
        // and both week views add 7 days. For example, March 5 becomes March 6, April 5 or March
        // 12.
        QCOMPARE(after, view == CalendarView::Day     ? shown.addDays(1)
                        : view == CalendarView::Month ? shown.addMonths(1)
                                                      : shown.addDays(7));
    }

    void searchFieldsKeepTheirText()
    {
        open();
        main->frame()._onItemTapped(1);
        QLineEdit *field = main->appBar()->searchField();
        // The app bar shows the main screen's own line edit for the section, which is why its text
        // survives a switch of section.
        QCOMPARE(field, main->controllerSearchClient);
        QVERIFY(field->isVisible());
        QCOMPARE(field->placeholderText(), QStringLiteral("Recherche client"));
        // The clear button stays hidden while the field is empty and appears once text is typed.
        QVERIFY(!main->appBar()->clearButton()->isVisible());
        QTest::keyClicks(field, QStringLiteral("Tremb"));
        QCOMPARE(main->navigation().state().searchClient, QStringLiteral("Tremb"));
        QVERIFY(main->appBar()->clearButton()->isVisible());

        main->frame().onSelectMore(QStringLiteral("recu"));
        // Receipts get their own field, so typing "42" there leaves the client search as "Tremb".
        QCOMPARE(main->appBar()->searchField(), main->controllerSearchRecu);
        QCOMPARE(main->appBar()->searchField()->placeholderText(), QStringLiteral("Rechercher reçu"));
        QTest::keyClicks(main->controllerSearchRecu, QStringLiteral("42"));
        QCOMPARE(main->navigation().state().searchRecu, QStringLiteral("42"));
        // The waiting-list search is untouched by typing in the other fields.
        QCOMPARE(main->navigation().state().searchAttente, QString());

        main->frame()._onItemTapped(1);
        QCOMPARE(main->appBar()->searchField()->text(), QStringLiteral("Tremb"));
        // Clearing empties both the navigation state and the field for the client section only.
        // The receipt text stays "42".
        main->appBar()->clearButton()->click();
        QCOMPARE(main->navigation().state().searchClient, QString());
        QCOMPARE(main->controllerSearchClient->text(), QString());
        QCOMPARE(main->controllerSearchRecu->text(), QStringLiteral("42"));
    }

    void expenseDatesPickADay()
    {
        open();
        main->frame().onSelectMore(QStringLiteral("depense"));
        QVERIFY(main->controllerDateDebutDepense->isVisible());
        // The field's ISO text is read as the picker's starting date, March 5 2024.
        main->controllerDateDebutDepense->setText(QStringLiteral("2024-03-05"));
        QTest::mouseClick(main->controllerDateDebutDepense, Qt::LeftButton);
        auto pickers = layers<DatePickerDialog>();
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers.first()->calendar()->selectedDate(), QDate(2024, 3, 5));
        // The picker accepts dates from 1900-01-01 through 3000-12-31.
        QCOMPARE(pickers.first()->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(pickers.first()->calendar()->maximumDate(), QDate(3000, 12, 31));
        pickers.first()->calendar()->setSelectedDate(QDate(2024, 4, 9));
        pickers.first()->accept();
        // The accepted date is written back in the same yyyy-MM-dd form.
        QCOMPARE(main->controllerDateDebutDepense->text(), QStringLiteral("2024-04-09"));
    }
};

BRINDEL_TEST_MAIN(TestMainBars)
#include "tst_mainbars.moc"
