/*
 * Drives the appointment page's history tab end to end against a fake web service. Each test opens
 * an AppWindow with a base page, opens a CaseHorairePage on it and switches to the history tab. It
 * then clicks discs, "more" buttons and menu entries, and counts the requests the fake received.
 * init() installs a canned reply for every endpoint the page calls, including two history rows:
 * one with a mobile and an address, one with neither. cleanup() restores the templates and deletes
 * the window and the fake, so each test starts alike. open() must run before showTab(), tab() or
 * menu(), because they read the page and window it creates.
 */
#include "support/accessiblewalk.h"
#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "support/recordingmailtransport.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "model/animalInfo.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/history/historytabwidget.h"
#include "platform/installsettings.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/tabrowbar.h"
#include "widgets/toast.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The tests count requests to this endpoint to tell how often the tab asked for its rows.
const QString kHistory = u"getCaseHoraireByClientV4.php"_s;

// Starts from the canned appointment and overrides only the id, mobile and address. An empty
// mobile or address is what greys menu entries in menusGreyWithoutMobileOrAddress. The tax rates
// are set so the receipt has readable rates; refusedEmails replaces one of them with NaN.
CaseHoraire historyRow(const QString &id, const QString &telCell, const QString &courriel)
{
    CaseHoraire c = cannedAppointment();
    c.idCaseHoraire = id;
    c.telCell = telCell;
    c.courriel = courriel;
    c.couleur = u"#2196F3"_s;
    c.tauxTPS = u"0.05"_s;
    c.tauxTVQ = u"0.09975"_s;
    return c;
}

// Only the id and name are set; an empty name is used for the entry that the "Tous" filter
// resolves to.
AnimalInfo animal(const QString &id, const QString &nom)
{
    AnimalInfo a;
    a.idAnimal = id;
    a.nomAnimal = nom;
    return a;
}

} // namespace

class TestHistoryTab : public QObject
{
    Q_OBJECT

    FakeWebService *fake = nullptr;
    // cleanup() deletes only this window and then clears the page pointer without deleting it.
    AppWindow *window = nullptr;
    CaseHorairePage *page = nullptr;

    // The salon's e-mail templates, as the editor received them.
    QString htmlRecu = u"<p>Reçu vNoFacture : vGrandTotal $</p>"_s;
    // open() assigns both templates into the page settings. cleanup() puts these values back
    // because refusedEmails blanks one of them to provoke the empty-template alert.
    QString htmlRDV = u"<p>RDV de vNomAnimal : vRDV</p>"_s;

