/*
 * Exercises the main screen's frame: access rights per account type, floating buttons and app bar
 * per section, the refresh button's looks, search fields, date pickers, the drawer, display
 * options and the preferences they write, hidden days, the legend, date jumps, period moves,
 * reminders and the boarding timeline. MainScreenFixture supplies the fake web service, the window
 * and the main screen. init() starts a fresh fake and sets install settings; cleanup() closes the
 * screen, restores the OS kind and dismisses any toast. Each test registers replies with salon(),
 * overrides single replies where it needs to, then opens the screen and acts on it.
 */
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "app/placeholderpage.h"
#include "app/session.h"
#include "app/welcomepage.h"
#include "mainscreen/frame/displayoptionsarea.h"
#include "mainscreen/frame/drawertilebutton.h"
#include "mainscreen/frame/legenddialog.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/maincalendar.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "util/alertdialog.h"
#include "util/badgebutton.h"
#include "util/choicemenu.h"
#include "util/datepickerdialog.h"
#include "util/frameicons.h"
#include "util/multiselectdialog.h"
#include "util/toast.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The account-check request; its reply carries the account type, the license and the own groomer's
// id.
const QString kCheck = QStringLiteral("validateLicenseKeyAndOptions.php");

// Builds a successful account-check reply of "~"-separated fields, the last three being the
// groomer id, the account type and the key, in that order. For example accepted("user", "K") ends
// in "~12~user~K".
QString accepted(const QString &type, const QString &key = QStringLiteral("CLE-ITEM5"),
                 const QString &groomer = QStringLiteral("12"))
{
    return QStringLiteral("ok~Salon Poil Doux~2030-01-01~%1~%2~%3").arg(groomer, type, key);
}

// One settings object. The idkey and token carry a surrounding space and a trailing newline, which
// the invoice tests expect to be trimmed; the password is the one the "public" rows type.
const QString kSettings = QStringLiteral(
    R"([{"nomSalon":"Salon Poil Doux","hreOuverture":"09:00","hreFermeture":"17:00",)"
    R"("password":"Secret 1","idkey":" FACT+1 ","token":"jeton&x\n"}])");

// Three groomers with ids 11 to 13; the default own groomer 12 is the second of them.
const QString kToiletteurs = QStringLiteral(
    R"([{"idToiletteur":"11","prenomToiletteur":"Émilie","nomToiletteur":"Tremblay"},)"
    R"({"idToiletteur":"12","prenomToiletteur":"Mathieu","nomToiletteur":"Gagnon"},)"
    R"({"idToiletteur":"13","prenomToiletteur":"Chloé","nomToiletteur":"Bouchard"}])");

// A single boarding groomer, so listIdToiletteurPension reaches size 1.
const QString kPensionnaires =
    QStringLiteral(R"([{"idToiletteur":"21","prenomToiletteur":"Sophie","nomToiletteur":"Roy"}])");

// The second colour lacks the "#", yet the legend test expects it to be read.
const QString kStatuts = QStringLiteral(
    R"([{"idStatut":"1","statut":"Inscrit","couleur":"#2196F3"},)"
    R"({"idStatut":"3","statut":"Confirmé","couleur":"4CAF50"}])");

} // namespace

// QObject gives the test slots; MainScreenFixture gives the screen, the fake, the window and the
// helpers used throughout.
class TestMainFrame : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Registers a reply for every request the screen sends while opening; the calendar requests
    // answer empty lists. Tests that need another answer register it after this call and before
    // opening.
    void salon(const QString &type = QStringLiteral("admin"))
    {
        fake->reply(kCheck, accepted(type));
        fake->reply("getParam_V10.php", kSettings);
        fake->reply("getStatut.php", kStatuts);
        fake->reply("getToiletteurBySessionV3.php", kToiletteurs);
        fake->reply("getToiletteurPension.php", kPensionnaires);
        fake->reply("getNbAttente_V1.php", "4");
        fake->reply("getFactureNonPaye.php", "2");
        fake->reply("getLatestVersionIos.php", "9.9.9");
        fake->reply("getLatestVersionMacos.php", "9.9.9");
        fake->reply("getLatestVersionWindows.php", "9.9.9");
        for (const char *calendar : {"getCaseHoraireByToiletteurV14.php", "getRappel.php",
                                     "getCaseHorairePension_V1.php"})
            fake->reply(calendar, "[]");
    }

    // windowSize is set before openScreen() so the window opens at that size. The waits ensure the
    // selected groomer, the settings, the boarding groomer and the two statuses are all handled
    // before the test acts.
    void open(const QString &key = QStringLiteral("CLE-OUVERTE"), QSize size = QSize(1000, 700))
    {
        windowSize = size;
        openScreen(key);
        QTRY_VERIFY(main->idToiletteurSelected != QLatin1String("-1"));
        QTRY_VERIFY(main->paramApp.has_value());
        QTRY_COMPARE(main->listIdToiletteurPension.size(), 1);
        QTRY_COMPARE(main->listStatut.size(), 2);
        // The saved groomer choice, applied after the groomers' reply, puts
        // the screen back on "Horaire": a section chosen before it is undone.
        waitUntilReady();
    }

    template <typename T>
    QList<T *> layers()
    {
        return openLayers<T>(window);
    }

    // Titles of the open alert dialogs; a dialog without an "alertTitle" label adds nothing.
    QStringList alertTitles()
    {
        QStringList titles;
        for (AlertDialog *a : layers<AlertDialog>()) {
            if (auto *title = a->findChild<QLabel *>(QStringLiteral("alertTitle")))
                titles << title->text();
        }
        return titles;
    }

    // Opens the drawer and presses the named row 60 pixels from its left edge; a missing or hidden
    // row fails the test with the row's name.
    void clickDrawer(const QString &row)
    {
        main->openDrawer();
        DrawerTileButton *tile = main->drawer()->tile(row);
        QVERIFY2(tile && tile->isVisible(), qPrintable(row));
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(60, tile->height() / 2));
    }

    // Unfolds the display options if they are folded and opens the drawer, then returns the named
    // widget among them, or null.
    QWidget *option(const QString &name)
    {
        if (!main->showDisplayOptions)
            main->toggleDisplayOptions();
        main->openDrawer();
        return main->drawer()->displayOptions()->findChild<QWidget *>(name);
    }

    void clickOption(const QString &name)
    {
        auto *button = qobject_cast<QAbstractButton *>(option(name));
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

    // Exactly one choice menu must be open after the press.
    void chooseInMenu(const QString &menuButton, const QString &label)
    {
        clickOption(menuButton);
        const auto menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(label));
    }

    // Empty when the key was never stored.
    std::optional<double> storedDecimal(const QString &key) { return PreferenceStore().decimal(key); }

    Page *top() { return window->pageStack()->top(); }

    // A groomer change is ignored while a calendar load runs.
    void selectGroomer(const QString &nom)
    {
        QTRY_VERIFY(!main->isLoadingCalendar);
        main->onSelectToiletteuse(nom);
        QCOMPARE(main->nomToiletteurSelected, nom);
    }

