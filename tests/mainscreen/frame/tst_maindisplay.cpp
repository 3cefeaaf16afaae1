/*
 * Checks the drawer's display options and the status legend on the opened main screen. Each option
 * must change the display-settings state, write its key to PreferenceStore and, where it matters,
 * change the calendar. The grouping box must apply however it is toggled, the day boxes refuse to
 * hide the seventh day, and the legend lists the salon's statuses. The private helpers open the
 * drawer's display options on demand, find an option by object name, and read stored values back
 * through a new PreferenceStore.
 */
#include "mainframetest.h"

#include "mainscreen/frame/displayoptionsarea.h"
#include "mainscreen/frame/legenddialog.h"
#include "platform/preferencestore.h"
#include "widgets/dialogs/choicemenu.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

// The drawer's display options and the status legend.
class TestMainDisplay : public MainFrameTest
{
    Q_OBJECT

private:
    QWidget *option(const QString &name)
    {
        // The toggle is used only when the options are hidden, because toggling while they show
        // would hide them.
        if (!main->displaySettings().state().showDisplayOptions)
            main->frame().toggleDisplayOptions();
        main->openDrawer();
        // Returns nullptr when no widget in the options has that object name.
        return main->drawer()->displayOptions()->findChild<QWidget *>(name);
    }

    void clickOption(const QString &name)
    {
        // A missing name or a widget that is not a button fails the test with the name as its
        // message.
        auto *button = qobject_cast<QAbstractButton *>(option(name));
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

    void chooseInMenu(const QString &menuButton, const QString &label)
    {
        clickOption(menuButton);
        const auto menus = layers<ChoiceMenu>();
        // Exactly one menu must have opened. choose() fails the test if the label is not among its
        // entries.
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(label));
    }

    // A new store reads what was written to disk. It gives std::nullopt when the key was never
    // stored.
    std::optional<double> storedDecimal(const QString &key) { return PreferenceStore().decimal(key); }

private slots:
    void displayOptionsWriteTheirKeys()
    {
        open();
        QTRY_VERIFY(!calendar().isLoadingCalendar);

        // A height of -1 steps as if from 20: minus gives 19 and plus gives 21, and each step is
        // stored.
        main->displaySettings().stateForTesting().cellHeight = -1;
        clickOption(QStringLiteral("cellMinus"));
        QCOMPARE(main->displaySettings().state().cellHeight, 19.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 19.0);
        main->displaySettings().stateForTesting().cellHeight = -1;
        clickOption(QStringLiteral("cellPlus"));
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 21.0);
        // At 10, minus changes nothing and writes nothing, so the stored value stays 21 from the
        // step before.
        main->displaySettings().stateForTesting().cellHeight = 10;
        clickOption(QStringLiteral("cellMinus"));
        QCOMPARE(main->displaySettings().state().cellHeight, 10.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 21.0);

        const double font = main->displaySettings().state().calendarFontSize;
        clickOption(QStringLiteral("fontPlus"));
        // The font size steps by 0.5.
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarFontSize")), font + 0.5);
        // Lowering stops at 6.
        main->displaySettings().stateForTesting().calendarFontSize = 6.5;
        clickOption(QStringLiteral("fontMinus"));
        clickOption(QStringLiteral("fontMinus"));
        QCOMPARE(main->displaySettings().state().calendarFontSize, 6.0);
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarFontSize")), 6.0);

        chooseInMenu(QStringLiteral("echelleMenu"), QStringLiteral("30 min"));
        QCOMPARE(main->displaySettings().state().calendarEchelle, 30.0);
        // The scale also sets the calendar's interval in minutes.
        QCOMPARE(calendar().intervalleMinutes, 30);
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarEchelle")), 30.0);

