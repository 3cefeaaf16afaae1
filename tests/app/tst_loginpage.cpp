/*
 * Widget tests of the sign-in page, run against a fake local web service. init makes a new
 * FakeWebService for each test. openLogin builds a window with a base page and opens the login
 * page over it, and the tests then drive it by typing, clicking and pressing keys. They check the
 * focus order, accessible names, the fields posted to validateLicenseKeyAndOptions.php, and how
 * replies are sorted into acceptance, refusal or service failure. They also check the stored
 * licence key and what the page stack holds afterwards. cleanup deletes the window and the fake
 * and removes the stored key, so each test starts with no key stored.
 */
#include "support/fakewebservice.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "mainscreen/maincalendar.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Lets HttpAnswer values be held in a QVariant and used as test data.
Q_DECLARE_METATYPE(HttpAnswer)

class TestLoginPage : public QObject
{
    Q_OBJECT
private:
    FakeWebService *fake = nullptr;
    // Set only by openLogin. Tests that never call it leave it null, and cleanup's delete accepts
    // null.
    AppWindow *window = nullptr;
    Page *base = nullptr;
    // A plain pointer. anAnswerReachingAClosedPage clears it itself after closing the page.
    LoginPage *login = nullptr;

    // autoOpen goes straight to the LoginPage constructor; only keyAlreadyStored passes true. The
    // base page underneath lets tests check what is left on the stack once the login page closes
    // or is replaced.
    void openLogin(bool autoOpen = false)
    {
        window = new AppWindow;
        window->resize(800, 900);
        base = new Page;
        window->pageStack()->push(base);
        login = new LoginPage(autoOpen);
        base->openPage(login);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void type(const QString &email, const QString &password)
    {
        // insert(), as typing does: keyClicks knows no accented keys.
        login->emailField()->insert(email);
        login->passwordField()->insert(password);
    }

    // Found by its label text, and null when no such button exists; pageShowsItsTexts relies on
    // that.
    QAbstractButton *connexion() { return findButton(login, QStringLiteral("Connexion")); }

    // The alert dialogs currently open as layers over the window; an empty list means none is
    // showing.
    QList<AlertDialog *> alerts() { return openLayers<AlertDialog>(window); }

    // Reads from a new PreferenceStore each time; nullopt means no key is stored.
    std::optional<QString> storedKey() { return PreferenceStore().text("licenseKey"); }

private slots:
    void init()
    {
        // A new fake for each test, so no reply or request count carries over from the previous
        // test.
        fake = new FakeWebService;
        QVERIFY(fake->isListening());
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
        login = nullptr;
        delete fake;
        fake = nullptr;
        // Removing the key keeps one test's stored key from reaching the next, and
        // resetOsKindForTesting undoes keyAlreadyStored's setOsKindForTesting.
        PreferenceStore().remove("licenseKey");
        resetOsKindForTesting();
    }

    void signInOpensWithTheFocusInCourriel()
    {
        openLogin();
        // Focus is checked through QApplication::focusWidget, which only reports focus while the
        // window is active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The page must open with the keyboard already in the address field, with no click needed.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(login->emailField()));
        // What is typed first goes to the address, then Tab to the password.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("julie@exemple.ca"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret"));
        QCOMPARE(login->emailField()->text(), QStringLiteral("julie@exemple.ca"));
        QCOMPARE(login->passwordField()->text(), QStringLiteral("secret"));
        // The next stops are the link and the button: no container between.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(login->findChild<QPushButton *>(QStringLiteral("termsLink"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(connexion()));
    }

    void signInFieldsAreNamed()
    {
        openLogin();
        QCOMPARE(QAccessible::queryAccessibleInterface(login->emailField())->text(QAccessible::Name),
                 QStringLiteral("courriel"));
        QCOMPARE(QAccessible::queryAccessibleInterface(login->passwordField())->text(QAccessible::Name),
                 QStringLiteral("mot de passe"));
    }

    void theLinkShowsItsFocus()
    {
        openLogin();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *link = login->findChild<QPushButton *>(QStringLiteral("termsLink"));
        // Compares the link's drawing before and after it gets keyboard focus. Any change in
        // pixels passes, so this checks only that focus changes how the link looks.
        const QImage before = link->grab().toImage();
        link->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(link->hasFocus());
        QVERIFY(link->grab().toImage() != before);
    }

    void pageShowsItsTexts()
    {
        openLogin();
        const QStringList labels = visibleLabelTexts(login);
        QVERIFY(labels.contains(QStringLiteral("courriel")));
        QVERIFY(labels.contains(QStringLiteral("mot de passe")));
        QVERIFY(findButton(login, QStringLiteral("Politiques de confidentialités")));
        QVERIFY(connexion());
        QCOMPARE(login->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(login->emailField()->echoMode(), QLineEdit::Normal);
        // The same colour as Theme::loginBackground.
        QCOMPARE(login->palette().color(QPalette::Window), QColor(0x94, 0x00, 0x4A));
        QVERIFY(!login->isBusy());
    }

    void acceptedSignInStoresTheKeyAndOpensTheMainScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("key");
        // The reply holds items separated by tildes, and the key is the sixth item.
        QTest::newRow("six items") << 200 << "a~b~c~12~admin~CLE-123" << "CLE-123";
        // Items 0 to 2 may be empty, and a different fifth item is still accepted.
        QTest::newRow("items 0 to 2 empty") << 200 << "~~~12~public~CLE-9" << "CLE-9";
    }

    void acceptedSignInStoresTheKeyAndOpensTheMainScreen()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, key);
        fake->reply("validateLicenseKeyAndOptions.php", status, reply);
        openLogin();
        // The password mixes characters that carry meaning in form encoding with a space and an
        // accent. The fields the fake received must match them exactly.
        type(QStringLiteral("julie+salon@exemple.ca"), QStringLiteral("m&t=p é"));
        QTest::mouseClick(connexion(), Qt::LeftButton);
        // The page is busy straight after the click, before any reply, so the request is still
        // outstanding at this point.
        QVERIFY(login->isBusy());
        QTRY_VERIFY(qobject_cast<MainCalendar *>(window->pageStack()->top()));