private slots:
    // A fresh fake for each test; the special account key is cleared so only tests that set it see
    // it.
    void init()
    {
        startFakeService();
        windowSize = QSize(1000, 700);
        InstallSettings settings = installSettings();
        settings.webSiteUrl = QStringLiteral("https://www.exemple.ca/brindel");
        settings.supportEmail = QStringLiteral("aide@exemple.ca");
        settings.supportPhone = QStringLiteral("514 555 0100");
        settings.specialAccountKey = QString();
        setInstallSettings(settings);
    }

    void cleanup()
    {
        // The OS kind override and the current toast outlive a test, and later tests read
        // ToastView::current(), so both are reset here.
        closeScreen();
        resetOsKindForTesting();
        ToastView::dismiss();
    }

    // ---- rights

    void accessMatrix_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("outcome"); // open, password, refused, nothing

        // Each type's outcome applies to all six targets: "open" opens it, "password" asks the
        // salon password first, "refused" shows an access alert, "nothing" shows nothing. With
        // three more rows per type this gives 7 × 9 = 63 rows.
        const QStringList targets = {"Client", "Race", "Soins", "Factures", "Paramètres", "Export CSV (Excel)"};
        const QList<std::pair<QString, QString>> types = {
            {"admin", "open"},      {"autonome", "open"}, {"public", "password"},
            {"user", "refused"},    {"single", "refused"}, {"", "nothing"}, {"gestion", "nothing"},
        };
        for (const auto &[type, outcome] : types) {
            const QString name = type.isEmpty() ? QStringLiteral("(empty)") : type;
            for (const QString &target : targets)
                QTest::newRow(qPrintable(name + " / " + target)) << type << target << outcome;
            // "Horaire" and, with a boarding groomer, "Pensions" open for every type.
            QTest::newRow(qPrintable(name + " / Horaire")) << type << "Horaire" << "open";
            QTest::newRow(qPrintable(name + " / Pensions")) << type << "Pensions" << "open";
            // "Pensions-none" is Pensions with an empty boarding reply, refused for every type.
            QTest::newRow(qPrintable(name + " / Pensions without boarding")) << type << "Pensions-none"
                                                                             << "refused";
        }
    }

    void accessMatrix()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        RecordingUrlHandoff handoff;
        salon(type);
        // Only the "Pensions-none" row answers the boarding request with an empty list.
        const bool boarding = target != QLatin1String("Pensions-none");
        if (!boarding)
            fake->reply("getToiletteurPension.php", "[]");
        // openScreen() is called directly because open() waits for a boarding groomer that this
        // row may lack.
        openScreen();
        QTRY_VERIFY(main->idToiletteurSelected != QLatin1String("-1"));
        QTRY_VERIFY(main->paramApp.has_value());
        QTRY_COMPARE(fake->count("getToiletteurPension.php"), 1);
        // The reply handled, not only the request seen: "Pensions" opens
        // with a boarding groomer only.
        QTRY_COMPARE(main->listToiletteurPension.size(), boarding ? 1 : 0);
        QTRY_COMPARE(main->typeCompte, type);
        waitUntilReady();
        // Start away from the target section, on the calendar in the month view.
        main->onSelectMore(QStringLiteral("rappel"));
        // The reminders section has bottomIndex 5, outside the five bottom-bar sections, so a
        // refused or ignored tap leaves it on screen.
        QCOMPARE(main->bottomIndex, 5);

        // The first five targets are bottom-bar items in this order; any other target goes through
        // the drawer. For example "Race" clicks item 2 and "Factures" presses a drawer row.
        static const QStringList sections = {"Horaire", "Client", "Race", "Soins", "Pensions"};
        const QString sectionName = target == QLatin1String("Pensions-none") ? QStringLiteral("Pensions") : target;
        const int section = int(sections.indexOf(sectionName));
        if (section >= 0)
            main->bottomBar()->items().at(section)->click();
        else
            clickDrawer(target);

        // Opened means: the bottom index moved to the section, the invoice page was launched once,
        // or a placeholder page titled with the target is on top.
        const auto opened = [&] {
            if (section >= 0)
                return main->bottomIndex == section;
            if (target == QLatin1String("Factures"))
                return handoff.launched.size() == 1;
            auto *page = qobject_cast<PlaceholderPage *>(top());
            return page && page->title() == target;
        };

        if (outcome == QLatin1String("open")) {
            QVERIFY(opened());
            QVERIFY(alertTitles().isEmpty());
        } else if (outcome == QLatin1String("password")) {
            QVERIFY(!opened());
            auto *field = window->findChild<QLineEdit *>(QStringLiteral("passwordField"));
            QVERIFY(field && field->isVisible());
            // A wrong password keeps the dialog; the salon's opens.
            field->setText(QStringLiteral("secret 1"));
            findButton(window, QStringLiteral("ouvrir"))->click();
            QVERIFY(field->isVisible());
            QVERIFY(!opened());
            field->setText(QStringLiteral("Secret 1"));
            findButton(window, QStringLiteral("ouvrir"))->click();
            QTRY_VERIFY(opened());
        } else if (outcome == QLatin1String("refused")) {
            QVERIFY(!opened());
            QCOMPARE(alertTitles(), QStringList{"Accès refusé"});
            QVERIFY(visibleLabelTexts(window).contains("Vous n'avez pas l'autorisation sur cette section"));
            QVERIFY(findButton(window, QStringLiteral("fermer")));
            // moreIndex stays at 10, where the reminders section left it.
            QCOMPARE(main->moreIndex, 10);
            if (section >= 0)
                QCOMPARE(main->bottomIndex, 5);
        } else {
            QVERIFY(!opened());
            // Nothing at all: no alert, no password field, the section unchanged and no URL
            // launched.
            QVERIFY(alertTitles().isEmpty());
            QVERIFY(!window->findChild<QLineEdit *>(QStringLiteral("passwordField")));
            QCOMPARE(main->bottomIndex, 5);
            QVERIFY(handoff.launched.isEmpty());
        }
    }

    void publicBeforeTheSettingsIsAskedNothing()
    {
        salon(QStringLiteral("public"));
        // An empty settings reply leaves the settings unset, which is also why openScreen() is
        // used instead of open().
        fake->reply("getParam_V10.php", FakeAnswer::text("[]"));
        openScreen(QStringLiteral("CLE"));
        QTRY_COMPARE(main->typeCompte, QStringLiteral("public"));
        QTRY_COMPARE(fake->count("getParam_V10.php"), 1);
        // Item 1, Client, stays on section 0 and asks no password while the settings are missing.
        main->bottomBar()->items().at(1)->click();
        QCOMPARE(main->bottomIndex, 0);
        QVERIFY(!window->findChild<QLineEdit *>(QStringLiteral("passwordField")));
    }

    // ---- floating buttons and app bar per section

    void buttonsPerSection_data()
    {
        // A one-digit section is a bottom-bar index, "0-Tous" is Horaire with every groomer,
        // anything else a more-section name; "tooltip" is the plus button's expected tooltip,
        // empty when the button is hidden.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("appBar");

        const QSize wide(1000, 700);
        const QSize tall(600, 900);
        // The arrows show on the calendar in landscape, and in portrait only when every groomer is
        // shown; reminders hide the app bar.
        QTest::newRow("Horaire, landscape") << "0" << wide << "" << false << true << true;
        QTest::newRow("Horaire, portrait") << "0" << tall << "" << false << false << true;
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
        salon();
        open(QStringLiteral("CLE-OUVERTE"), size);
        bool number = false;
        // Only the first character is parsed: "listeAttente" fails it, and "0-Tous" is caught
        // before the digit case.
        const int index = section.left(1).toInt(&number);
        if (section == QLatin1String("0-Tous"))
            selectGroomer(QStringLiteral("Tous"));
        else if (number && section.size() == 1)
            main->_onItemTapped(index);
        else
            main->onSelectMore(section);

        MainFabArea *fabs = main->fabs();
        QVERIFY(fabs->refreshButton()->isVisible());
        QCOMPARE(fabs->refreshButton()->toolTip(), QStringLiteral("Rafraîchir"));
        QCOMPARE(fabs->plusButton()->isVisible(), plus);
        // getFabTooltip() is empty for sections without a plus button.
        QCOMPARE(main->getFabTooltip(), tooltip);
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
            // The plus button opens a placeholder page on top.
            QVERIFY(qobject_cast<PlaceholderPage *>(top()));
        }
    }

    void refreshLooks()
    {
        salon();
        open();
        MainFabArea *fabs = main->fabs();
        QTRY_VERIFY(!main->isLoadingCalendar);
        // The flag is cleared by hand so that the first look checked is the normal one.
        main->loadFailed = false;
        main->redraw();
        QCOMPARE(fabs->refreshLookShown(), RefreshLook::Normal);
        QCOMPARE(fabs->refreshButton()->background(), QColor(0x94, 0x00, 0x4A));
        QVERIFY(!fabs->refreshButton()->isSpinning());

        main->isLoadingCalendar = true;
        main->redraw();
        QCOMPARE(fabs->refreshLookShown(), RefreshLook::Loading);
        QVERIFY(fabs->refreshButton()->isSpinning());
        // While a load runs, a press does nothing.
        const int posted = fake->count();
        fabs->refreshButton()->click();
        QVERIFY(main->isLoadingCalendar);
        QCOMPARE(fake->count(), posted);

        main->loadFailed = true;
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

    void appBarOfTheCalendar()
    {
        salon();
        open();
        MainAppBar *bar = main->appBar();
        // The menu button's dot is checked only after the latest version has arrived.
        QTRY_COMPARE(main->latestVersion, QStringLiteral("9.9.9"));
        QVERIFY(bar->menuButton()->hasBadgeDot());
        // The name shown is that of groomer 12, the own groomer in the account check's reply.
        QCOMPARE(bar->groomerName()->text(), QStringLiteral("Mathieu"));
        QVERIFY(!bar->checkButton()->isVisible());
        QCOMPARE(bar->groomerButton()->toolTip(), QStringLiteral("Liste des employés"));

        bar->groomerButton()->click();
        auto menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QStringList names;
        // Entries list the groomers in reply order followed by "Tous", each 48 pixels high.
        for (QPushButton *b : menus.first()->entries()) {
            names << b->text();
            QCOMPARE(b->height(), 48);
        }
        QCOMPARE(names, (QStringList{"Émilie", "Mathieu", "Chloé", "Tous"}));
        // A groomer change is ignored during a load, hence the wait.
        QTRY_VERIFY(!main->isLoadingCalendar);
        QVERIFY(menus.first()->choose(QStringLiteral("Tous")));
        QCOMPARE(main->nomToiletteurSelected, QStringLiteral("Tous"));
        // The check button shows only while every groomer is selected.
        QVERIFY(bar->checkButton()->isVisible());

        // The shown groomers: OK with one box cleared.
        bar->checkButton()->click();
        auto dialogs = layers<MultiSelectDialog>();
        QCOMPARE(dialogs.size(), 1);
        // Row 1 clears the second groomer's box, leaving the first and third shown.
        dialogs.first()->rows().at(1)->click();
        findButton(window, QStringLiteral("OK"))->click();
        QTRY_COMPARE(main->setToiletteurAffiche, (QStringList{"Émilie", "Chloé"}));

        // The view menu: every groomer calendar takes the month view.
        bar->viewButton()->click();
        menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(QStringLiteral("Mois")));
        QCOMPARE(main->calendarView, CalendarView::Month);
        QCOMPARE(main->calendarViewHoraire, CalendarView::Month);
        // Every groomer's controller takes the month view, not only the current one.
        for (CalendarController *c : main->listCalendarController)
            QCOMPARE(c->view(), CalendarView::Month);
        // Kept through a visit to another section.
        main->_onItemTapped(2);
        main->_onItemTapped(0);
        QCOMPARE(main->calendarView, CalendarView::Month);
    }

    void searchFieldsKeepTheirText()
    {
        salon();
        open();
        main->_onItemTapped(1);
        QLineEdit *field = main->appBar()->searchField();
        // The app bar shows the Client section's own line edit, so its text survives a change of
        // section.
        QCOMPARE(field, main->controllerSearchClient);
        QVERIFY(field->isVisible());
        QCOMPARE(field->placeholderText(), QStringLiteral("Recherche client"));
        // The clear button appears only once the field has text.
        QVERIFY(!main->appBar()->clearButton()->isVisible());
        QTest::keyClicks(field, QStringLiteral("Tremb"));
        QCOMPARE(main->searchClient, QStringLiteral("Tremb"));
        QVERIFY(main->appBar()->clearButton()->isVisible());

        main->onSelectMore(QStringLiteral("recu"));
        QCOMPARE(main->appBar()->searchField(), main->controllerSearchRecu);
        QCOMPARE(main->appBar()->searchField()->placeholderText(), QStringLiteral("Rechercher reçu"));
        QTest::keyClicks(main->controllerSearchRecu, QStringLiteral("42"));
        QCOMPARE(main->searchRecu, QStringLiteral("42"));
        // Typing in the receipts field leaves the waiting-list search empty.
        QCOMPARE(main->searchAttente, QString());

        main->_onItemTapped(1);
        QCOMPARE(main->appBar()->searchField()->text(), QStringLiteral("Tremb"));
        main->appBar()->clearButton()->click();
        QCOMPARE(main->searchClient, QString());
        QCOMPARE(main->controllerSearchClient->text(), QString());
        // Clearing empties the Client search alone; the receipts search keeps its text.
        QCOMPARE(main->controllerSearchRecu->text(), QStringLiteral("42"));
    }

    void expenseDatesPickADay()
    {
        salon();
        open();
        main->onSelectMore(QStringLiteral("depense"));
        QVERIFY(main->controllerDateDebutDepense->isVisible());
        // The picker opens on the date already in the field, written as yyyy-MM-dd.
        main->controllerDateDebutDepense->setText(QStringLiteral("2024-03-05"));
        QTest::mouseClick(main->controllerDateDebutDepense, Qt::LeftButton);
        auto pickers = layers<DatePickerDialog>();
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers.first()->calendar()->selectedDate(), QDate(2024, 3, 5));
        QCOMPARE(pickers.first()->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(pickers.first()->calendar()->maximumDate(), QDate(3000, 12, 31));
        pickers.first()->calendar()->setSelectedDate(QDate(2024, 4, 9));
        pickers.first()->accept();
        // The accepted day is written back in the same format.
        QCOMPARE(main->controllerDateDebutDepense->text(), QStringLiteral("2024-04-09"));
    }

    // ---- drawer

    void specialKeyHidesSupportAndInvoices_data()
    {
        // Per row: the key opened with, the license the check returns, then whether the support
        // line and the invoice and update rows show. The support line follows the opened key and
        // the rows follow the returned license.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<bool>("supportLine");
        QTest::addColumn<bool>("rows");
        QTest::newRow("an ordinary key") << "CLE-1" << "CLE-2" << true << true;
        QTest::newRow("the special key") << "CLE-SPECIALE" << "CLE-SPECIALE" << false << false;
        QTest::newRow("opened with it") << "CLE-SPECIALE" << "CLE-2" << false << true;
        QTest::newRow("given it back") << "CLE-1" << "CLE-SPECIALE" << true << false;
    }

    void specialKeyHidesSupportAndInvoices()
    {
        QFETCH(QString, opened);
        QFETCH(QString, returned);
        QFETCH(bool, supportLine);
        QFETCH(bool, rows);
        InstallSettings settings = installSettings();
        settings.specialAccountKey = QStringLiteral("CLE-SPECIALE");
        setInstallSettings(settings);
        salon();
        // Registered after salon() so that the check returns this row's license.
        fake->reply(kCheck, accepted("admin", returned));
        open(opened);
        QTRY_COMPARE(main->license, returned);
        main->openDrawer();
        MainDrawerArea *drawer = main->drawer();
        QCOMPARE(drawer->contactLine()->isVisible(), supportLine);
        QCOMPARE(drawer->tile("Factures")->isVisible(), rows);
        QCOMPARE(drawer->tile("Mise-à-jour")->isVisible(), rows);
        QVERIFY(drawer->tile("Paramètres")->isVisible());
        if (!rows) {
            // "Paramètres" follows the header.
            QWidget *header = drawer->findChild<QWidget *>(QStringLiteral("drawerHeader"));
            // Less than 20 pixels below the header means the hidden rows left no gap.
            QVERIFY(drawer->tile("Paramètres")->y() - (header->y() + header->height()) < 20);
        }
        // The phone, given with spaces in init(), is shown with dashes under the email.
        if (supportLine)
            QCOMPARE(drawer->contactLine()->text(), QStringLiteral("aide@exemple.ca\n514-555-0100"));
    }

    void drawerHeaderAndBadges()
    {
        salon();
        open();
        // The replies of 2 unpaid invoices, the latest version and 4 waiting clients feed the
        // badges checked below.
        QTRY_COMPARE(main->nbFactureNonPaye, 2);
        QTRY_COMPARE(main->latestVersion, QStringLiteral("9.9.9"));
        QTRY_COMPARE(main->nbListeAttente, 4);
        main->openDrawer();
        MainDrawerArea *drawer = main->drawer();
        QVERIFY(visibleLabelTexts(drawer).contains(QStringLiteral("Brindel v") + QStringLiteral(BRINDEL_VERSION)));
        QCOMPARE(drawer->tile("Factures")->badgeCount(), 2);
        QVERIFY(drawer->tile("Mise-à-jour")->hasBadgeDot());
        QCOMPARE(main->bottomBar()->moreButton()->badgeCount(), 4);
        QCOMPARE(drawer->tile("Options d'affichage")->trailingIcon(), int(FrameIcon::ExpandMore));
        QVERIFY(!drawer->displayOptions()->isVisible());
        // A press beside the panel closes the drawer; the options stay as they were.
        drawer->tile("Options d'affichage")->click();
        QVERIFY(drawer->displayOptions()->isVisible());
        // Ten pixels from the drawer's right edge, beside the panel.
        QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(drawer->width() - 10, 300));
        QVERIFY(!drawer->isOpen());
        main->openDrawer();
        QVERIFY(drawer->displayOptions()->isVisible());
        QCOMPARE(drawer->tile("Options d'affichage")->trailingIcon(), int(FrameIcon::ExpandLess));

        // The refresh of "Factures" asks for both counts again.
        const int factures = fake->count("getFactureNonPaye.php");
        // The three platforms' version requests are summed so the count holds on any OS.
        const int versions = fake->count("getLatestVersionIos.php") + fake->count("getLatestVersionWindows.php")
                             + fake->count("getLatestVersionMacos.php");
        findButton(drawer->tile("Factures"), QString())->click();
        QTRY_COMPARE(fake->count("getFactureNonPaye.php"), factures + 1);
        QTRY_COMPARE(fake->count("getLatestVersionIos.php") + fake->count("getLatestVersionWindows.php")
                         + fake->count("getLatestVersionMacos.php"),
                     versions + 1);
        // The settings reply had a space around the key and a newline after the token; the fields
        // sent are trimmed.
        QCOMPARE(fake->last("getFactureNonPaye.php").fields,
                 (FormFields{{"idkey", "FACT+1"}, {"token", "jeton&x"}}));

        const int params = fake->count("getParam_V10.php");
        findButton(drawer->tile("Paramètres"), QString())->click();
        // The toast is checked at once, while the request count is only awaited.
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Paramètres mis à jour"));
        QTRY_COMPARE(fake->count("getParam_V10.php"), params + 1);
    }

    void webSitePagesAndSupportLine()
    {
        setOsKindForTesting(OsKind::MacOS);
        RecordingUrlHandoff handoff;
        salon(QStringLiteral("autonome"));
        open();
        clickDrawer(QStringLiteral("Factures"));
        // Trimmed, then percent-encoded: "+" becomes %2B and "&" becomes %26.
        const QString invoices = QStringLiteral("https://www.exemple.ca/brindel/factures/?idkey=FACT%2B1&token=jeton%26x");
        QCOMPARE(handoff.launchedTexts(), QStringList{invoices});
        // The self-employed also get the link on the clipboard.
        QCOMPARE(handoff.clipboard, QStringList{invoices});
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Message copié dans presse-papier"));

        clickDrawer(QStringLiteral("Mise-à-jour"));
        // The update row opens the download page under the web site URL set in init().
        QCOMPARE(handoff.launchedTexts().last(), QStringLiteral("https://www.exemple.ca/brindel/download.html"));

        main->drawer()->contactLine()->click();
        // The phone from init() is dialled as a tel: link with its spaces removed.
        QCOMPARE(handoff.launchedTexts().last(), QStringLiteral("tel:5145550100"));
    }

    void supportLineDialsNothingOnWindows()
    {
        // On Windows the support line launches nothing; cleanup() restores the OS kind.
        setOsKindForTesting(OsKind::Windows);
        RecordingUrlHandoff handoff;
        salon();
        open();
        main->openDrawer();
        main->drawer()->contactLine()->click();
        QVERIFY(handoff.launched.isEmpty());
        clickDrawer(QStringLiteral("Factures"));
        // An "admin" account gets no clipboard copy, only the launched page.
        QCOMPARE(handoff.clipboard, QStringList());
        QCOMPARE(handoff.launched.size(), 1);
    }

    void signOutLeavesOneMainScreen()
    {
        salon();
        fake->reply(kCheck, accepted("admin", "CLE-NOUVELLE"));
        // The key stored before opening, which the sign-out must remove.
        PreferenceStore().setText(kLicenseKeyPreference, QStringLiteral("CLE-STOCKEE"));
        open(QStringLiteral("CLE-STOCKEE"));
        QTRY_VERIFY(main->refreshTimer());
        QPointer<QTimer> timer = main->refreshTimer();
        QVERIFY(timer->isActive());

        // A hand-added entry, so the emptiness check below proves the sign-out cleared it.
        session().listAnnulationPension.append(CaseHoraire());
        clickDrawer(QStringLiteral("Déconnexion"));
        QVERIFY(!PreferenceStore().contains(kLicenseKeyPreference));
        // The QPointer is null if the timer was deleted; that or a stopped timer passes.
        QVERIFY(!timer || !timer->isActive());
        // Nothing of the signed-out session is left for the next one.
        QVERIFY(session().licenseGlobale.isEmpty());
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
        QVERIFY(session().listAnnulationPension.isEmpty());
        QTRY_VERIFY(main.isNull());
        QTRY_VERIFY(qobject_cast<LoginPage *>(top()));

        const int checks = fake->count(kCheck);
        auto *login = qobject_cast<LoginPage *>(top());
        login->findChild<QLineEdit *>(QStringLiteral("courriel"))->setText(QStringLiteral("a@b.c"));
        login->findChild<QLineEdit *>(QStringLiteral("motDePasse"))->setText(QStringLiteral("x"));
        login->findChild<QPushButton *>(QStringLiteral("connexion"))->click();
        QTRY_VERIFY(qobject_cast<MainCalendar *>(top()));
        auto *second = qobject_cast<MainCalendar *>(top());
        // Logging in again sends the account check at least twice more.
        QTRY_VERIFY(fake->count(kCheck) >= checks + 2);
        // One main screen in total, among the window's children and on the page stack alike.
        QTRY_COMPARE(window->findChildren<MainCalendar *>().size(), 1);
        int onStack = 0;
        for (Page *p : window->pageStack()->pages())
            onStack += qobject_cast<MainCalendar *>(p) ? 1 : 0;
        QCOMPARE(onStack, 1);
        QCOMPARE(session().licenseGlobale, QStringLiteral("CLE-NOUVELLE"));
        QTRY_VERIFY(!second->listNomToiletteur.isEmpty());
        // The session's global list is the new screen's own list, compared by address.
        QCOMPARE(&session().listNomToiletteurGlobale(), &second->listNomToiletteur);
    }

    // ---- display options

    void displayOptionsWriteTheirKeys()
    {
        salon();
        open();
        QTRY_VERIFY(!main->isLoadingCalendar);

        // With cellHeight at -1, one minus step gives 19 and one plus step gives 21, each stored.
        main->cellHeight = -1;
        clickOption(QStringLiteral("cellMinus"));
        QCOMPARE(main->cellHeight, 19.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 19.0);
        main->cellHeight = -1;
        clickOption(QStringLiteral("cellPlus"));
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 21.0);
        // At 10 a minus step changes nothing: neither the height nor the stored 21.
        main->cellHeight = 10;
        clickOption(QStringLiteral("cellMinus"));
        QCOMPARE(main->cellHeight, 10.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 21.0);

        const double font = main->calendarFontSize;
        clickOption(QStringLiteral("fontPlus"));
        // Each font step is 0.5.
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarFontSize")), font + 0.5);
        // Lowering stops at 6.
        main->calendarFontSize = 6.5;
        clickOption(QStringLiteral("fontMinus"));
        // From 6.5 the first step reaches 6.0 and the second stays there.
        clickOption(QStringLiteral("fontMinus"));
        QCOMPARE(main->calendarFontSize, 6.0);
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarFontSize")), 6.0);

        chooseInMenu(QStringLiteral("echelleMenu"), QStringLiteral("30 min"));
        // "30 min" sets both the scale and the interval to 30 and stores the scale.
        QCOMPARE(main->calendarEchelle, 30.0);
        QCOMPARE(main->intervalleMinutes, 30);
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarEchelle")), 30.0);

        auto *automatique = qobject_cast<QAbstractButton *>(findButton(main->drawer(), "hauteur automatique"));
        QVERIFY(automatique);
        // Automatic height stores a 15-minute scale and a cell height of 25 and sets a 15-minute
        // interval.
        automatique->click();
        QCOMPARE(storedDecimal(QStringLiteral("sfCalendarEchelle")), 15.0);
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), 25.0);
        QCOMPARE(main->intervalleMinutes, 15);
        findButton(main->drawer(), "Ajuster à l'écran")->click();
        // "Ajuster à l'écran" stores -1 as the cell height.
        QCOMPARE(storedDecimal(QStringLiteral("cellHeight")), -1.0);

        // Each box stores the opposite of the state it had before the click.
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
        // "2h" is stored as 120 minutes with an hours-only time format; "30 min" switches the
        // format to hours and minutes.
        QCOMPARE(PreferenceStore().integer("pensionCellEchelle"), std::optional<int>(120));
        QCOMPARE(PreferenceStore().text("pensionCellTimeFormat"), std::optional<QString>("HH"));
        chooseInMenu(QStringLiteral("pensionEchelleMenu"), QStringLiteral("30 min"));
        QCOMPARE(PreferenceStore().text("pensionCellTimeFormat"), std::optional<QString>("HH:mm"));
        QCOMPARE(main->pensionCellTimeFormat, QStringLiteral("HH:mm"));

        clickOption(QStringLiteral("widthReset"));
        QCOMPARE(storedDecimal(QStringLiteral("pensionCellWidth")), -1.0);
        // After a reset stored as -1, one plus step stores 61.
        clickOption(QStringLiteral("widthPlus"));
        QCOMPARE(storedDecimal(QStringLiteral("pensionCellWidth")), 61.0);

        chooseInMenu(QStringLiteral("mapMenu"), QStringLiteral("Waze"));
        // The chosen map app is stored and shown in the options' label.
        QCOMPARE(PreferenceStore().text("mapApp"), std::optional<QString>("Waze"));
        QVERIFY(visibleLabelTexts(main->drawer()).contains(QStringLiteral("Map :  Waze")));
    }

    void theSeventhHiddenDayIsRefused()
    {
        salon();
        open();
        // Starts in the day view so that the switch to the week view shows.
        main->onSelectView(CalendarView::Day);
        DisplayOptionsArea *rows = nullptr;
        // Called only to unfold the options and open the drawer.
        option(QStringLiteral("hide1"));
        rows = main->drawer()->displayOptions();
        // Days 1 to 6; day 6 is stored under hideSaturday.
        for (int day = 1; day <= 6; ++day)
            rows->hideBox(day)->click();
        QCOMPARE(main->nonWorkingDays, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(PreferenceStore().flag("hideSaturday"), std::optional<bool>(true));
        // Hiding a day shows the week.
        QCOMPARE(main->calendarView, CalendarView::Week);
        QCOMPARE(main->calendarViewHoraire, CalendarView::Week);
        QCOMPARE(main->calendarController->view(), CalendarView::Week);

        // The seventh day would hide them all: a toast refuses it, the box is unchecked again and
        // no hideSunday key is written.
        rows->hideBox(7)->click();
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Impossible de cacher toutes les journées"));
        QVERIFY(!rows->hideBox(7)->isChecked());
        QVERIFY(!main->hideSunday);
        QVERIFY(!PreferenceStore().contains("hideSunday"));
        QCOMPARE(main->nonWorkingDays, (QList<int>{1, 2, 3, 4, 5, 6}));

        // Showing day 3 again removes it from the list and stores false, rather than nothing,
        // under hideWednesday.
        rows->hideBox(3)->click();
        QCOMPARE(main->nonWorkingDays, (QList<int>{1, 2, 4, 5, 6}));
        QCOMPARE(PreferenceStore().flag("hideWednesday"), std::optional<bool>(false));
    }

    // ---- legend

    void legendRows()
    {
        salon();
        open();
        clickDrawer(QStringLiteral("Légende"));
        auto dialogs = layers<LegendDialog>();
        QCOMPARE(dialogs.size(), 1);
        QStringList texts;
        for (const LegendRow &row : dialogs.first()->rows())
            texts << row.text;
        // Both statuses in reply order, then the fixed explanation row.
        QCOMPARE(texts, (QStringList{"Inscrit", "Confirmé", "Statut plus foncé = Client sur la liste d'attente"}));
        // The colour without "#" still reads as this RGB value.
        QCOMPARE(dialogs.first()->rows().at(1).color, QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(dialogs.first()->findChildren<QLabel *>(QStringLiteral("legendText")).size(), 3);
        // Neither a press beside it nor Escape closes it; "fermer" does.
        QTest::mouseClick(dialogs.first(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialogs.first(), Qt::Key_Escape);
        QVERIFY(dialogs.first()->isOpen());
        findButton(dialogs.first(), QStringLiteral("fermer"))->click();
        QTRY_VERIFY(layers<LegendDialog>().isEmpty());

        // A colour that does not read opens nothing.
        main->listStatut[0].couleur = QStringLiteral("bleu");
        main->openLegendePage();
        QVERIFY(layers<LegendDialog>().isEmpty());
        // With no status at all the legend still opens, with only the fixed row.
        main->listStatut.clear();
        main->openLegendePage();
        QCOMPARE(layers<LegendDialog>().size(), 1);
        QCOMPARE(layers<LegendDialog>().first()->rows().size(), 1);
    }

    // ---- date jump, sections, reminders

    void dateJumpBoundsAndTargets()
    {
        salon();
        open();
        selectGroomer(QStringLiteral("Tous"));
        // "Tous" has its own id, distinct from the groomers' 11 to 13.
        QCOMPARE(main->idToiletteurSelected, QStringLiteral("1001"));
        main->showPickerJumpToDate();
        auto pickers = layers<DatePickerDialog>();
        QCOMPARE(pickers.size(), 1);
        QCalendarWidget *calendar = pickers.first()->calendar();
        QCOMPARE(pickers.first()->helpText(), QStringLiteral("Sauter à la date"));
        // The picker allows 2000-01-01 to 2101-01-01 and starts on today.
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        calendar->setSelectedDate(QDate(1999, 12, 31));
        // A date before the minimum is clamped to it by the calendar widget.
        QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
        calendar->setSelectedDate(QDate(2030, 6, 12));
        pickers.first()->accept();
        // Accepting selects the chosen day at midnight, and every groomer's calendar both shows
        // and selects it.
        const QDateTime day(QDate(2030, 6, 12), QTime(0, 0));
        QCOMPARE(main->dateSelected, day);
        for (CalendarController *c : main->listCalendarController) {
            QCOMPARE(c->displayDate().date(), day.date());
            QCOMPARE(c->selectedDate(), day);
        }

        // One groomer: only the single calendar moves, nothing is selected.
        selectGroomer(QStringLiteral("Émilie"));
        QCOMPARE(main->idToiletteurSelected, QStringLiteral("11"));
        // The second calendar's selection is cleared so the next check shows the jump does not
        // select it again.
        main->listCalendarController.at(1)->setSelectedDate(QDateTime());
        main->jumpToDate(QDate(2031, 1, 5));
        // Only the single calendar moves; the second keeps the earlier date and stays unselected.
        QCOMPARE(main->calendarController->displayDate().date(), QDate(2031, 1, 5));
        QCOMPARE(main->listCalendarController.at(1)->displayDate().date(), QDate(2030, 6, 12));
        QVERIFY(!main->listCalendarController.at(1)->selectedDate().isValid());

        // Dismissed: nothing moves.
        main->showPickerJumpToDate();
        // Dismissing leaves the single calendar on the last jumped date.
        layers<DatePickerDialog>().first()->dismiss();
        QCOMPARE(main->calendarController->displayDate().date(), QDate(2031, 1, 5));
    }

    void periodMoves()
    {
        salon();
        open();
        selectGroomer(QStringLiteral("Tous"));
        QCOMPARE(main->idToiletteurSelected, QStringLiteral("1001"));
        // In the week view one arrow press moves every calendar by seven days.
        main->onSelectView(CalendarView::Week);
        QList<QDate> before;
        for (CalendarController *c : main->listCalendarController)
            before << c->displayDate().date();
        main->fabs()->previousButton()->click();
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(main->listCalendarController.at(i)->displayDate().date(), before.at(i).addDays(-7));
        main->fabs()->nextButton()->click();
        main->fabs()->nextButton()->click();
        // One press back and two forward leave each calendar a week after where it began.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(main->listCalendarController.at(i)->displayDate().date(), before.at(i).addDays(7));
    }

    void rappelFallsBackToTheFirstGroomer_data()
    {
        QTest::addColumn<QString>("ownGroomer");
        QTest::addColumn<QString>("shown");
        // Groomer 13 is in the reply, so the reminders show that groomer; 99 is not, so they fall
        // back to the list's first groomer.
        QTest::newRow("own groomer in the list") << "13" << "Chloé";
        QTest::newRow("own groomer missing") << "99" << "Émilie";
    }

    void rappelFallsBackToTheFirstGroomer()
    {
        QFETCH(QString, ownGroomer);
        QFETCH(QString, shown);
        salon();
        fake->reply(kCheck, accepted("admin", "CLE", ownGroomer));
        // A stored choice of every groomer, so the screen opens on "Tous".
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Tous"));
        open();
        QTRY_COMPARE(main->idToiletteurSelected, QStringLiteral("1001"));
        main->bottomBar()->openMorePopup();
        auto menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QStringList entries;
        for (QPushButton *b : menus.first()->entries())
            entries << b->text();
        // The more menu lists the five more sections in this order.
        QCOMPARE(entries, (QStringList{"Liste d'attente", "Modele Horaire", "Dépenses", "Liste des reçus", "Rappel"}));
        QVERIFY(menus.first()->choose(QStringLiteral("Rappel")));
        QCOMPARE(main->bottomIndex, 5);
        QCOMPARE(main->moreIndex, 10);
        QCOMPARE(main->nomToiletteurSelected, shown);
        // The shown groomer changes, but the selected id stays that of "Tous".
        QCOMPARE(main->idToiletteurSelected, QStringLiteral("1001"));
        QCOMPARE(main->calendarView, CalendarView::Month);
        QCOMPARE(main->calendarController->view(), CalendarView::Month);
        QVERIFY(!main->appBar()->isVisible());

        // "Horaire" leaves the month view for the view of the section.
        main->bottomBar()->items().at(0)->click();
        QCOMPARE(main->bottomIndex, 0);
        // Horaire's own view is the work week, and moreIndex still holds 10.
        QCOMPARE(main->calendarView, CalendarView::WorkWeek);
        QCOMPARE(main->moreIndex, 10);
    }

    void boardingSectionShowsTheTimeline()
    {
        salon();
        open();
        // Item 4 is the boarding section.
        main->bottomBar()->items().at(4)->click();
        QCOMPARE(main->bottomIndex, 4);
        QVERIFY(main->pensionCalendar()->isVisible());
        QVERIFY(main->appBar()->annulationButton()->isVisible());
        QCOMPARE(main->appBar()->annulationButton()->toolTip(), QStringLiteral("Annulation"));
        // The cancellation button's badge follows nbAnnulationPension after a redraw.
        main->nbAnnulationPension = 3;
        main->redraw();
        QCOMPARE(main->appBar()->annulationButton()->badgeCount(), 3);
        QVERIFY(main->bottomBar()->items().at(4)->isCurrent());

        // Back on "Horaire", the calendar loads its own dates, not the timeline's day.
        QTRY_VERIFY(fake->count("getCaseHorairePension_V1.php") > 0);
        QTRY_VERIFY(!main->isLoadingCalendar);
        // The timeline has loaded its single visible day before the switch.
        QTRY_COMPARE(main->visibleDates->visibleDates.size(), 1);
        const int loads = fake->count("getCaseHoraireByToiletteurV14.php");
        main->bottomBar()->items().at(0)->click();
        QTRY_VERIFY(fake->count("getCaseHoraireByToiletteurV14.php") > loads);
        const QList<QDate> shown = main->singleCalendar()->visibleDates();
        // The new Horaire request spans the single calendar's visible dates, first to last in ISO
        // format; more than one day shows it is not the timeline's day.
        QTRY_COMPARE(fake->last("getCaseHoraireByToiletteurV14.php").field("dateFin"),
                     shown.last().toString(Qt::ISODate));
        QCOMPARE(fake->last("getCaseHoraireByToiletteurV14.php").field("dateDebut"),
                 shown.first().toString(Qt::ISODate));
        QVERIFY(shown.size() > 1);
    }
};

// The .moc include below supplies the Q_OBJECT code for the class declared in this .cpp file.
BRINDEL_TEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
