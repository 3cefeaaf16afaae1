/*
 * Drives the main screen's drawer through the MainFrameTest fixture, which supplies the fake web
 * service, the canned salon answers, the window and the main screen used here. Each test first
 * opens the screen with open() or openWithKey(). It then acts on main->drawer() by keyboard, mouse
 * or direct calls. Finally it checks focus, visibility, accessible names, badges, the requests
 * counted by the fake and the URLs caught by a RecordingUrlHandoff. Values such as the special
 * account key, the OS kind and salon.key are set before the screen opens, and the checks read what
 * the replies produced.
 */
#include "mainframetest.h"

#include "support/recordingpagefactory.h"
#include "support/recordingurlhandoff.h"
#include "app/loginpage.h"
#include "app/session.h"
#include "app/welcomepage.h"
#include "mainscreen/frame/displayoptionsarea.h"
#include "mainscreen/frame/mainbottombar.h"
#include "platform/preferencestore.h"
#include "widgets/badgebutton.h"
#include "widgets/frameicons.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QPushButton>
#include <QSet>
#include <QTimer>

// The drawer: its header, badges and rows, the web site and support line, and signing out.
class TestMainDrawer : public MainFrameTest
{
    Q_OBJECT

private:
    // The salon opened with another key than the fixture's.
    void openWithKey(const QString &pageKey)
    {
        // The salon's answers go to the fake before openScreen(), so the requests sent while the
        // screen opens find their replies; waitUntilReady() then waits for them to be handled.
        salon.answer(*fake);
        openScreen(pageKey);
        waitUntilReady();
    }

    // The screen opened and its window active, the focus on the app bar's
    // menu button; Return on it opens the drawer.
    QToolButton *openDrawerByKeyboard()
    {
        // Each step that can fail returns nullptr instead of failing here, so the caller's
        // QVERIFY(menu) reports it.
        open();
        // The focus checks read QApplication::focusWidget(), which follows the active window, so
        // the window must be active before any key is sent.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        auto *menu = main->findChild<QToolButton *>(QStringLiteral("menuButton"));
        if (!menu)
            return nullptr;
        // TabFocusReason puts the focus on the button as if it had been reached by keyboard; the
        // Escape test later expects the focus back on this very button.
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Return);
        // The button is returned only if Return really opened the drawer, so tests can compare the
        // final focus with it.
        return main->drawer()->isOpen() ? menu : nullptr;
    }

    // Returns the first drawer tool button, in findChildren() order, whose accessible name
    // matches, or nullptr when none does.
    QToolButton *refreshButton(const QString &name)
    {
        const auto buttons = main->drawer()->findChildren<QToolButton *>();
        for (QToolButton *b : buttons) {
            if (b->accessibleName() == name)
                return b;
        }
        return nullptr;
    }

