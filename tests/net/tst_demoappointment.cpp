/*
 * Drives the CaseHorairePage appointment editor against a DemoService serving a sample salon fixed
 * on 2024-03-13, checking what the editor shows and what lands in the demo's data. Each test calls
 * open, which builds an AppWindow with a base page and opens the editor from it, keeping the value
 * the editor closes with in result. init starts the demo and points webService() at it; cleanup
 * deletes the window and then the demo. save presses the save icon and gathers field errors,
 * appointmentWithExtras picks the first cell carrying extras, and some tests call demo->answer
 * directly to read the service's replies without the editor.
 */
#include "demoservice.h"

#include "support/recordingmailtransport.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "model/attenteInfo.h"
#include "model/soinsExtraInfo.h"
#include "net/webservice.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "pages/history/historytabwidget.h"
#include "platform/installsettings.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// The appointment editor opened on the demo salon, as the demo's user sees it.
class TestDemoAppointment : public QObject
{
    Q_OBJECT

    DemoService *demo = nullptr;
    // Deleted in cleanup and before a test opens a second editor; tests that never call open leave
    // it null, and deleting null does nothing.
    AppWindow *window = nullptr;
    CaseHorairePage *page = nullptr;
    // The outer optional stays empty until the editor closes; the inner one is the value it closes
    // with, which may itself be none.
    std::optional<std::optional<QString>> result;

