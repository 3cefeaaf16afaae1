/*
 * Drives the salon settings page inside a host window, with every request answered by the
 * fixture's fake service object. Each test queues a load reply, opens the page, then types, picks
 * hours or chooses addresses the way a user would. It then checks what was posted, the result the
 * host received, and any toast shown. init answers every save with success, so only tests about
 * failures replace that reply. The helpers type with real key events so that the page's change
 * tracking and length limits run as they would for a user.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/common/addressfieldwidget.h"
#include "pages/settings/paramapppage.h"
#include "platform/osinfo.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/datetimepickerdialog.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/fields/typeaheadpopup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// Every setting gets a distinct value, so a save that drops, renames or swaps a field fails the
// full comparison in theSavePostsEverySetting. noteRedir holds HTML markup, a line break tag and
// an entity, to exercise its conversion into plain lines.
ParamAppInfo salon()
{
    ParamAppInfo p;
    p.nomSalon = u"Chez Fido"_s;
    p.telSalon = u"5145550100"_s;
    p.adresseInitiale = u"1234, rue Saint-Denis, Montréal"_s;
    p.urlRdv = u"https://rdv.example/fido"_s;
    p.urlLogo = u""_s;
    p.afficherAdresse = u"1"_s;
    p.heureRappel = u"10:00"_s;
    p.hreOuverture = u"08:30"_s;
    p.hreFermeture = u"17:45"_s;
    p.googleBusiness = u"g"_s;
    p.facebookId = u"42"_s;
    p.clickCancel = u"0"_s;
    p.noteRedir = u"Merci<br>L&apos;équipe"_s;
    p.msgConfirmation = u"vNomSalon : RDV le vRDV."_s;
    p.msgRappel = u"Rappel : vNomAnimal demain"_s;
    p.msgTermine = u"Prêt !"_s;
    p.msg1 = u"m1"_s;
    p.msg2 = u"m2"_s;
    p.rdvCondition = u"24 h d'avance"_s;
    p.noTPS = u"123 RT"_s;
    p.noTVQ = u"456 TQ"_s;
    p.tauxTPS = u"0.05"_s;
    p.tauxTVQ = u"0.09975"_s;
    p.password = u"s3cret"_s;
    p.labelNote1 = u"N1"_s;
    p.labelNote2 = u"N2"_s;
    p.labelNote3 = u"N3"_s;
    p.labelNote4 = u"N4"_s;
    p.borderBlack = u"Mord"_s;
    p.borderRed = u"Agressif"_s;
    p.borderYellow = u"Nerveux"_s;
    p.borderOrange = u"Premier"_s;
    p.borderTurquoise = u"Chiot"_s;
    p.borderGreen = u"Fidèle"_s;
    p.borderBlue = u"Paiement"_s;
    p.htmlRecu = u"<html>reçu</html>"_s;
    return p;
}

// The fake service matches requests by these names, so loads and saves are counted separately.
const QString kLoad = u"getParam_V10.php"_s;
const QString kSave = u"updateParam_V8.php"_s;

} // namespace

class TestParamAppPage : public RecordPageTestCase
{
    Q_OBJECT

    ParamAppPage *param = nullptr;

    void open()
    {
        // Waits only until exactly one load request has gone out, not for its reply. Callers that
        // need the data wait on isLoaded.
        param = host->open(new ParamAppPage(u"CLE"_s));
        QTRY_COMPARE(fake->count(kLoad), 1);
    }
    void openLoaded()
    {
        // The reply must be queued before open so that the page's first load receives it.
        fake->reply(kLoad, jsonArrayOf(QList<ParamAppInfo>{salon()}));
        open();
        QTRY_VERIFY(param->isLoaded());
    }
    // Looks a widget up by its stored key, whereas formField looks one up by its label.
    FormFieldWidget *field(const char *key) const { return param->settingField(QString::fromUtf8(key)); }
    // Types at the end of a growing field.
    static void typeAtEnd(FormFieldWidget *f, const QString &text)
    {
        // Moving the cursor to the end first makes the typed text append rather than replace.
        // Multi-line fields expose a text edit and single-line fields a line edit.
        f->editor()->setFocus();
        if (f->textEdit())
            f->textEdit()->moveCursor(QTextCursor::End);
        else
            f->lineEdit()->end(false);
        QTest::keyClicks(f->editor(), text);
    }
    static void replaceAll(FormFieldWidget *f, const QString &text)
    {
        // Selecting everything first makes the first typed key replace the old value. Real key
        // clicks are used so the page sees a user edit.
        f->editor()->setFocus();
        if (f->textEdit())
            f->textEdit()->selectAll();
        else
            f->lineEdit()->selectAll();
        QTest::keyClicks(f->editor(), text);
    }
    void pressBack() { QTest::mouseClick(param->appBar()->backButton(), Qt::LeftButton); }
    AlertDialog *leaveDialog() const
    {
        // Returns the most recent alert, or null while none is open, so QTRY_VERIFY can poll it
        // until the dialog appears.
        const auto dialogs = openLayers<AlertDialog>(page);
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }
    // The last request posted to the save endpoint.
    FakeRequest saved() const { return fake->last(kSave); }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        // Every save succeeds unless a test replaces this reply.
        fake->reply(kSave, u"succes"_s);
    }

    void cleanup()
    {
        // The forced OS kind and any visible toast would otherwise carry over into the next test,
        // so they are reset before the base cleanup runs.
        resetOsKindForTesting();
        ToastView::dismiss();
        RecordPageTestCase::cleanup();
    }

    void theSalonsSettingsShown()
    {
        openLoaded();
        QCOMPARE(param->title(), u"Paramètres"_s);
        // The load request posts only the license.
        QCOMPARE(fake->last(kLoad).fields, (FormFields{{"license", "CLE"}}));
        QCOMPARE(field("nomSalon")->text(), u"Chez Fido"_s);
        QCOMPARE(field("hreOuverture")->text(), u"08:30"_s);
        QCOMPARE(field("rdvCondition")->text(), u"24 h d'avance"_s);
        // The stored markup of the policy becomes two lines.
        QCOMPARE(field("noteRedir")->text(), u"Merci\nL'équipe"_s);
        // The counter counts the converted text: "Merci", the line break and "L'équipe" make 5 + 1
        // + 8 = 14 characters, against a limit of 92.
        QCOMPARE(param->counter(u"noteRedir"_s)->text(), u"14/92"_s);
        // Looking the field up by its label finds the same widget as looking it up by its key.
        QCOMPARE(param->formField(u"Identifiant de la page Facebook ex.: 123456789"_s), field("facebookId"));
        QCOMPARE(param->formField(u"Afficher adresse"_s)->hint(), u"afficher adresse"_s);
        // Hour fields cannot be typed into. Their values come only from the hour picker.
        QVERIFY(field("hreOuverture")->isReadOnly());
        // "SMS de rappel" is loaded but never shown.
        QCOMPARE(field("msgRappel")->text(), u"Rappel : vNomAnimal demain"_s);
        QVERIFY(!field("msgRappel")->isVisibleTo(param));
        QVERIFY(!param->counter(u"msgRappel"_s)->isVisibleTo(param));
        QVERIFY(field("msgTermine")->isVisibleTo(param));
        // Filling the fields from the load does not count as a change.
        QVERIFY(!param->isModified());
    }

    void thePasswordStaysHidden()
    {
        openLoaded();
        FormFieldWidget *password = param->formField(u"Mot de passe admin"_s);
        QVERIFY(password);
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), u"s3cret"_s);
        // The password field has no button to reveal it. Its displayed text is masked, and no
        // label on the page repeats the stored value.
        QVERIFY(password->findChildren<QAbstractButton *>().isEmpty());
        QVERIFY(password->lineEdit()->displayText() != u"s3cret"_s);
        const auto labels = param->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            QVERIFY(!label->text().contains(u"s3cret"_s));
    }

    void untouchedSaveCancels_data()
    {
        QTest::addColumn<bool>("textButton");
        QTest::newRow("enreg.") << true;
        QTest::newRow("save icon") << false;
    }

    void untouchedSaveCancels()
    {
        QFETCH(bool, textButton);
        openLoaded();
        if (textButton)
            QTest::mouseClick(param->appBar()->saveTextButton(), Qt::LeftButton);
        else
            pressSaveIcon(param);
        // Saving with no changes closes the page with "cancel" and posts nothing, whether the text
        // button or the icon is used.
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"cancel"_s));
        QCOMPARE(fake->count(kSave), 0);
    }

    void theSavePostsEverySetting()
    {
        openLoaded();
        // The typed rate is posted as typed, minus sign included.
        replaceAll(field("tauxTPS"), u"-0.05"_s);
        QVERIFY(param->isModified());
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
        // Some posted names differ from the loaded ones: hreOuverture goes out as heureOuverture,
        // hreFermeture as heureFermeture and rdvCondition as msgCondition. noteRedir is posted as
        // plain text with a newline, not the loaded markup.
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                             {"afficherAdresse", "1"},
                                             {"heureRappel", "10:00"},
                                             {"heureOuverture", "08:30"},
                                             {"heureFermeture", "17:45"},
                                             {"msgConfirmation", "vNomSalon : RDV le vRDV."},
                                             {"msgRappel", "Rappel : vNomAnimal demain"},
                                             {"msgTermine", "Prêt !"},
                                             {"noTPS", "123 RT"},
                                             {"noTVQ", "456 TQ"},
                                             {"tauxTPS", "-0.05"},
                                             {"tauxTVQ", "0.09975"},
                                             {"nomSalon", "Chez Fido"},
                                             {"urlRdv", "https://rdv.example/fido"},
                                             {"urlLogo", ""},
                                             {"adresseInitiale", "1234, rue Saint-Denis, Montréal"},
                                             {"password", "s3cret"},
                                             {"labelNote1", "N1"},
                                             {"labelNote2", "N2"},
                                             {"labelNote3", "N3"},
                                             {"labelNote4", "N4"},
                                             {"borderBlack", "Mord"},
                                             {"borderRed", "Agressif"},
                                             {"borderYellow", "Nerveux"},
                                             {"borderOrange", "Premier"},
                                             {"borderTurquoise", "Chiot"},
                                             {"borderGreen", "Fidèle"},
                                             {"borderBlue", "Paiement"},
                                             {"msg1", "m1"},
                                             {"msg2", "m2"},
                                             {"msgCondition", "24 h d'avance"},
                                             {"telSalon", "5145550100"},
                                             {"googleBusiness", "g"},
                                             {"facebookId", "42"},
                                             {"clickCancel", "0"},
                                             {"noteRedir", "Merci\nL'équipe"}}));
    }

    void aTypedPolicyKeepsItsLineBreak()
    {
        openLoaded();
        replaceAll(field("noteRedir"), u"Stationnement"_s);
        // Return in the multi-line field inserts a line break instead of submitting.
        QTest::keyClick(field("noteRedir")->editor(), Qt::Key_Return);
        // Typed as a keyboard's composition would enter it.
        field("noteRedir")->textEdit()->insertPlainText(u"à l'arrière"_s);
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        // The break is posted as a plain "\n".
        QCOMPARE(saved().field(u"noteRedir"_s), u"Stationnement\nà l'arrière"_s);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("toast");
        // Any reply other than "succes" counts as a refusal, and its text is appended to the error
        // toast. An empty reply leaves only the prefix, and a dropped reply gets its own message.
        QTest::newRow("erreur") << FakeAnswer::text(u"erreur"_s) << u"Erreur de sauvegarde erreur"_s;
        QTest::newRow("doublon is an error") << FakeAnswer::text(u"doublon"_s) << u"Erreur de sauvegarde doublon"_s;
        QTest::newRow("empty") << FakeAnswer::text(QString()) << u"Erreur de sauvegarde"_s;
        QTest::newRow("no reply") << FakeAnswer::dropped()
                                  << u"Erreur de sauvegarde : le service web n'a pas répondu"_s;
    }

    void refusedSaves()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, toast);
        // Replaces init's success reply for this row only.
        fake->replyWith(kSave, [answer](const FakeRequest &) { return answer; });
        openLoaded();
        replaceAll(field("nomSalon"), u"Chez Rex"_s);
        // Saved from the leave dialog.
        pressBack();
        QTRY_VERIFY(leaveDialog());
        QTest::mouseClick(findButton(leaveDialog(), u"ENREGISTRER"_s), Qt::LeftButton);
        QTRY_COMPARE(this->toast(), toast);
        // After a refusal, the page is no longer saving, stays open, keeps the edit and still
        // counts as modified, so nothing typed is lost.
        QVERIFY(!param->isSaving());
        QVERIFY(!host->closed());
        QCOMPARE(field("nomSalon")->text(), u"Chez Rex"_s);
        QVERIFY(param->isModified());
        // The user may save again.
        fake->reply(kSave, u"succes"_s);
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        // A count of 2 shows that the refused attempt did reach the save endpoint.
        QCOMPARE(fake->count(kSave), 2);
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
    }

    void settingsNeverLoadedAreNotSavedOver_data()
    {
        // Each row is a load that fails in a different way: no reply, an object instead of an
        // array, an empty array, or an error text with status 500. None of them leaves the page
        // loaded.
        QTest::addColumn<FakeAnswer>("answer");
        QTest::newRow("no reply") << FakeAnswer::dropped();
        QTest::newRow("not an array") << FakeAnswer::text(u"{\"nomSalon\":\"A\"}"_s);
        QTest::newRow("empty array") << FakeAnswer::text(u"[]"_s);
        QTest::newRow("error text") << FakeAnswer::text(u"error: base"_s, 500);
    }

    void settingsNeverLoadedAreNotSavedOver()
    {
        QFETCH(FakeAnswer, answer);
        fake->replyWith(kLoad, [answer](const FakeRequest &) { return answer; });
        open();
        // Lets the failed or missing load reply be handled before typing starts.
        QTest::qWait(0);
        typeAtEnd(field("nomSalon"), u"Chez Rex"_s);
        pressSaveIcon(param);
        // Saving is blocked with a toast and no request is sent, so the stored settings are not
        // overwritten with the page's unloaded values.
        QTRY_COMPARE(toast(), u"Paramètres non chargés : rien n'a été enregistré"_s);
        QCOMPARE(fake->count(kSave), 0);
        QVERIFY(!param->isLoaded());
        QVERIFY(!host->closed());
        // The back arrow still leaves.
        pressBack();
        QTRY_VERIFY(leaveDialog());
        // Choosing not to save closes the page with "cancel", still without a save request.
        QTest::mouseClick(findButton(leaveDialog(), u"Ne pas enregistrer"_s), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"cancel"_s));
        QCOMPARE(fake->count(kSave), 0);
    }

    void theConfirmationSmsStopsAt92()
    {
        ParamAppInfo p = salon();
        p.msgConfirmation = QString(91, u'a');
        fake->reply(kLoad, jsonArrayOf(QList<ParamAppInfo>{p}));
        open();
        QTRY_VERIFY(param->isLoaded());
        FormFieldWidget *sms = param->formField(u"SMS de confirmation des RDV (en mode manuel)"_s);
        QCOMPARE(param->counter(u"msgConfirmation"_s)->text(), u"91/92"_s);
        // At 91 characters one more still fits and brings the count to 92. Further keys are then
        // ignored.
        typeAtEnd(sms, u"b"_s);
        QCOMPARE(sms->text(), QString(91, u'a') + u"b"_s);
        QCOMPARE(param->counter(u"msgConfirmation"_s)->text(), u"92/92"_s);
        QTest::keyClicks(sms->editor(), u"cd"_s);
        QCOMPARE(sms->text(), QString(91, u'a') + u"b"_s);
        QCOMPARE(param->counter(u"msgConfirmation"_s)->text(), u"92/92"_s);
        // A character typed in the middle is refused too, and nothing else moves.
        sms->textEdit()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(sms->editor(), u"z"_s);
        QCOMPARE(sms->text(), QString(91, u'a') + u"b"_s);
    }

    void aRefusedCharacterChangesNothing()
    {
        ParamAppInfo p = salon();
        p.msgConfirmation = QString(92, u'a');
        fake->reply(kLoad, jsonArrayOf(QList<ParamAppInfo>{p}));
        open();
        QTRY_VERIFY(param->isLoaded());
        typeAtEnd(field("msgConfirmation"), u"b"_s);
        QCOMPARE(field("msgConfirmation")->text(), QString(92, u'a'));
        // A refused key leaves the page unmodified.
        QVERIFY(!param->isModified());
    }

    void aDismissedHourDialogStillAsks_data()
    {
        // On these two platforms the hour field opens a picker dialog, not the sheet used in
        // theSheetElsewhere.
        QTest::addColumn<int>("os");
        QTest::newRow("Windows") << int(OsKind::Windows);
        QTest::newRow("macOS") << int(OsKind::MacOS);
    }

    void aDismissedHourDialogStillAsks()
    {
        QFETCH(int, os);
        setOsKindForTesting(OsKind(os));
        openLoaded();
        QTest::mouseClick(field("hreOuverture")->lineEdit(), Qt::LeftButton);
        DateTimePickerDialog *picker = openLayers<DateTimePickerDialog>(page).value(0);
        QVERIFY(picker);
        // The picker opens at the stored hour.
        QCOMPARE(picker->timeEdit()->time(), QTime(8, 30));
        QTest::keyClick(picker, Qt::Key_Escape);
        QTRY_VERIFY(openLayers<DateTimePickerDialog>(page).isEmpty());
        // Escape closes the picker without changing the field. Pressing back afterwards still
        // opens the leave dialog.
        QCOMPARE(field("hreOuverture")->text(), u"08:30"_s);
        pressBack();
        QTRY_VERIFY(leaveDialog());
        QLabel *title = leaveDialog()->findChild<QLabel *>(u"alertTitle"_s);
        QCOMPARE(title->text(), u"Voulez-vous enregistrer avant de quitter?"_s);
    }

    void anHourChosenInTheDialog()
    {
        setOsKindForTesting(OsKind::Windows);
        openLoaded();
        QTest::mouseClick(field("hreFermeture")->lineEdit(), Qt::LeftButton);
        DateTimePickerDialog *picker = openLayers<DateTimePickerDialog>(page).value(0);
        QVERIFY(picker);
        // The chosen time is written into the field as HH:MM and posted under heureFermeture.
        picker->timeEdit()->setTime(QTime(18, 15));
        QTest::mouseClick(findButton(picker, u"OK"_s), Qt::LeftButton);
        QTRY_COMPARE(field("hreFermeture")->text(), u"18:15"_s);
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(u"heureFermeture"_s), u"18:15"_s);
    }

    void theSheetElsewhere_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QTime>("opensAt");
        QTest::newRow("an hour") << "10:00" << QTime(10, 0);
        // An empty value, or one not written as HH:MM, makes the sheet open at 12:00. The date
        // part is always 2000-01-01.
        QTest::newRow("no hour") << "" << QTime(12, 0);
        QTest::newRow("not HH:MM") << "10h" << QTime(12, 0);
    }

    void theSheetElsewhere()
    {
        QFETCH(QString, stored);
        QFETCH(QTime, opensAt);
        setOsKindForTesting(OsKind::Linux);
        ParamAppInfo p = salon();
        p.heureRappel = stored;
        fake->reply(kLoad, jsonArrayOf(QList<ParamAppInfo>{p}));
        open();
        QTRY_VERIFY(param->isLoaded());
        // Dismissed: nothing changes.
        param->openHourPicker(u"heureRappel"_s);
        DateTimeSheetDialog *sheet = openLayers<DateTimeSheetDialog>(page).value(0);
        QVERIFY(sheet);
        QCOMPARE(sheet->value(), QDateTime(QDate(2000, 1, 1), opensAt));
        // The hour and minute alone, as the template editor asks them.
        QCOMPARE(sheet->summary(), opensAt.toString(u"HH:mm"_s));
        QTest::mouseClick(findButton(sheet, u"Annuler"_s), Qt::LeftButton);
        QTRY_VERIFY(openLayers<DateTimeSheetDialog>(page).isEmpty());
        // Cancelling leaves the stored text as it was, even text such as "10h" that could not be
        // read.
        QCOMPARE(field("heureRappel")->text(), stored);
        QVERIFY(!param->isModified());
        // Confirmed: written as HH:MM.
        param->openHourPicker(u"heureRappel"_s);
        sheet = openLayers<DateTimeSheetDialog>(page).value(0);
        QVERIFY(sheet);
        // 7:05 is written back zero-padded as "07:05", and the page becomes modified.
        sheet->setValue(QDateTime(QDate(2000, 1, 1), QTime(7, 5)));
        sheet->accept();
        QTRY_COMPARE(field("heureRappel")->text(), u"07:05"_s);
        QVERIFY(param->isModified());
    }

    void typingAnAddressAloneChangesNothing()
    {
        openLoaded();
        FormFieldWidget *adresse = param->formField(u"adresse"_s);
        QVERIFY(adresse);
        typeAtEnd(adresse, u" app. 2"_s);
        // Typing in the address field alone is not a change. Back closes the page at once, without
        // a result and without a leave dialog.
        QVERIFY(!param->isModified());
        pressBack();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::nullopt);
        QVERIFY(openLayers<AlertDialog>(page).isEmpty());
    }

    void aChosenAddressIsAChange()
    {
        openLoaded();
        auto *adresse = qobject_cast<AddressFieldWidget *>(param->formField(u"adresse"_s));
        QVERIFY(adresse);
        // The suggestions show under a field that has the focus.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        adresse->lineEdit()->setFocus();
        QTRY_VERIFY(adresse->lineEdit()->hasFocus());
        adresse->lineEdit()->selectAll();
        QTest::keyClicks(adresse->lineEdit(), u"12 Rue"_s);
        // Suggestions are handed to the field directly, so no lookup service is needed. Showing
        // them is not yet a change.
        adresse->showSuggestions(u"12 Rue"_s, {u"12 Rue Laval, Montreal, QC"_s, u"12 Rue Laval, Quebec, QC"_s});
        QTRY_COMPARE(adresse->suggestionBox()->count(), 2);
        QVERIFY(!param->isModified());
        // Picks the second suggestion. Choosing one replaces the field text and counts as a
        // change.
        adresse->suggestionBox()->choose(1);
        QCOMPARE(adresse->text(), u"12 Rue Laval, Quebec, QC"_s);
        QVERIFY(param->isModified());
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(u"adresseInitiale"_s), u"12 Rue Laval, Quebec, QC"_s);
    }

    void enterInTheAddressIsAChange()
    {
        openLoaded();
        FormFieldWidget *adresse = param->formField(u"adresse"_s);
        typeAtEnd(adresse, u" app. 2"_s);
        // Return commits the typed address as a change, and it is posted under adresseInitiale.
        QTest::keyClick(adresse->editor(), Qt::Key_Return);
        QVERIFY(param->isModified());
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(u"adresseInitiale"_s), u"1234, rue Saint-Denis, Montréal app. 2"_s);
    }
};

BRINDEL_TEST_MAIN(TestParamAppPage)
#include "tst_paramapppage.moc"