        // The sign-in, then the main screen's own account check with the key.
        QTRY_COMPARE(fake->count("validateLicenseKeyAndOptions.php"), 2);
        // The first request is the sign-in itself; its licence field is empty because no key is
        // stored.
        const FakeRequest sent = fake->requests("validateLicenseKeyAndOptions.php").first();
        QCOMPARE(sent.fields, (FormFields{{"license", ""},
                                          {"username", "julie+salon@exemple.ca"},
                                          {"password", "m&t=p é"}}));
        auto *main = qobject_cast<MainCalendar *>(window->pageStack()->top());
        QCOMPARE(main->pageLicense, key);
        QCOMPARE(storedKey(), std::optional<QString>(key));
        // The sign-in page is gone: the main screen lies over what was under it.
        QCOMPARE(window->pageStack()->pages(), (QList<Page *>{base, main}));
        QVERIFY(alerts().isEmpty());
    }

    // The page closed while its sign-in was out, and the answer comes
    // before the page is deleted: it stores no key and opens no screen.
    void anAnswerReachingAClosedPage()
    {
        // The answer reaches the page 100 ms after the request.
        fake->reply("validateLicenseKeyAndOptions.php",
                    FakeAnswer::text(QStringLiteral("a~b~c~12~admin~CLE-123")).late(100));
        openLogin();
        type(QStringLiteral("julie@exemple.ca"), QStringLiteral("x"));
        QTest::mouseClick(connexion(), Qt::LeftButton);
        // Waits until the request has reached the fake, so the page closes while its sign-in is
        // still outstanding.
        QTRY_COMPARE(fake->count("validateLicenseKeyAndOptions.php"), 1);
        // The QPointer shows whether the page object still exists after the events have run.
        QPointer<LoginPage> closed = login;
        login->closePage();
        // Events run; the deferred deletion waits.
        QElapsedTimer clock;
        clock.start();
        // 500 ms of event processing is well past the answer's 100 ms delay.
        while (clock.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The page still existing proves the answer reached a page that was closed but not yet
        // deleted.
        QVERIFY(closed);
        QVERIFY(!closed->isBusy());
        QCOMPARE(storedKey(), std::nullopt);
        QCOMPARE(window->pageStack()->pages(), QList<Page *>{base});
        int screens = 0;
        // Counts main screens among all the application's widgets, not only the top of the stack.
        for (QWidget *w : QApplication::allWidgets())
            screens += qobject_cast<MainCalendar *>(w) ? 1 : 0;
        QCOMPARE(screens, 0);
        // Still one request: no main screen was made, so no account check followed.
        QCOMPARE(fake->count("validateLicenseKeyAndOptions.php"), 1);
        login = nullptr;
    }

    void refusedSignIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        // Every refusal row has status 200: a bare error, an error item in sixth place, an HTML
        // page that mentions an error, only five items, and an empty body.
        QTest::newRow("error") << 200 << "error";
        QTest::newRow("error inside six items") << 200 << "a~b~c~1~admin~error:key";
        QTest::newRow("html page mentioning it") << 200 << "<html><body>Login error</body></html>";
        QTest::newRow("five items") << 200 << "a~b~c~1~admin";
        QTest::newRow("empty reply") << 200 << "";
    }

    void refusedSignIn()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        fake->reply("validateLicenseKeyAndOptions.php", status, reply);
        openLogin();
        type(QStringLiteral("julie@exemple.ca"), QStringLiteral("secret"));
        QTest::mouseClick(connexion(), Qt::LeftButton);
        QTRY_COMPARE(alerts().size(), 1);
        AlertDialog *alert = alerts().first();
        // The failure message is the alert's only visible text, with no separate title label.
        QCOMPARE(visibleLabelTexts(alert), QStringList{QStringLiteral("ÉCHEC D'AUTHENTIFICATION")});
        QVERIFY(!alert->findChild<QLabel *>(QStringLiteral("alertTitle")));
        const auto buttons = visibleButtons(alert);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Fermer"));

        // On a refusal, both fields keep what was typed so the user can correct it.
        QVERIFY(!login->isBusy());
        QVERIFY(!storedKey().has_value());
        QCOMPARE(window->pageStack()->top(), login);
        QCOMPARE(login->emailField()->text(), QStringLiteral("julie@exemple.ca"));
        QCOMPARE(login->passwordField()->text(), QStringLiteral("secret"));

        // Closing the alert leaves the sign-in page on top.
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QVERIFY(alerts().isEmpty());
        QCOMPARE(window->pageStack()->top(), login);
    }

    // The service failing is no refusal: the user is told why and may try
    // again with what was typed.
    void unreachableServiceOffersToTryAgain_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("message");
        // A service with no answer and a dropped connection give the same message.
        QTest::newRow("no reply") << FakeAnswer::silence()
                                  << "Impossible de joindre le service (aucune réponse).";
        QTest::newRow("dropped") << FakeAnswer::dropped()
                                 << "Impossible de joindre le service (aucune réponse).";
        // Status 500 wins over a body that would otherwise be accepted, so the status is checked
        // before the content.
        QTest::newRow("six items with status 500")
            << FakeAnswer::text("~~~12~public~CLE-9", 500) << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("html error page")
            << FakeAnswer::text("<html><body>Internal Server error</body></html>", 500)
            << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("not found") << FakeAnswer::text("", 404)
                                   << "Le service a répondu par une erreur (statut 404).";
    }

    void unreachableServiceOffersToTryAgain()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, message);
        fake->setServiceTimeout(300);
        fake->reply("validateLicenseKeyAndOptions.php", answer);
        openLogin();
        type(QStringLiteral("a@b.ca"), QStringLiteral("x"));
        QTest::mouseClick(connexion(), Qt::LeftButton);
        QVERIFY(login->isBusy());
        // Allows 20 seconds instead of the default 5, leaving room for the rows that get no
        // answer.
        QTRY_COMPARE_WITH_TIMEOUT(alerts().size(), 1, 20000);
        QVERIFY(!login->isBusy());
        AlertDialog *alert = alerts().first();
        QCOMPARE(visibleLabelTexts(alert), QStringList{message});
        QStringList buttons;
        for (QAbstractButton *b : visibleButtons(alert))
            buttons << b->text();
        // The buttons appear in this order: close first, then try again.
        QCOMPARE(buttons, (QStringList{"Fermer", "Réessayer"}));
        QVERIFY(!storedKey().has_value());
        QCOMPARE(window->pageStack()->top(), login);
        QCOMPARE(login->emailField()->text(), QStringLiteral("a@b.ca"));

        // "Réessayer" signs in again with the fields as they now are.
        fake->reply("validateLicenseKeyAndOptions.php", "a~b~c~12~admin~CLE-2");
        // The password is changed before retrying, to show that the retry reads the fields again
        // instead of resending the first request.
        login->passwordField()->setText(QStringLiteral("y"));
        findButton(alert, QStringLiteral("Réessayer"))->click();
        QTRY_VERIFY(qobject_cast<MainCalendar *>(window->pageStack()->top()));
        // Index 1 is the retry; the failed attempt is index 0.
        const FakeRequest again = fake->requests("validateLicenseKeyAndOptions.php").at(1);
        QCOMPARE(again.fields, (FormFields{{"license", ""}, {"username", "a@b.ca"}, {"password", "y"}}));
        QCOMPARE(storedKey(), std::optional<QString>(QStringLiteral("CLE-2")));
    }

    void emptyFieldsAreSentAsTheyAre()
    {
        fake->reply("validateLicenseKeyAndOptions.php", "error");
        openLogin();
        // Clicks without typing anything: nothing in the page stops empty fields from being sent.
        QTest::mouseClick(connexion(), Qt::LeftButton);
        QTRY_COMPARE(fake->count("validateLicenseKeyAndOptions.php"), 1);
        QCOMPARE(fake->last().fields,
                 (FormFields{{"license", ""}, {"username", ""}, {"password", ""}}));
        // The error reply still leads to the refusal alert.
        QTRY_COMPARE(alerts().size(), 1);
    }

    void busyOverlayKeepsASecondSignInFromStarting()
    {
        // The 1500 ms delay keeps the page busy while a second sign-in is tried by a click and by
        // Return.
        fake->replyLate("validateLicenseKeyAndOptions.php", 1500, "error");
        openLogin();
        QTest::mouseClick(connexion(), Qt::LeftButton);
        QVERIFY(login->isBusy());
        auto *overlay = login->findChild<BusyOverlay *>();
        QVERIFY(overlay && overlay->isVisible());
        // A real press at the button's place lands on the overlay.
        const QPoint at = connexion()->mapTo(window, connexion()->rect().center());
        // Sent through the window rather than to the button, so the press goes to whatever widget
        // is on top at that point.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!login->isBusy(), 10000);
        // The click and Return were both swallowed, so only one request reached the fake.
        QCOMPARE(fake->count("validateLicenseKeyAndOptions.php"), 1);
        QVERIFY(!overlay->isVisible());
    }

    void enterInThePasswordFieldSignsIn()
    {
        fake->reply("validateLicenseKeyAndOptions.php", "a~b~c~1~admin~K");
        openLogin();
        type(QStringLiteral("a@b.ca"), QStringLiteral("x"));
        // Return in the password field starts the sign-in just as the button does.
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<MainCalendar *>(window->pageStack()->top()));
    }

    void termsLinkHandsTheTermsPageToTheBrowser_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("expected");
        // With or without a trailing slash, and inside a folder, the site address gets terms.html
        // after exactly one slash, and any folder is kept.
        QTest::newRow("with slash") << "https://www.exemple.ca/" << "https://www.exemple.ca/terms.html";
        QTest::newRow("without slash") << "https://www.exemple.ca" << "https://www.exemple.ca/terms.html";
        QTest::newRow("in a folder") << "https://exemple.ca/brindel" << "https://exemple.ca/brindel/terms.html";
    }

    void termsLinkHandsTheTermsPageToTheBrowser()
    {
        QFETCH(QString, site);
        QFETCH(QString, expected);
        // The current install settings are copied, given a new site address, and set back before
        // the page is built.
        InstallSettings settings = installSettings();
        settings.webSiteUrl = site;
        setInstallSettings(settings);
        RecordingUrlHandoff handoff;
        openLogin();
        QTest::mouseClick(findButton(login, QStringLiteral("Politiques de confidentialités")),
                          Qt::LeftButton);
        // Exactly one address was handed off, the terms page.
        QCOMPARE(handoff.launched, QList<QUrl>{QUrl(expected)});
        // The link sends nothing to the service.
        QCOMPARE(fake->count(), 0);
    }

    void termsLinkNobodyTakesDoesNothingVisible()
    {
        InstallSettings settings = installSettings();
        settings.webSiteUrl = QStringLiteral("https://www.exemple.ca/");
        setInstallSettings(settings);
        RecordingUrlHandoff handoff;
        // The https scheme is refused, so nothing takes the link.
        handoff.refusedSchemes << QStringLiteral("https");
        openLogin();
        QTest::mouseClick(findButton(login, QStringLiteral("Politiques de confidentialités")),
                          Qt::LeftButton);
        QVERIFY(handoff.launched.isEmpty());
        // The refused link brings up no alert.
        QVERIFY(alerts().isEmpty());
    }

    void keyAlreadyStored_data()
    {
        QTest::addColumn<bool>("autoOpen");
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<int>("depth");
        // depth counts the pages on the stack. On Linux with autoOpen, the main screen replaces
        // the page: base plus main is 2.
        QTest::newRow("autoOpen opens the main screen in its place") << true << OsKind::Linux << 2;
        // On Windows the page stays under the main screen: 3.
        QTest::newRow("autoOpen on windows keeps the page under") << true << OsKind::Windows << 3;
        // With autoOpen false the page stays on top of the base: 2.
        QTest::newRow("refused key: the page stays") << false << OsKind::Linux << 2;
    }

    void keyAlreadyStored()
    {
        QFETCH(bool, autoOpen);
        QFETCH(OsKind, os);
        QFETCH(int, depth);
        setOsKindForTesting(os);
        // The key is stored before the page is built, so the page finds it when it opens.
        PreferenceStore().setText("licenseKey", "CLE-7");
        fake->reply("validateLicenseKeyAndOptions.php", "a~b~c~1~admin~CLE-7");
        openLogin(autoOpen);
        if (autoOpen) {
            QTRY_VERIFY(qobject_cast<MainCalendar *>(window->pageStack()->top()));
            QCOMPARE(qobject_cast<MainCalendar *>(window->pageStack()->top())->pageLicense,
                     QStringLiteral("CLE-7"));
        } else {
            // Gives the page 100 ms, then checks that it has not moved on by itself.
            QTest::qWait(100);
            QCOMPARE(window->pageStack()->top(), login);
        }
        QCOMPARE(window->pageStack()->depth(), depth);
        // The page itself posts nothing; the main screen checks the stored key.
        if (autoOpen) {
            QTRY_COMPARE(fake->count("validateLicenseKeyAndOptions.php"), 1);
            // The account check posts the stored key as its licence.
            QCOMPARE(fake->last("validateLicenseKeyAndOptions.php").field("license"),
                     QStringLiteral("CLE-7"));
        } else {
            // Without autoOpen, nothing is posted to the service at all.
            QCOMPARE(fake->count(), 0);
        }
    }
};

BRINDEL_TEST_MAIN(TestLoginPage)
#include "tst_loginpage.moc"