    // The default id "0" opens the page without an existing appointment id. The license argument
    // is the value every request is expected to carry in its "license" field.
    void open(const QString &idCaseHoraire = u"0"_s)
    {
        window = new AppWindow;
        window->resize(900, 1100);
        auto *base = new Page;
        window->pageStack()->push(base);
        ParamAppInfo settings = emptyRecord<ParamAppInfo>();
        settings.htmlRecu = htmlRecu;
        settings.htmlRDV = htmlRDV;
        page = new CaseHorairePage(idCaseHoraire, {}, {u"Émilie"_s, u"Tous"_s}, {u"11"_s, u"1001"_s}, u"11"_s,
                                   u"11"_s, u"CLE-1"_s, QDateTime(QDate(2024, 4, 2), QTime(14, 0)), settings,
                                   u"0"_s, QString(), QString(), QString());
        // The page's result callback is ignored; these tests only look at the open page.
        base->openPage(page, [](const std::optional<QString> &) {});
        window->show();
        // QVERIFY in a void helper returns only from the helper, so a caller continues even if the
        // window was never exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void showTab()
    {
        // Index 2 is the history tab. Showing it is what sends the first history request:
        // withoutClientEveryRedrawAsks sees no request before this call.
        page->tabBar()->setCurrentIndex(2);
    }

    HistoryTabWidget *tab() const { return page->historyTab(); }

    // The tab of a client's appointment, its rows loaded and retained.
    void openOnAClient()
    {
        open();
        page->idClient = u"301"_s;
        showTab();
        QTRY_VERIFY(page->isListCaseHoraireLoaded);
        QTRY_VERIFY(!page->historyFetching);
    }

    ChoiceMenu *menu() const
    {
        // The topmost menu is the last open layer. A null result while none is open is what
        // QTRY_VERIFY(menu()) polls on.
        const auto menus = openLayers<ChoiceMenu>(window);
        return menus.isEmpty() ? nullptr : menus.last();
    }

    // Call this only while a menu is open, because menu() is dereferenced directly. Labels are
    // trimmed only at their ends, so inner spaces such as those of "Courriel   RDV" must match
    // exactly.
    QStringList greyed() const
    {
        QStringList labels;
        for (QPushButton *entry : menu()->entries()) {
            if (!entry->isEnabled())
                labels << entry->text().trimmed();
        }
        return labels;
    }

    // The first row's receipt asked for, up to its view-or-send question.
    void askForTheReceipt()
    {
        open();
        showTab();
        QTRY_COMPARE(tab()->rows().size(), 2);
        tab()->moreButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Envoyer reçu"_s));
        QTRY_COMPARE(fake->count(u"getSoinsExtra.php"_s), 1);
        QCOMPARE(fake->last(u"getSoinsExtra.php"_s).field(u"idCaseHoraire"_s), u"7001"_s);
        QTRY_VERIFY(findButton(window, u"Visualiser"_s));
        QVERIFY(findButton(window, u"envoyer à a@b.ca"_s));
    }

private slots:
    // A fresh fake per test. Any reply registered here can be replaced later by calling reply()
    // again with the same endpoint, which the tests do for the history rows.
    void init()
    {
        fake = new FakeWebService;
        QVERIFY(fake->isListening());
        fake->reply(u"searchClient.php"_s, u"[]"_s);
        fake->reply(u"getRace.php"_s, u"[]"_s);
        fake->reply(u"getCaseHoraireByIdV2.php"_s, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        fake->reply(u"getSoinsExtra.php"_s, u"[]"_s);
        fake->reply(u"updateCaseStatut.php"_s, u"succes"_s);
        fake->reply(kHistory, jsonOf(QList<CaseHoraire>{historyRow(u"7001"_s, u"5145551234"_s, u"a@b.ca"_s),
                                                        historyRow(u"7002"_s, QString(), QString())}));
    }

    // The toast is dismissed through a static call so a toast left by one test is not seen by the
    // next.
    void cleanup()
    {
        htmlRecu = u"<p>Reçu vNoFacture : vGrandTotal $</p>"_s;
        htmlRDV = u"<p>RDV de vNomAnimal : vRDV</p>"_s;
        ToastView::dismiss();
        delete window;
        window = nullptr;
        page = nullptr;
        delete fake;
        fake = nullptr;
    }

    // Without a client, the request carries idClient and idAnimal "0", the rows are not retained
    // and the note button stays hidden.
    void withoutClientEveryRedrawAsks()
    {
        open();
        QCOMPARE(fake->count(kHistory), 0);
        showTab();
        QTRY_COMPARE(tab()->rows().size(), 2);
        QCOMPARE(fake->last(kHistory).fields,
                 (FormFields{{u"license"_s, u"CLE-1"_s}, {u"idClient"_s, u"0"_s}, {u"idAnimal"_s, u"0"_s}}));
        QVERIFY(!page->isListCaseHoraireLoaded);
        QVERIFY(!tab()->noteButton()->isVisible());
        // Each redraw asks again (the opening's own loads redraw too); one
        // made while the same request travels joins it, so each waits for
        // the last reply first.
        for (int i = 0; i < 2; ++i) {
            // A redraw made while a history request is pending joins it and would not raise the
            // count, so each round first waits for the fetch to end.
            QTRY_VERIFY(!page->historyFetching);
            const int before = fake->count(kHistory);
            page->redraw();
            QTRY_VERIFY(fake->count(kHistory) > before);
        }
    }

    // With a client, rows are retained: two redraws send nothing. Choosing a filter entry is what
    // asks again.
    void aClientsRowsAreRetainedUntilTheFilterChanges()
    {
        open();
        page->idClient = u"301"_s;
        // The third animal has no name, so it is the entry the "Tous" filter resolves to; its id
        // "99" is the idAnimal expected below.
        page->listAnimal = {animal(u"41"_s, u"Max"_s), animal(u"42"_s, u"Rex"_s), animal(u"99"_s, QString())};
        page->listNomAnimalFiltre = {u"Max"_s, u"Rex"_s, u"Tous"_s};
        showTab();
        QTRY_VERIFY(page->isListCaseHoraireLoaded);
        QTRY_VERIFY(!page->historyFetching);
        const int asked = fake->count(kHistory);
        page->redraw();
        page->redraw();
        // The absence of a request cannot be polled, so a fixed short wait precedes the count
        // check.
        QTest::qWait(50);
        QCOMPARE(fake->count(kHistory), asked);

        // "Tous" sends the id of the new-animal row.
        tab()->filterButton()->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Tous"_s));
        QTRY_VERIFY(fake->count(kHistory) > asked);
        QCOMPARE(fake->last(kHistory).field(u"idAnimal"_s), u"99"_s);
        QCOMPARE(page->nomAnimalFiltre, u"Tous"_s);
    }

    // A status stored changes the row's colour and may give it its receipt
    // number: a client's retained rows are asked for again; a refused one
    // changes nothing and asks nothing.
    void aStatusStoredAsksForTheRowsAgain()
    {
        openOnAClient();
        int asked = fake->count(kHistory);
        // The new reply has only one row, so the row count dropping from 2 to 1 proves the tab
        // redrew from the second request.
        fake->reply(kHistory, jsonOf(QList<CaseHoraire>{historyRow(u"7001"_s, u"5145551234"_s, u"a@b.ca"_s)}));
        tab()->statusButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Confirmer"_s));
        QTRY_VERIFY(fake->count(kHistory) > asked);
        QTRY_COMPARE(tab()->rows().size(), 1);
        QTRY_VERIFY(page->isListCaseHoraireLoaded);
        ToastView::dismiss();

        QTRY_VERIFY(!page->historyFetching);
        asked = fake->count(kHistory);
        // A reply beginning "error" makes the status update fail. The status count rising by one
        // proves the update was sent, and the unchanged history count proves the rows were not
        // asked for again.
        fake->reply(u"updateCaseStatut.php"_s, u"error: refusé"_s);
        const int statuses = fake->count(u"updateCaseStatut.php"_s);
        tab()->statusButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"No show"_s));
        QTRY_COMPARE(fake->count(u"updateCaseStatut.php"_s), statuses + 1);
        QTest::qWait(50);
        QCOMPARE(fake->count(kHistory), asked);
        QVERIFY(page->isListCaseHoraireLoaded);
    }