    // On a boarding row the editor is given the boarding rows, as the
    // boarding timeline opens it.
    void open(const QString &idCaseHoraire, const QString &idAttente, const QString &idClient = {},
              const QString &nomAnimal = {}, const QString &codeSoins = {}, const QString &idToiletteur = {})
    {
        const DemoSalon &salon = demo->salon();
        // The groomer argument picks the list: a boarding row gets the salon's pension groomers,
        // any other the grooming groomers.
        const bool boarding = salon.isPension(idToiletteur);
        QStringList noms;
        QStringList ids;
        for (const ToiletteurInfo &t : boarding ? salon.pensionGroomers : salon.groomers) {
            noms << orEmpty(t.prenomToiletteur);
            ids << orEmpty(t.idToiletteur);
        }
        // "Tous" with id "1001" is appended only for grooming lists, as groomerNames and
        // groomerIds do in DemoPageTestCase.
        if (!boarding) {
            noms << u"Tous"_s;
            ids << u"1001"_s;
        }
        // With no groomer given, the editor opens on the first id of the chosen list.
        const QString groomer = idToiletteur.isEmpty() ? ids.first() : idToiletteur;
        window = new AppWindow;
        window->resize(900, 1000);
        // The editor is opened from a base page on the window's stack, and openPage's callback is
        // what fills result.
        auto *base = new Page;
        window->pageStack()->push(base);
        // The start is the day after the salon's today at 09:00; with the date set in init that is
        // 2024-03-14 09:00, which later tests check.
        page = new CaseHorairePage(idCaseHoraire, {}, noms, ids, groomer, ids.first(), salon.licenseKey,
                                   QDateTime(salon.today.addDays(1), QTime(9, 0)), salon.settings, idAttente,
                                   idClient, nomAnimal, codeSoins);
        // Cleared so a value left by an earlier open in the same test is not read as this
        // editor's.
        result.reset();
        base->openPage(page, [this](const std::optional<QString> &r) { result = r; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // The salon's mail account, whose mails the recording transport takes.
    static void useMailServer()
    {
        // Points the install settings at a mail server so the appointment and receipt mails are
        // sent; the tests read them from a RecordingMailTransport.
        InstallSettings settings = installSettings();
        settings.smtpHost = u"127.0.0.1"_s;
        settings.smtpPassword = u"x"_s;
        settings.appointmentsSender = u"rdv@salon.example"_s;
        settings.receiptsSender = u"recus@salon.example"_s;
        setInstallSettings(settings);
    }

    // The save icon pressed: the refusals shown under the fields, none when
    // the save left.
    QStringList save()
    {
        // Errors are read right after the click, so only refusals shown during it are caught; each
        // reads "objectName: error [field text]".
        page->findChild<QToolButton *>(u"saveIconButton"_s)->click();
        QStringList errors;
        for (FormFieldWidget *f : page->findChildren<FormFieldWidget *>()) {
            if (!f->errorText().isEmpty())
                errors << f->objectName() + u": "_s + f->errorText() + u" ["_s + f->text() + u"]"_s;
        }
        return errors;
    }

    // Returns the first cell, in the demo's order, with non-empty codeSoinsExtras, or nullopt when
    // none has any, which callers stop on with QVERIFY.
    std::optional<CaseHoraire> appointmentWithExtras() const
    {
        for (const CaseHoraire &cell : demo->salon().cells) {
            if (!orEmpty(cell.codeSoinsExtras).isEmpty())
                return cell;
        }
        return std::nullopt;
    }

private slots:
    void init()
    {
        // A Wednesday: the working day is the day itself.
        demo = new DemoService(DemoSalon::sample(QDate(2024, 3, 13)));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
    }

    void cleanup()
    {
        // The window, and the editor in it, is deleted before the demo service.
        delete window;
        window = nullptr;
        delete demo;
        demo = nullptr;
    }

    void theAppointmentWithTwoExtras()
    {
        const std::optional<CaseHoraire> cell = appointmentWithExtras();
        QVERIFY(cell);
        QCOMPARE(cell->dateJour, std::optional<QString>(u"2024-03-13"_s));
        QCOMPARE(cell->idToiletteur, demo->salon().groomers.first().idToiletteur);
        QCOMPARE(cell->codeSoinsExtras, std::optional<QString>(u";BD;OR;"_s));

        open(orEmpty(cell->idCaseHoraire), u"0"_s);
        // Waits for both extras and then for loading to end before any field is read.
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->prenomClientController->text(), orEmpty(cell->prenomClient));
        QCOMPARE(page->nomClientController->text(), orEmpty(cell->nomClient));
        QCOMPARE(page->nomAnimalController->text(), orEmpty(cell->nomAnimal));
        QCOMPARE(page->codeSoinsController->text(), orEmpty(cell->codeDisplay));
        QCOMPARE(page->prixFinalController->text(), orEmpty(cell->prixFinal));
        QCOMPARE(page->prixAvTxController->text(), orEmpty(cell->prixAvTx));
        QCOMPARE(page->noteRDVController->text(), u"Garder les oreilles longues"_s);
        QVERIFY(!page->courrielController->text().isEmpty());
        QCOMPARE(page->soinsExtras.listTagSoinsExtra(),
                 (QStringList{u"Brossage des dents"_s, u"Nettoyage des oreilles"_s}));
        // Each extra is written "code;description;amount;minutes~", as in "BD;Brossage des
        // dents;12.00;10~".
        QCOMPARE(page->getSoinsExtraInfoString(), u"BD;Brossage des dents;12.00;10~OR;Nettoyage des oreilles;10.00;10~"_s);
        QCOMPARE(page->nomToiletteur, orEmpty(cell->prenomToiletteur));
        // The price holds the extras, and "Av Taxes" the price with both taxes.
        QCOMPARE(::calculTaxes(page->prixFinalController->text(), u"0.05"_s, u"0.09975"_s),
                 std::optional<QString>(page->prixAvTxController->text()));
        // More than five breeds shows the breed list loaded from the service too.
        QVERIFY(page->listRace.size() > 5);
    }

    // The extra dialog offers the salon's extras, those the demo's own
    // appointments carry: chosen from its menu or typed, one takes its code,
    // amount and minutes.
    void theExtrasAreOffered()
    {
        const std::optional<CaseHoraire> cell = appointmentWithExtras();
        QVERIFY(cell);
        open(orEmpty(cell->idCaseHoraire), u"0"_s);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QTRY_VERIFY(!page->listDescSoins.isEmpty());
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(page->listDescSoins.contains(u"Brossage des dents"_s));
        QVERIFY(page->listDescSoins.contains(u"Nettoyage des oreilles"_s));
        // The booked service is still the one shown.
        QCOMPARE(page->codeSoinsController->text(), orEmpty(cell->codeDisplay));

        findButton(page, u"Ajouter Extra"_s)->click();
        // Assumes the tags widget holds at least three chips once the extras are loaded.
        page->extraTags()->chips().at(2)->click();
        ExtraDialog *dialog = page->extraDialog();
        QVERIFY(dialog);
        dialog->descriptionMenu()->click();
        // value(0) gives null when no menu opened, which the next line catches.
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        QVERIFY(menu->choose(u"Brossage des dents"_s));
        QCOMPARE(dialog->codeField()->text(), u"BD"_s);
        QCOMPARE(dialog->montantField()->text(), u"12.00"_s);
        QCOMPARE(dialog->minutesField()->text(), u"15"_s);
        // Typed, then left: the same reading.
        dialog->descriptionField()->editor()->setFocus(Qt::MouseFocusReason);
        dialog->descriptionField()->lineEdit()->selectAll();
        dialog->descriptionField()->lineEdit()->insert(u"Nettoyage des oreilles"_s);
        dialog->minutesField()->editor()->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(dialog->codeField()->text(), u"OR"_s);
        QCOMPARE(dialog->montantField()->text(), u"10.00"_s);
        dialog->okButton()->click();
        QTRY_VERIFY(!page->extraDialog() || !page->extraDialog()->isOpen());
        // Code and amount follow the typed description, but the minutes keep the 15 taken from the
        // menu, giving "~OR;Nettoyage des oreilles;10.00;15~".
        QVERIFY(page->getSoinsExtraInfoString().endsWith(u"~OR;Nettoyage des oreilles;10.00;15~"_s));
    }

    // The "RDV" tab lists the client's appointments; "Confirmer" changes the
    // status on the service, and "Courriel RDV" sends the e-mail with its
    // invitation, then marks the border.
    void theHistoryTab()
    {
        RecordingMailTransport transport;
        useMailServer();
        const std::optional<CaseHoraire> cell = appointmentWithExtras();
        QVERIFY(cell);
        open(orEmpty(cell->idCaseHoraire), u"0"_s);
        QTRY_VERIFY(!page->isLoading);
        // Index 2 is the "RDV" tab; its rows load after the switch, hence the wait.
        page->tabBar()->setCurrentIndex(2);
        QTRY_VERIFY(!page->historyTab()->rows().isEmpty());
        // The tab follows the editor's animal, whose appointments the demo
        // lists: any of its rows will do.
        QVERIFY(!page->listCaseHoraireClient.isEmpty());
        const std::optional<CaseHoraire> row = page->listCaseHoraireClient.first();
        // Rereads the demo's cells on each call so QTRY sees the service's changes; a row no
        // longer found gives a default CaseHoraire, whose fields match nothing expected.
        const auto cellNow = [this, &row] {
            for (const CaseHoraire &c : demo->salon().cells) {
                if (c.idCaseHoraire == row->idCaseHoraire)
                    return c;
            }
            return CaseHoraire();
        };
        page->onHistoryMenu(*row, u"confirmer"_s);
        QTRY_COMPARE(cellNow().idStatut, std::optional<QString>(u"3"_s));

        page->onHistoryMenu(*row, u"courrielRDV"_s);
        // The send button is found by its label, built from the row's e-mail address.
        const QString send = u"envoyer à "_s + orEmpty(row->courriel);
        QTRY_VERIFY(findButton(window, send));
        findButton(window, send)->click();
        QTRY_COMPARE(transport.sent.size(), 1);
        QCOMPARE(transport.sent.first().attachments.size(), 1);
        // The invitation goes as the single attachment, a file named invite.ics.
        QVERIFY(transport.sent.first().attachments.first().endsWith(u"/invite.ics"_s));
        QVERIFY(transport.sent.first().html.contains(orEmpty(row->nomAnimal)));
        // The border is checked on the service's cell, not the editor's row, and waited for
        // because it changes after the mail.
        QTRY_COMPARE(cellNow().borderColor, std::optional<QString>(u"#FFA500"_s));
        ToastView::dismiss();
    }

    // Marked finished from the "RDV" tab, the appointment shows its receipt
    // number there, and the receipt sent right after carries it.
    void aReceiptSentOnceFinishedHasItsNumber()
    {
        RecordingMailTransport transport;
        useMailServer();
        const std::optional<CaseHoraire> cell = appointmentWithExtras();
        QVERIFY(cell);
        const QString id = orEmpty(cell->idCaseHoraire);
        open(id, u"0"_s);
        QTRY_VERIFY(!page->isLoading);
        page->tabBar()->setCurrentIndex(2);
        // Rereads the page's list on each call, so it sees the rows the editor reloads after an
        // action, and is nullopt until the opened cell is listed.
        const auto row = [this, &id] {
            for (const CaseHoraire &c : page->listCaseHoraireClient) {
                if (c.idCaseHoraire == id)
                    return std::optional<CaseHoraire>(c);
            }
            return std::optional<CaseHoraire>();
        };
        QTRY_VERIFY(row());
        QVERIFY(orEmpty(row()->idRecu).isEmpty());
        page->onHistoryMenu(*row(), u"soinsTermines"_s);
        // The receipt number is "R" followed by the cell id: a cell "12" would get "R12".
        QTRY_COMPARE(orEmpty(row()->idRecu), u"R"_s + id);
        QCOMPARE(row()->idStatut, std::optional<QString>(u"8"_s));
        ToastView::dismiss();

        page->onHistoryMenu(*row(), u"recu"_s);
        const QString send = u"envoyer à "_s + orEmpty(row()->courriel);
        QTRY_VERIFY(findButton(window, send));
        findButton(window, send)->click();
        QTRY_COMPARE(transport.sent.size(), 1);
        // The receipt mail's heading carries the same number.
        QVERIFY(transport.sent.first().html.contains(u"<h2>Reçu no R"_s + id + u"</h2>"_s));
        ToastView::dismiss();
    }

    void theWaitingListEntry()
    {
        // A cell id of "0" with waiting entry "901" makes the editor load that entry.
        open(u"0"_s, u"901"_s);
        QTRY_VERIFY(page->attenteInfo.has_value());
        const AttenteInfo entry = *page->attenteInfo;
        // The entry names an existing appointment rather than "0".
        QVERIFY(entry.idCase != u"0"_s);
        QTRY_COMPARE(page->idClient, orEmpty(entry.idClient));
        QCOMPARE(page->prenomClientController->text(), orEmpty(entry.prenomClient));
        // The title text starts with a space, and is compared with it.
        QCOMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QTRY_VERIFY(!page->isLoading);
        // The entry moves an appointment of the coming days.
        bool moves = false;
        for (const CaseHoraire &cell : demo->salon().cells)
            moves = moves || (cell.idCaseHoraire == entry.idCase && cell.dateJour > u"2024-03-13"_s);
        QVERIFY(moves);
    }

    void aNewAppointmentWithTheClientInHand()
    {
        open(u"0"_s, u"0"_s, u"301"_s, u"Rex"_s, u"BS"_s);
        QTRY_COMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->courrielController->text(), u"julie.roy@exemple.ca"_s);
        QCOMPARE(page->dateHeureController->text(), QDateTime(QDate(2024, 3, 14), QTime(9, 0)).toString(u"yyyy-MM-dd HH:mm"_s));
        QTRY_VERIFY(page->listClient.size() >= 7);
    }

    void aNewAppointmentIsSavedIntoTheCalendar()
    {
        // A client who is not on the waiting list: no question after the save.
        const bool julieWaits = demo->answer(u"getAttenteByIdV1.php"_s, {{u"idAttente"_s, u"901"_s}})
                                    .body.contains("\"idClient\":\"301\"");
        // When entry 901 belongs to client 301, client 302 with Pistache and BC is used instead,
        // so the save is not followed by the waiting-list question; otherwise 301 with Rex and BS.
        const QString idClient = julieWaits ? u"302"_s : u"301"_s;
        open(u"0"_s, u"0"_s, idClient, julieWaits ? u"Pistache"_s : u"Rex"_s, julieWaits ? u"BC"_s : u"BS"_s);
        QTRY_VERIFY(!page->listCodeSoins.isEmpty());
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(!page->nomRaceController->text().isEmpty());
        const qsizetype before = demo->salon().cells.size();
        const QStringList errors = save();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u", "_s)));
        QTRY_VERIFY(result.has_value());
        // The closing value starts "saved~succes~0~" and ends "~no" for a save with no waiting
        // entry involved.
        QVERIFY(result->value_or(QString()).startsWith(u"saved~succes~0~"_s));
        QVERIFY(result->value_or(QString()).endsWith(u"~no"_s));
        // Exactly one cell was added, and it is appended last.
        QCOMPARE(demo->salon().cells.size(), before + 1);
        const CaseHoraire saved = demo->salon().cells.last();
        QCOMPARE(saved.idClient, std::optional<QString>(idClient));
        QCOMPARE(saved.dateJour, std::optional<QString>(u"2024-03-14"_s));
        // The start hour is kept as "9", from the 09:00 the editor opened with.
        QCOMPARE(saved.hreDebut, std::optional<QString>(u"9"_s));
        QCOMPARE(saved.codeDisplay, std::optional<QString>(julieWaits ? u"BC"_s : u"BS"_s));
        // The calendar's next load holds it.
        const HttpAnswer week = demo->answer(u"getCaseHoraireByToiletteurV14.php"_s,
                                             {{u"license"_s, demo->salon().licenseKey},
                                              {u"idToiletteur"_s, orEmpty(saved.idToiletteur)},
                                              {u"dateDebut"_s, u"2024-03-10"_s},
                                              {u"dateFin"_s, u"2024-03-16"_s}});
        QVERIFY(week.body.contains(orEmpty(saved.idCaseHoraire).toUtf8()));
    }

    // A cat carried from the client search to the cattery's row is offered
    // the cats' grooming there, and its stay is saved into the boarding.
    void aCatIsBoardedInTheCattery()
    {
        const QString chatterie = u"22"_s;
        QCOMPARE(orEmpty(demo->salon().groomer(chatterie)->prenomToiletteur), u"Chatterie"_s);
        // Passing the cattery's id makes open give the pension groomers, with no "Tous".
        open(u"0"_s, u"0"_s, u"103"_s, u"Câline"_s, u"TC"_s, chatterie);
        QTRY_VERIFY(!page->listCodeSoins.isEmpty());
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(page->listCodeSoins.contains(u"TC"_s));
        QCOMPARE(page->codeSoinsController->text(), u"TC"_s);
        QCOMPARE(page->nomRaceController->text(), u"Persan"_s);
        // A boarding stay is counted in pension, not in cells.
        const qsizetype before = demo->salon().pension.size();
        const QStringList errors = save();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u", "_s)));
        // Her client waits on the list for a grooming: the entry stays.
        QTRY_VERIFY(!openLayers<AlertDialog>(window).isEmpty());
        // "Non" keeps the client's waiting entry; the save then closes the editor.
        findButton(openLayers<AlertDialog>(window).last(), u"Non"_s)->click();
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->value_or(QString()).startsWith(u"saved~succes~"_s));
        QCOMPARE(demo->salon().pension.size(), before + 1);
        const CaseHoraire stay = demo->salon().pension.last();
        QCOMPARE(stay.idToiletteur, std::optional<QString>(chatterie));
        QCOMPARE(stay.codeSoins, std::optional<QString>(u"TC"_s));
        QCOMPARE(stay.nomAnimal, std::optional<QString>(u"Câline"_s));
    }

    void savingForTheWaitingListClientAsks()
    {
        // A first open only learns the entry's cell; the window is then deleted and the editor
        // reopened on that cell with no entry, so the save asks whether to update the list.
        open(u"0"_s, u"901"_s);
        QTRY_VERIFY(page->attenteInfo.has_value());
        const QString idCase = orEmpty(page->attenteInfo->idCase);
        delete window;
        window = nullptr;
        open(idCase, u"0"_s);
        QTRY_VERIFY(!page->listCodeSoins.isEmpty());
        QTRY_VERIFY(!page->isLoading);
        page->findChild<QToolButton *>(u"saveIconButton"_s)->click();
        QTRY_VERIFY(!openLayers<AlertDialog>(window).isEmpty());
        findButton(openLayers<AlertDialog>(window).last(), u"Oui"_s)->click();
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->value_or(QString()).startsWith(u"saved~succes~901~"_s));
        QVERIFY(result->value_or(QString()).endsWith(u"~updateAttente"_s));
        // After "Oui" the service no longer returns entry 901.
        const HttpAnswer gone = demo->answer(u"getAttenteByIdV1.php"_s, {{u"idAttente"_s, u"901"_s}});
        QCOMPARE(gone.body, QByteArray("[]"));
    }

    void aBlockIsSavedIntoTheCalendar()
    {
        // These calls pass the key "k" rather than the salon's licenseKey; the checks rely on the
        // demo answering them with it.
        const HttpAnswer kinds = demo->answer(u"getTypeCaseNA.php"_s, {{u"license"_s, u"k"_s}});
        QVERIFY(kinds.body.contains("Dîner"));
        // A cell id of "0" adds a new block; hours are decimal, so 15.5 to 16.0 runs from 15:30 to
        // 16:00.
        const HttpAnswer saved = demo->answer(u"updateCaseNA_V5.php"_s,
                                              {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, u"0"_s},
                                               {u"dateJour"_s, u"2024-03-14"_s}, {u"hreDebut"_s, u"15.5"_s},
                                               {u"hreFin"_s, u"16.0"_s}, {u"typeCaseHoraire"_s, u"-4"_s},
                                               {u"idToiletteur"_s, u"11"_s}, {u"noteRDV"_s, u"Pause"_s},
                                               {u"borderColor"_s, u""_s}});
        QVERIFY(saved.body.startsWith("succes~"));
        // The new block is appended last, with the note stored as its descFr.
        const CaseHoraire block = demo->salon().cells.last();
        QCOMPARE(block.typeCase, std::optional<QString>(u"-4"_s));
        QCOMPARE(block.descFr, std::optional<QString>(u"Pause"_s));
        const HttpAnswer again = demo->answer(
            u"getCaseHoraireById_V1.php"_s, {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, orEmpty(block.idCaseHoraire)}});
        // Read back by id, the block keeps its decimal start.
        QVERIFY(again.body.contains("15.5"));
    }

    void anUnknownAppointmentIsNone()
    {
        // Cell "1" is not in the sample, and both the cell and its extras come back as an empty
        // array.
        const HttpAnswer answer = demo->answer(u"getCaseHoraireByIdV2.php"_s,
                                               {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, u"1"_s}});
        QCOMPARE(answer.body, QByteArray("[]"));
        const HttpAnswer extras = demo->answer(u"getSoinsExtra.php"_s,
                                               {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, u"1"_s}});
        QCOMPARE(extras.body, QByteArray("[]"));
    }
};

BRINDEL_TEST_MAIN(TestDemoAppointment)
#include "tst_demoappointment.moc"