private slots:
    void drawerKeepsTheKeyboard_data()
    {
        // Key_Backtab is what Shift+Tab delivers, so the second row walks the focus backwards.
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }

    void drawerKeepsTheKeyboard()
    {
        QFETCH(int, key);
        QToolButton *menu = openDrawerByKeyboard();
        QVERIFY(menu);
        MainDrawerArea *drawer = main->drawer();
        QSet<QWidget *> visited;
        // Thirty presses are more than the drawer has focusable widgets, so the walk must wrap
        // around at least once.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QWidget *focus = QApplication::focusWidget();
            // The failure message names the class of the widget that took the focus, or says that
            // nothing has it.
            QVERIFY2(focus && drawer->isAncestorOf(focus),
                     qPrintable(focus ? focus->metaObject()->className() : QStringLiteral("nothing")));
            visited.insert(focus);
        }
        // Every row and refresh button, round and round.
        QVERIFY(visited.size() >= 9);
        // Fewer than 30 distinct widgets after 30 presses shows that the focus came round again
        // instead of escaping to new widgets.
        QVERIFY(visited.size() < 30);
        // The keys only moved the focus: the section behind the drawer is still section 0.
        QCOMPARE(main->navigation().state().bottomIndex, 0);
    }

    void escapeClosesTheDrawerFromAnyRow_data()
    {
        // Each row names where the focus starts: a row's title, a refresh button's accessible
        // name, or one of the two markers handled apart below.
        QTest::addColumn<QString>("from");
        QTest::newRow("a row") << "Paramètres";
        QTest::newRow("a row's refresh button") << "Rafraîchir les paramètres";
        QTest::newRow("the support line") << "supportLine";
        QTest::newRow("a display option") << "options";
    }

    void escapeClosesTheDrawerFromAnyRow()
    {
        QFETCH(QString, from);
        QToolButton *menu = openDrawerByKeyboard();
        QVERIFY(menu);
        MainDrawerArea *drawer = main->drawer();
        QWidget *focus = nullptr;
        if (from == QLatin1String("supportLine")) {
            focus = drawer->contactLine();
        } else if (from == QLatin1String("options")) {
            // The options are first unfolded by Return on their row; a Tab then moves the focus
            // onto a widget inside them, checked to lie in the options area.
            drawer->tile("Options d'affichage")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(main->displaySettings().state().showDisplayOptions);
            QTRY_VERIFY(drawer->displayOptions()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(drawer->displayOptions()->isAncestorOf(focus));
        } else if (DrawerTileButton *tile = drawer->tile(from)) {
            focus = tile;
        } else {
            focus = refreshButton(from);
        }
        QVERIFY(focus);
        focus->setFocus(Qt::TabFocusReason);
        // Escape goes to whatever holds the focus now, as a user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!drawer->isOpen());
        // Back where it was before the drawer opened.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menu));
    }

    void aPageOpenedFromTheDrawerGivesTheFocusBack()
    {
        RecordingPageFactory pages;
        QToolButton *menu = openDrawerByKeyboard();
        QVERIFY(menu);
        DrawerTileButton *row = main->drawer()->tile("Export CSV (Excel)");
        row->setFocus(Qt::TabFocusReason);
        // Return on the row opens a page over the main screen; QTRY waits until it reaches the top
        // of the stack.
        QTest::keyClick(row, Qt::Key_Return);
        QTRY_VERIFY(top() != main);
        Page *opened = top();
        // The new page takes the focus into itself.
        QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape on the page closes it. The focus must go back to the very row that opened it, and
        // the drawer stays open behind.
        QTRY_COMPARE(top(), static_cast<Page *>(main.data()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row));
        QVERIFY(main->drawer()->isOpen());
    }

    // The drawer's parts are panels of the window, not windows of their own.
    void theDrawersPartsArePanels()
    {
        open();
        main->openDrawer();
        QStringList roles;
        for (const char *part : {"drawerPanel", "drawerHeader"}) {
            auto *widget = main->drawer()->findChild<QWidget *>(QLatin1String(part));
            QVERIFY2(widget, part);
            // Each entry reads "name=role", so a failing comparison shows which part had which
            // role.
            roles << QString::fromLatin1(part) + u'=' + QString::number(QAccessible::queryAccessibleInterface(widget)->role());
        }
        const QString pane = QString::number(QAccessible::Pane);
        QCOMPARE(roles, (QStringList{QStringLiteral("drawerPanel=") + pane, QStringLiteral("drawerHeader=") + pane}));
    }

    void refreshButtonsAndBadgesAreNamed()
    {
        open();
        // Both counts come from the salon's replies; waiting for them before opening the drawer
        // lets the badges and descriptions reflect them.
        QTRY_COMPARE(main->mainSession().state().nbFactureNonPaye, 2);
        QTRY_COMPARE(main->mainSession().state().nbListeAttente, 4);
        main->openDrawer();
        QVERIFY(refreshButton("Rafraîchir les factures"));
        QVERIFY(refreshButton("Rafraîchir les paramètres"));
        QVERIFY(refreshButton("Rafraîchir la mise-à-jour"));
        // The unpaid-invoice count is given as the row's accessible description, and the
        // waiting-list count as the more button's.
        QCOMPARE(main->drawer()->tile("Factures")->accessibleDescription(), QStringLiteral("2 nouveaux"));
        auto *more = main->findChild<QAbstractButton *>(QStringLiteral("moreButton"));
        QCOMPARE(more->accessibleName(), QStringLiteral("Plus"));
        QCOMPARE(more->accessibleDescription(), QStringLiteral("4 nouveaux"));
    }

    void specialKeyHidesSupportAndInvoices_data()
    {
        // "opened" is the key the screen opens with, "returned" the license the account check
        // answers. Across the four rows, the support line hides when the opened key is the special
        // one. The invoice and update rows hide when the returned license is the special one.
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
        // salon.key is the license the account check returns, so it is set before openWithKey().
        salon.key = returned;
        openWithKey(opened);
        // Waits until the returned license has replaced the opened key in the session state before
        // the drawer is read.
        QTRY_COMPARE(main->mainSession().state().license, returned);
        main->openDrawer();
        MainDrawerArea *drawer = main->drawer();
        QCOMPARE(drawer->contactLine()->isVisible(), supportLine);
        QCOMPARE(drawer->tile("Factures")->isVisible(), rows);
        QCOMPARE(drawer->tile("Mise-à-jour")->isVisible(), rows);
        QVERIFY(drawer->tile("Paramètres")->isVisible());
        if (!rows) {
            // "Paramètres" follows the header.
            QWidget *header = drawer->findChild<QWidget *>(QStringLiteral("drawerHeader"));
            // With the two rows hidden, less than 20 pixels between the header's bottom and this
            // row's top shows that no gap was left where they stood.
            QVERIFY(drawer->tile("Paramètres")->y() - (header->y() + header->height()) < 20);
        }
        // The support line shows the email and, on the next line, the phone.
        if (supportLine)
            QCOMPARE(drawer->contactLine()->text(), QStringLiteral("aide@exemple.ca\n514-555-0100"));
    }

    void drawerHeaderAndBadges()
    {
        open();
        QTRY_COMPARE(main->mainSession().state().nbFactureNonPaye, 2);
        QTRY_COMPARE(main->mainSession().state().latestVersion, QStringLiteral("9.9.9"));
        QTRY_COMPARE(main->mainSession().state().nbListeAttente, 4);
        main->openDrawer();
        MainDrawerArea *drawer = main->drawer();
        // The header carries the version label built from BRINDEL_VERSION.
        QVERIFY(visibleLabelTexts(drawer).contains(QStringLiteral("Brindel v") + QStringLiteral(BRINDEL_VERSION)));
        QCOMPARE(drawer->tile("Factures")->badgeCount(), 2);
        QVERIFY(drawer->tile("Mise-à-jour")->hasBadgeDot());
        QCOMPARE(main->bottomBar()->moreButton()->badgeCount(), 4);
        // The options row's trailing icon tells folded (ExpandMore) from unfolded (ExpandLess).
        QCOMPARE(drawer->tile("Options d'affichage")->trailingIcon(), int(FrameIcon::ExpandMore));
        QVERIFY(!drawer->displayOptions()->isVisible());
        // A press beside the panel closes the drawer; the options stay as they were.
        drawer->tile("Options d'affichage")->click();
        QVERIFY(drawer->displayOptions()->isVisible());
        // The press lands 10 pixels from the drawer's right edge at height 300, beside the panel.
        QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(drawer->width() - 10, 300));
        QVERIFY(!drawer->isOpen());
        main->openDrawer();
        QVERIFY(drawer->displayOptions()->isVisible());
        QCOMPARE(drawer->tile("Options d'affichage")->trailingIcon(), int(FrameIcon::ExpandLess));

        // The refresh of "Factures" asks for both counts again.
        const int factures = fake->count("getFactureNonPaye.php");
        // The three platforms' version requests are summed, so the check holds whichever of them
        // is sent.
        const int versions = fake->count("getLatestVersionIos.php") + fake->count("getLatestVersionWindows.php")
                             + fake->count("getLatestVersionMacos.php");
        // The tile's inner button found by an empty text is its refresh button.
        findButton(drawer->tile("Factures"), QString())->click();
        QTRY_COMPARE(fake->count("getFactureNonPaye.php"), factures + 1);
        QTRY_COMPARE(fake->count("getLatestVersionIos.php") + fake->count("getLatestVersionWindows.php")
                         + fake->count("getLatestVersionMacos.php"),
                     versions + 1);
        // The refresh posts the invoice key and token as form fields, compared exactly.
        QCOMPARE(fake->last("getFactureNonPaye.php").fields,
                 (FormFields{{"idkey", "FACT+1"}, {"token", "jeton&x"}}));

        const int params = fake->count("getParam_V10.php");
        findButton(drawer->tile("Paramètres"), QString())->click();
        // The toast is checked at once; only the new settings request is awaited.
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Paramètres mis à jour"));
        QTRY_COMPARE(fake->count("getParam_V10.php"), params + 1);
    }

    void webSitePagesAndSupportLine()
    {
        setOsKindForTesting(OsKind::MacOS);
        RecordingUrlHandoff handoff;
        // An "autonome" account also gets the clipboard copy checked below.
        salon.accountType = QStringLiteral("autonome");
        open();
        clickDrawer(QStringLiteral("Factures"));
        // The query is percent-encoded: "+" in the key becomes %2B and "&" in the token %26.
        const QString invoices = QStringLiteral("https://www.exemple.ca/brindel/factures/?idkey=FACT%2B1&token=jeton%26x");
        QCOMPARE(handoff.launchedTexts(), QStringList{invoices});
        // The self-employed also get the link on the clipboard.
        QCOMPARE(handoff.clipboard, QStringList{invoices});
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Message copié dans presse-papier"));

        clickDrawer(QStringLiteral("Mise-à-jour"));
        QCOMPARE(handoff.launchedTexts().last(), QStringLiteral("https://www.exemple.ca/brindel/download.html"));

        main->drawer()->contactLine()->click();
        // The support line dials the phone as a tel: link made of digits only.
        QCOMPARE(handoff.launchedTexts().last(), QStringLiteral("tel:5145550100"));
    }

    void supportLineDialsNothingOnWindows()
    {
        setOsKindForTesting(OsKind::Windows);
        RecordingUrlHandoff handoff;
        open();
        main->openDrawer();
        main->drawer()->contactLine()->click();
        // On Windows the support line launches nothing.
        QVERIFY(handoff.launched.isEmpty());
        clickDrawer(QStringLiteral("Factures"));
        // An ordinary account gets no clipboard copy; the invoice page is still launched once.
        QCOMPARE(handoff.clipboard, QStringList());
        QCOMPARE(handoff.launched.size(), 1);
    }

    void signOutLeavesOneMainScreen()
    {
        salon.key = QStringLiteral("CLE-NOUVELLE");
        // The stored key differs from the one the check returns, so the test can tell which one
        // the new session keeps.
        PreferenceStore().setText(kLicenseKeyPreference, QStringLiteral("CLE-STOCKEE"));
        openWithKey(QStringLiteral("CLE-STOCKEE"));
        // The refresh timer may appear only after opening, hence the wait; the QPointer later
        // shows whether it was deleted.
        QTRY_VERIFY(main->mainSession().refreshTimer());
        QPointer<QTimer> timer = main->mainSession().refreshTimer();
        QVERIFY(timer->isActive());

        // An entry added by hand, so the emptiness check below proves that the sign-out cleared
        // the list.
        session().listAnnulationPension.append(CaseHoraire());
        clickDrawer(QStringLiteral("Déconnexion"));
        QVERIFY(!PreferenceStore().contains(kLicenseKeyPreference));
        // Passes if the timer was deleted (null QPointer) or merely stopped.
        QVERIFY(!timer || !timer->isActive());
        // Nothing of the signed-out session is left for the next one.
        QVERIFY(session().licenseGlobale.isEmpty());
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
        QVERIFY(session().listAnnulationPension.isEmpty());
        // The old main screen is deleted and the login page takes its place on top.
        QTRY_VERIFY(main.isNull());
        QTRY_VERIFY(qobject_cast<LoginPage *>(top()));

        // The account-check count before logging in again.
        const int checks = fake->count(CannedSalon::kAccountCheck);
        auto *login = qobject_cast<LoginPage *>(top());
        login->findChild<QLineEdit *>(QStringLiteral("courriel"))->setText(QStringLiteral("a@b.c"));
        login->findChild<QLineEdit *>(QStringLiteral("motDePasse"))->setText(QStringLiteral("x"));
        login->findChild<QPushButton *>(QStringLiteral("connexion"))->click();
        QTRY_VERIFY(qobject_cast<MainCalendar *>(top()));
        auto *second = qobject_cast<MainCalendar *>(top());
        // Logging in again sends the account check at least twice more.
        QTRY_VERIFY(fake->count(CannedSalon::kAccountCheck) >= checks + 2);
        // Exactly one main screen must exist, both among the window's children and on the page
        // stack.
        QTRY_COMPARE(window->findChildren<MainCalendar *>().size(), 1);
        int onStack = 0;
        for (Page *p : window->pageStack()->pages())
            onStack += qobject_cast<MainCalendar *>(p) ? 1 : 0;
        QCOMPARE(onStack, 1);
        QCOMPARE(session().licenseGlobale, QStringLiteral("CLE-NOUVELLE"));
        QTRY_VERIFY(!second->mainSession().groomers().listNomToiletteur.isEmpty());
        // The session's global groomer list is the new screen's own list object, compared by
        // address rather than by content.
        QCOMPARE(&session().listNomToiletteurGlobale(), &second->mainSession().groomers().listNomToiletteur);
    }
};

// The .moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
BRINDEL_TEST_MAIN(TestMainDrawer)
#include "tst_maindrawer.moc"