    // The second row's disc holds the focus and the mouse chooses a status:
    // once the rows are read again the focus is on the disc of the row in
    // its place, and a screen reader reads every node on the way.
    void theFocusStaysOnTheDiscOfTheRowReadAgain()
    {
        openOnAClient();
        QTRY_COMPARE(tab()->rows().size(), 2);
        QToolButton *disc = tab()->statusButton(1);
        disc->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(disc->hasFocus());
        const int asked = fake->count(kHistory);
        // The QPointer becomes null once the old row widget is destroyed, which proves the rows
        // were rebuilt rather than repainted.
        const QPointer<QWidget> row = tab()->rows().at(1);
        clickWithMouse(disc);
        QTRY_VERIFY(menu());
        // The accessible tree is walked with the menu open, after the click and after the rebuild,
        // so every intermediate state is readable.
        verifyAccessibleTree(window);
        QPushButton *confirmer = nullptr;
        for (QPushButton *entry : menu()->entries()) {
            if (entry->text() == u"Confirmer"_s)
                confirmer = entry;
        }
        QVERIFY(confirmer);
        clickWithMouse(confirmer);
        verifyAccessibleTree(window);
        QTRY_COMPARE(fake->count(u"updateCaseStatut.php"_s), 1);
        // The id 7002 belongs to the second row, so the status went to the row whose disc held the
        // focus.
        QCOMPARE(fake->last(u"updateCaseStatut.php"_s).field(u"idCaseHoraire"_s), u"7002"_s);
        QTRY_VERIFY(fake->count(kHistory) > asked);
        QTRY_VERIFY(!row);
        QCOMPARE(tab()->rows().size(), 2);
        // The rebuilt second row's disc must hold the focus, not the destroyed one's and not the
        // first row's.
        QCOMPARE(QApplication::focusWidget(), tab()->statusButton(1));
        verifyAccessibleTree(window);
    }