        auto *automatique = qobject_cast<QAbstractButton *>(findButton(main->drawer(), "hauteur automatique"));
        QVERIFY(automatique);
        // "hauteur automatique" stores a scale of 15 and a cell height of 25 together and applies
        // the 15-minute interval.
        automatique->click();
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarEchelle")), 15.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 25.0);
        QCOMPARE(calendar().intervalleMinutes, 15);
        findButton(main->drawer(), "Ajuster à l'écran")->click();
        // "Ajuster à l'écran" stores -1 as the cell height.
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), -1.0);

        // For these three boxes the object name equals the preference key, and each click stores
        // the flipped state.
        for (const auto &[name, key] : {std::pair{"infoAbrege", "infoAbrege"}, {"groupRdvDay", "groupRdvDay"},
                                        {"groupRdvWeek", "groupRdvWeek"}}) {
            auto *box = qobject_cast<QCheckBox *>(option(name));
            const bool before = box->isChecked();
            box->click();
            QCOMPARE(PreferenceStore().flag(key), std::optional<bool>(!before));
        }

        chooseInMenu(QStringLiteral("pensionNbDaysMenu"), QStringLiteral("3"));
        QCOMPARE(PreferenceStore().integer("pensionNbDays"), std::optional<int>(3));
        chooseInMenu(QStringLiteral("pensionEchelleMenu"), QStringLiteral("2h"));
        // "2h" is stored as 120 minutes with the time format "HH". "30 min" switches the format to
        // "HH:mm".
        QCOMPARE(PreferenceStore().integer("pensionCellEchelle"), std::optional<int>(120));
        QCOMPARE(PreferenceStore().text("pensionCellTimeFormat"), std::optional<QString>("HH"));
        chooseInMenu(QStringLiteral("pensionEchelleMenu"), QStringLiteral("30 min"));
        QCOMPARE(PreferenceStore().text("pensionCellTimeFormat"), std::optional<QString>("HH:mm"));
        QCOMPARE(main->displaySettings().state().pensionCellTimeFormat(), QStringLiteral("HH:mm"));

        // Reset stores -1 as the width, and plus from there stores 61.
        clickOption(QStringLiteral("widthReset"));
        QCOMPARE(storedDecimal(QStringLiteral("pensionCellWidth")), -1.0);
        clickOption(QStringLiteral("widthPlus"));
        QCOMPARE(storedDecimal(QStringLiteral("pensionCellWidth")), 61.0);

        chooseInMenu(QStringLiteral("mapMenu"), QStringLiteral("Waze"));
        QCOMPARE(PreferenceStore().text("mapApp"), std::optional<QString>("Waze"));
        // The drawer's label shows the chosen map application with two spaces after the colon.
        QVERIFY(visibleLabelTexts(main->drawer()).contains(QStringLiteral("Map :  Waze")));
    }

    // However a box is toggled (a click, the space bar, a screen reader's
    // Toggle action), its option is stored and, for the grouping, the
    // calendar shows the group at once, with no "Rafraîchir".
    void groupingAppliesHoweverToggled_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << u"click"_s;
        QTest::newRow("space bar") << u"space"_s;
        QTest::newRow("accessibility Toggle action") << u"toggle"_s;
    }

    void groupingAppliesHoweverToggled()
    {
        QFETCH(QString, way);
        open();
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        // Two clients at 09:00 on the second day of every week asked.
        fake->replyWith(CannedSalon::kCalendar, [](const FakeRequest &r) {
            const QString d = QDate::fromString(r.field(u"dateDebut"_s), Qt::ISODate).addDays(1).toString(Qt::ISODate);
            const QString rdv = uR"({"typeCase":"1","idCaseHoraire":"%1","idClient":"%2","dateJour":"%3",)"
                                uR"("hreDebut":"9","hreFin":"10","idStatut":"1","couleur":"#3366FF",)"
                                uR"("prenomClient":"Julie","nomClient":"Roy","nomAnimal":"Rex","codeSoins":"B",)"
                                uR"("prixFinal":"60","tel":"5145551234","prenomToiletteur":"Mathieu","idToiletteur":"12"})"_s;
            return FakeAnswer::text(u"["_s + rdv.arg(u"71"_s, u"c1"_s, d) + u","_s + rdv.arg(u"72"_s, u"c2"_s, d)
                                    + u"]"_s);
        });
        // Reloads so the screen shows the two separate appointments before grouping is turned on.
        main->calendarModel().reloadCalendar();
        QVERIFY(!main->displaySettings().state().groupRdvWeek);
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 2);
        // The calendar requests made before the toggle, for counting the one that follows.
        const int requests = fake->count(CannedSalon::kCalendar);

        auto *box = qobject_cast<QCheckBox *>(option(u"groupRdvWeek"_s));
        QVERIFY(box);
        if (way == u"click"_s) {
            box->click();
        } else if (way == u"space"_s) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(box);
            QVERIFY(item && item->actionInterface());
            // The screen-reader path uses the box's accessible Toggle action rather than any input
            // event.
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
        QVERIFY(main->displaySettings().state().groupRdvWeek);
        QCOMPARE(PreferenceStore().flag(u"groupRdvWeek"_s), std::optional<bool>(true));
        // Grouped, the two appointments become one case of typeCase "-2000".
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 1);
        QCOMPARE(calendar().listCalendarCaseHoraire.first()->typeCase, u"-2000"_s);
        // Exactly one calendar request follows the toggle.
        QCOMPARE(fake->count(CannedSalon::kCalendar), requests + 1);
    }

    void theSeventhHiddenDayIsRefused()
    {
        open();
        // Starts in the day view, so the switch to the week view on hiding a day can be seen.
        main->frame().onSelectView(CalendarView::Day);
        DisplayOptionsArea *rows = nullptr;
        // Called only to open the display options. The rows are then taken from the drawer.
        option(QStringLiteral("hide1"));
        rows = main->drawer()->displayOptions();
        // Boxes 1 to 6 are hidden. Box 6 stores hideSaturday, box 3 hideWednesday and box 7
        // hideSunday.
        for (int day = 1; day <= 6; ++day)
            rows->hideBox(day)->click();
        QCOMPARE(main->displaySettings().state().nonWorkingDays(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(PreferenceStore().flag("hideSaturday"), std::optional<bool>(true));
        // Hiding a day shows the week.
        QCOMPARE(main->navigation().state().calendarView, CalendarView::Week);
        QCOMPARE(main->navigation().state().calendarViewHoraire, CalendarView::Week);
        QCOMPARE(calendar().calendarController->view(), CalendarView::Week);

        rows->hideBox(7)->click();
        // Hiding the seventh day is refused with a toast, and the box, the state and the store are
        // all left as they were.
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Impossible de cacher toutes les journées"));
        QVERIFY(!rows->hideBox(7)->isChecked());
        QVERIFY(!main->displaySettings().state().hideSunday);
        // The refused key is never written, not even as false.
        QVERIFY(!PreferenceStore().contains("hideSunday"));
        QCOMPARE(main->displaySettings().state().nonWorkingDays(), (QList<int>{1, 2, 3, 4, 5, 6}));

        rows->hideBox(3)->click();
        QCOMPARE(main->displaySettings().state().nonWorkingDays(), (QList<int>{1, 2, 4, 5, 6}));
        // Showing a day again stores false rather than removing the key.
        QCOMPARE(PreferenceStore().flag("hideWednesday"), std::optional<bool>(false));
    }

    void legendRows()
    {
        open();
        clickDrawer(QStringLiteral("Légende"));
        auto dialogs = layers<LegendDialog>();
        QCOMPARE(dialogs.size(), 1);
        // It opens on its button, not on its nameless layer.
        QTRY_COMPARE(focusedNameWithin(dialogs.first()), QStringLiteral("fermer"));
        QStringList texts;
        for (const LegendRow &row : dialogs.first()->rows())
            texts << row.text;
        // The rows hold the salon's two statuses, the two group rows and the waiting-list row, in
        // that order.
        QCOMPARE(texts, (QStringList{"Inscrit", "Confirmé", "Groupe de clients", "Groupe d'un client",
                                     "Statut plus foncé = Client sur la liste d'attente"}));
        // Written without "#" in the salon's statuses.
        QCOMPARE(dialogs.first()->rows().at(1).color, QColor(0x4C, 0xAF, 0x50));
        // One legendText label is expected per row, five in all.
        QCOMPARE(dialogs.first()->findChildren<QLabel *>(QStringLiteral("legendText")).size(), 5);
        // Neither a press beside it nor Escape closes it; "fermer" does.
        QTest::mouseClick(dialogs.first(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialogs.first(), Qt::Key_Escape);
        QVERIFY(dialogs.first()->isOpen());
        findButton(dialogs.first(), QStringLiteral("fermer"))->click();
        QTRY_VERIFY(layers<LegendDialog>().isEmpty());

        // A colour that does not read opens nothing.
        main->mainSession().stateForTest().listStatut[0].couleur = QStringLiteral("bleu");
        main->frame().openLegendePage();
        QVERIFY(layers<LegendDialog>().isEmpty());
        // With no statuses at all, the dialog still opens with a single row.
        main->mainSession().stateForTest().listStatut.clear();
        main->frame().openLegendePage();
        QCOMPARE(layers<LegendDialog>().size(), 1);
        QCOMPARE(layers<LegendDialog>().first()->rows().size(), 1);
    }
};

BRINDEL_TEST_MAIN(TestMainDisplay)
#include "tst_maindisplay.moc"