    void failureShowsTheNoteButtonWhichAsksAgain()
    {
        // A 500 status with an empty body is the failure that shows the note button instead of
        // rows.
        fake->reply(kHistory, 500, u""_s);
        open();
        showTab();
        QTRY_VERIFY(tab()->noteButton()->isVisible());
        QVERIFY(tab()->rows().isEmpty());
        fake->reply(kHistory, u"[]"_s);
        page->idClient = u"301"_s;
        const int before = fake->count(kHistory);
        // The note button retries the history request. The count rises whether or not the client
        // was set just before.
        tab()->noteButton()->click();
        QTRY_VERIFY(fake->count(kHistory) > before);
        // An empty list: neither rows nor the note button.
        QTRY_VERIFY(!tab()->noteButton()->isVisible());
        QVERIFY(tab()->rows().isEmpty());
    }

    // Row 1 has neither a mobile nor an address. Its status menu greys two entries and its "more"
    // menu greys four; row 0 greys none.
    void menusGreyWithoutMobileOrAddress()
    {
        open();
        showTab();
        QTRY_COMPARE(tab()->rows().size(), 2);
        tab()->statusButton(1)->click();
        QTRY_VERIFY(menu());
        QCOMPARE(greyed(), (QStringList{u"Sms conf."_s, u"Soins terminés"_s}));
        // Each menu is dismissed and waited out before the next opens, so menu() returns the new
        // one.
        menu()->dismiss();
        QTRY_VERIFY(!menu());
        tab()->moreButton(1)->click();
        QTRY_VERIFY(menu());
        QCOMPARE(greyed(), (QStringList{u"Sms conf."_s, u"Courriel   RDV"_s, u"Envoyer reçu"_s, u"SMS"_s}));
        menu()->dismiss();
        QTRY_VERIFY(!menu());
        tab()->moreButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(greyed().isEmpty());
        // The dots of "SMS" open its sub-menu.
        auto *dots = menu()->findChild<QToolButton *>(u"historySmsDots"_s);
        QVERIFY(dots);
        dots->click();
        // The sub-menu opens as a new layer, so menu() now returns it with its four entries.
        QTRY_VERIFY(menu() && menu()->entries().size() == 4);
        QCOMPARE(menu()->entries().at(3)->text().trimmed(), u"Message 2"_s);
    }

    // "Confirmer" sends idStatut "3" at once. "Annuler" from the "more" menu first shows a
    // "SUPPRIMER" button and sends nothing until it is pressed; it then sends idStatut "99".
    void confirmAndCancel()
    {
        open();
        showTab();
        QTRY_COMPARE(tab()->rows().size(), 2);
        tab()->statusButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Confirmer"_s));
        QTRY_COMPARE(fake->count(u"updateCaseStatut.php"_s), 1);
        QCOMPARE(fake->last(u"updateCaseStatut.php"_s).fields,
                 (FormFields{{u"license"_s, u"CLE-1"_s}, {u"idCaseHoraire"_s, u"7001"_s}, {u"idStatut"_s, u"3"_s}}));

        tab()->moreButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Annuler"_s));
        QTRY_VERIFY(findButton(window, u"SUPPRIMER"_s));
        QCOMPARE(fake->count(u"updateCaseStatut.php"_s), 1);
        findButton(window, u"SUPPRIMER"_s)->click();
        QTRY_COMPARE(fake->count(u"updateCaseStatut.php"_s), 2);
        QCOMPARE(fake->last(u"updateCaseStatut.php"_s).field(u"idStatut"_s), u"99"_s);
    }

    void receiptFromTheTab()
    {
        // The transport is a local that lives for the whole test while the receipt flow runs.
        RecordingMailTransport transport;
        askForTheReceipt();
    }

    // A receipt or an appointment e-mail that must not go is not offered:
    // the alert says why, naming the appointment, until "OK"; nothing is
    // sent nor opened.
    void refusedEmails_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("alert");
        const QString named = u"\nRDV du 2024-03-15, Julie Roy, Rex"_s;
        const QString recu = u"Envoyer reçu"_s;
        QTest::newRow("receipt of 1e308") << recu << u"prixFinal"_s << u"1e308"_s
                                          << u"Reçu non envoyé : prix illisible"_s + named;
        QTest::newRow("receipt of a NaN rate") << recu << u"tauxTVQ"_s << u"NaN"_s
                                               << u"Reçu non envoyé : taux de taxes illisible"_s + named;
        QTest::newRow("receipt of an Infinity extra")
            << recu << u"extra"_s << u"Infinity"_s << u"Reçu non envoyé : montant d'extra illisible (Griffes)"_s + named;
        QTest::newRow("receipt of an empty template") << recu << u"htmlRecu"_s << u"  "_s
                                                      << u"Modèle de courriel vide : voir les paramètres du salon"_s;
        QTest::newRow("appointment e-mail of an empty template")
            << u"Courriel   RDV"_s << u"htmlRDV"_s << QString()
            << u"Modèle de courriel vide : voir les paramètres du salon"_s;
    }

    void refusedEmails()
    {
        QFETCH(QString, choice);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, alert);
        RecordingMailTransport transport;
        RecordingUrlHandoff handoff;
        CaseHoraire row = historyRow(u"7001"_s, u"5145551234"_s, u"a@b.ca"_s);
        // Dispatch on the field name. The "extra" case replaces the extras reply with a single
        // extra whose amount is the spoiled value.
        if (field == u"prixFinal"_s)
            row.prixFinal = value;
        else if (field == u"tauxTVQ"_s)
            row.tauxTVQ = value;
        else if (field == u"htmlRecu"_s)
            htmlRecu = value;
        else if (field == u"htmlRDV"_s)
            htmlRDV = value;
        else if (field == u"extra"_s)
            fake->reply(u"getSoinsExtra.php"_s, u"[{\"descSoinsExtra\":\"Griffes\",\"montantSoinsExtra\":\"%1\"}]"_s.arg(value));
        fake->reply(kHistory, jsonOf(QList<CaseHoraire>{row, historyRow(u"7002"_s, QString(), QString())}));
        open();
        showTab();
        QTRY_COMPARE(tab()->rows().size(), 2);
        tab()->moreButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(choice));
        QTRY_COMPARE(openAlertMessage(window), alert);
        // The extras are still fetched exactly once, so the refusal comes after that fetch, even
        // for the template rows.
        QCOMPARE(fake->count(u"getSoinsExtra.php"_s), 1);
        QVERIFY(!findButton(window, u"Visualiser"_s));
        // A short wait lets any late send, URL launch or border-colour update show up before
        // checking that none happened.
        QTest::qWait(50);
        QVERIFY(transport.sent.isEmpty());
        QVERIFY(handoff.launched.isEmpty());
        QCOMPARE(fake->count(u"updateCaseBorderColor.php"_s), 0);
        // The alert stays open until its "OK" button is pressed; the test then waits for it to
        // close.
        findButton(openLayers<AlertDialog>(window).first(), u"OK"_s)->click();
        QTRY_COMPARE(openLayers<AlertDialog>(window).size(), 0);
    }

    // A receipt the server did not take: the reason, in French, stays on
    // screen until "OK", whatever toast comes after it.
    void aReceiptNotSentStaysUntilRead()
    {
        RecordingMailTransport transport;
        transport.answer = MailResult{false, u"serveur de courriel injoignable"_s};
        InstallSettings account = installSettings();
        account.smtpHost = u"127.0.0.1"_s;
        account.smtpPassword = u"x"_s;
        account.receiptsSender = u"recus@salon.example"_s;
        setInstallSettings(account);
        askForTheReceipt();
        findButton(window, u"envoyer à a@b.ca"_s)->click();
        // The alert text combines the address with the transport's reason.
        QTRY_COMPARE(openAlertMessage(window), u"Courriel non envoyé à a@b.ca : serveur de courriel injoignable"_s);
        AlertDialog *alert = openLayers<AlertDialog>(window).first();
        // The failure is shown as an alert, not a toast.
        QVERIFY(!ToastView::isVisible());
        // A toast raised afterwards must not close or replace the alert.
        textToast(page, u"sauvegardé"_s);
        QCOMPARE(openLayers<AlertDialog>(window).size(), 1);
        findButton(alert, u"OK"_s)->click();
        QTRY_COMPARE(openLayers<AlertDialog>(window).size(), 0);
    }
};

BRINDEL_TEST_MAIN(TestHistoryTab)
#include "tst_historytab.moc"
