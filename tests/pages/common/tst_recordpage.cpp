/*
 * Exercises the record page base class through a one-field sample page against the fake web
 * service. It checks when a save posts, what it posts, and how replies and failures are reported.
 * It also checks when the page closes and with which result, and how the leave question, the busy
 * overlay and the record-load guard behave. Every slot opens a fresh sample in the test host, with
 * any scripted reply set before the page opens. The host's closed() and result() give the outcome:
 * "saved", "cancel", or no result when an untouched page is left.
 */
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/common/formrules.h"
#include "pages/common/recordappbar.h"
#include "pages/common/recordpage.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

Q_DECLARE_METATYPE(WebReply)

namespace {

// The smallest record page: one required field, saved with "updateSample.php".
class SamplePage : public RecordPage
{
public:
    // With existing true the page waits for a record load, and saves are refused until
    // recordLoadAnswered reports one read.
    explicit SamplePage(bool existing)
        : RecordPage(QStringLiteral("Modif. fiche"))
        , nom(new FormFieldWidget(QStringLiteral("Nom")))
    {
        auto *column = new QVBoxLayout;
        column->addWidget(nom);
        column->addStretch(1);
        setBodyLayout(column);
        // Any edit marks the page modified; an unmodified page treats a save as untouched and only
        // closes as cancelled.
        connect(nom, &FormFieldWidget::edited, this, [this] { setModified(); });
        if (existing)
            expectRecordLoad();
    }

    using RecordPage::recordLoadAnswered;
    FormFieldWidget *nom;

protected:
    // Runs the required-field check and puts its message on the field. Returning nullopt stops the
    // save with nothing posted; otherwise the request carries the license and the typed name.
    std::optional<SaveRequest> prepareSave() override
    {
        nom->setErrorText(requiredFieldMessage(nom->text()));
        if (!nom->errorText().isEmpty())
            return std::nullopt;
        return SaveRequest{QStringLiteral("updateSample.php"),
                           {{QStringLiteral("license"), QStringLiteral("CLE")}, {QStringLiteral("nom"), nom->text()}}};
    }
    // A reply of "doublon" is reported as this text rather than as a generic save error, as the
    // overlay test's toast shows.
    SaveReplyRules saveReplyRules() const override { return {{{"doublon", "doublon de téléphone"}}}; }
};

} // namespace

class TestRecordPage : public RecordPageTestCase
{
    Q_OBJECT

    SamplePage *sample = nullptr;

    void openSample(bool existing = false)
    {
        sample = host->open(new SamplePage(existing));
        QTRY_VERIFY(sample->isVisible());
    }
    void type(const QString &text) { QTest::keyClicks(sample->nom->lineEdit(), text); }
    void pressSave() { QTest::mouseClick(sample->appBar()->saveIconButton(), Qt::LeftButton); }
    void pressBack() { QTest::mouseClick(sample->appBar()->backButton(), Qt::LeftButton); }
    // Returns the dialog only when exactly one is open, so a second stacked dialog makes the
    // checks fail.
    AlertDialog *leaveDialog()
    {
        const auto dialogs = openLayers<AlertDialog>(page);
        return dialogs.size() == 1 ? dialogs.first() : nullptr;
    }
    // The overlay is looked up under the body only; the app bar holds none.
    bool overlayShown() const { return sample->body()->findChild<BusyOverlay *>()->isBusy(); }

private slots:
    void appBarHasItsButtons()
    {
        openSample();
        QCOMPARE(sample->appBar()->saveTextButton()->text(), QStringLiteral("enreg."));
        QCOMPARE(sample->appBar()->saveIconButton()->toolTip(), QStringLiteral("ENREGISTRER"));
        QCOMPARE(sample->appBar()->backButton()->accessibleName(), QStringLiteral("Retour"));
        QCOMPARE(sample->title(), QStringLiteral("Modif. fiche"));
    }

    // The bar paints its own look, with no style sheet for each page to
    // parse and polish as it opens: focus lights a button, and underlines
    // the caption.
    void appBarPaintsItsLookWithoutStyleSheets()
    {
        openSample();
        RecordAppBar *bar = sample->appBar();
        QVERIFY(bar->styleSheet().isEmpty());
        for (const QWidget *inside : bar->findChildren<QWidget *>())
            QVERIFY2(inside->styleSheet().isEmpty(), qPrintable(inside->objectName()));
        QPushButton *caption = bar->saveTextButton();
        QCOMPARE(caption->font().pixelSize(), 12);
        // The caption's size hint is its text size plus 16 px in both width and height.
        QCOMPARE(caption->sizeHint(), caption->fontMetrics().size(Qt::TextShowMnemonic, caption->text()) + QSize(16, 16));
        QCOMPARE(bar->backButton()->size(), QSize(48, 48));
        for (QWidget *button : std::initializer_list<QWidget *>{bar->backButton(), caption, bar->saveIconButton()}) {
            // A hovered button is lit too: the offscreen pointer may rest on one.
            button->setAttribute(Qt::WA_UnderMouse, false);
            // Seen on the bar's colour.
            const auto look = [bar, button] { return bar->grab(QRect(button->mapTo(bar, QPoint()), button->size())).toImage(); };
            const QImage plain = look();
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(button->hasFocus());
            // Focus must change the pixels, and clearing it must restore the exact plain image.
            QVERIFY2(look() != plain, qPrintable(button->objectName()));
            button->clearFocus();
            QCOMPARE(look(), plain);
        }
    }

    void saveUntouchedCancelsWithoutPosting_data()
    {
        QTest::addColumn<bool>("textButton");
        QTest::newRow("enreg.") << true;
        QTest::newRow("save icon") << false;
    }

    void saveUntouchedCancelsWithoutPosting()
    {
        QFETCH(bool, textButton);
        openSample();
        if (textButton)
            QTest::mouseClick(sample->appBar()->saveTextButton(), Qt::LeftButton);
        else
            pressSave();
        // An untouched page saves nothing: it closes at once as cancelled, with no request and no
        // validation.
        QVERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("cancel")));
        QCOMPARE(fake->count(), 0);
        // Nothing was checked: the empty required field shows no message.
        QVERIFY(sample->nom->errorText().isEmpty());
    }

    void backUntouchedClosesWithoutResult()
    {
        openSample();
        pressBack();
        QVERIFY(host->closed());
        // Leaving an untouched page gives no result at all and asks nothing.
        QCOMPARE(host->result(), std::nullopt);
        QVERIFY(openLayers<AlertDialog>(page).isEmpty());
    }

    void backAfterChangeAsksThenCancels()
    {
        openSample();
        type("Rex");
        pressBack();
        AlertDialog *dialog = leaveDialog();
        QVERIFY(dialog);
        QVERIFY(!host->closed());
        QCOMPARE(visibleLabelTexts(dialog), QStringList{QStringLiteral("Voulez-vous enregistrer avant de quitter?")});
        const auto buttons = visibleButtons(dialog);
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("Ne pas enregistrer"));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("ENREGISTRER"));
        // The first button discards: the page closes as cancelled and nothing is posted.
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QVERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("cancel")));
        QCOMPARE(fake->count(), 0);
    }

    void leaveDialogSavesAndClosesOnlyOnSucces()
    {
        // The first save gets an error body and later ones get "succes". The page must stay open
        // and modified after the first, then close as saved after the second, with two posts in
        // all.
        fake->replyOnce(QStringLiteral("updateSample.php"), FakeAnswer::text(QStringLiteral("error x")));
        fake->reply(QStringLiteral("updateSample.php"), QStringLiteral("succes"));
        openSample();
        type("Rex");
        pressBack();
        QTest::mouseClick(findButton(leaveDialog(), QStringLiteral("ENREGISTRER")), Qt::LeftButton);
        QTRY_COMPARE(toast(), QStringLiteral("Erreur de sauvegarde error x"));
        QVERIFY(!host->closed());
        QVERIFY(sample->isModified());
        pressBack();
        QTest::mouseClick(findButton(leaveDialog(), QStringLiteral("ENREGISTRER")), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        QCOMPARE(fake->count(QStringLiteral("updateSample.php")), 2);
    }

    void invalidFormPostsNothing()
    {
        openSample();
        // Typing then erasing leaves the field empty but the page modified, so the save runs the
        // check instead of cancelling.
        type("x");
        QTest::keyClick(sample->nom->lineEdit(), Qt::Key_Backspace);
        pressSave();
        QCOMPARE(sample->nom->errorText(), QStringLiteral("champ obligatoire"));
        QVERIFY(!host->closed());
        QCOMPARE(fake->count(), 0);
    }

    void overlayCoversTheFormWhileTheSaveRuns()
    {
        // A late reply keeps the save in flight long enough to see the overlay; isSaving is
        // already true when the press returns.
        fake->replyLate(QStringLiteral("updateSample.php"), 300, QStringLiteral("doublon"));
        openSample();
        type("Rex");
        pressSave();
        QVERIFY(sample->isSaving());
        QVERIFY(overlayShown());
        // The app bar stays usable.
        QVERIFY(!sample->appBar()->findChild<BusyOverlay *>());
        QTRY_VERIFY(!sample->isSaving());
        QVERIFY(!overlayShown());
        QCOMPARE(toast(), QStringLiteral("doublon de téléphone"));
        QCOMPARE(sample->nom->text(), QStringLiteral("Rex"));
        QVERIFY(!host->closed());
    }

    // Mended: a second press before the reply posted the record again.
    void aSecondPressWhileSavingPostsNothing()
    {
        fake->replyLate(QStringLiteral("updateSample.php"), 300, QStringLiteral("succes"));
        openSample();
        type("Rex");
        pressSave();
        // Two more presses, on both save buttons, come while the first post is in flight and must
        // be ignored. Only one request is sent, carrying the fields of the first.
        pressSave();
        QTest::mouseClick(sample->appBar()->saveTextButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        QCOMPARE(fake->count(QStringLiteral("updateSample.php")), 1);
        QCOMPARE(fake->last().fields,
                 (FormFields{{QStringLiteral("license"), QStringLiteral("CLE")}, {QStringLiteral("nom"), QStringLiteral("Rex")}}));
    }

    // Mended: a save that got no reply left the overlay up for good.
    void aSaveWithoutReplyClearsTheOverlayAndSaysSo()
    {
        // This endpoint never answers. The page must still end the save, drop the overlay, say so
        // and stay modified.
        fake->dropConnection(QStringLiteral("updateSample.php"));
        openSample();
        type("Rex");
        pressSave();
        QTRY_VERIFY(!sample->isSaving());
        QVERIFY(!overlayShown());
        QCOMPARE(toast(), QStringLiteral("Erreur de sauvegarde : le service web n'a pas répondu"));
        QVERIFY(!host->closed());
        QVERIFY(sample->isModified());
    }

    // Mended: the form of a record whose load failed is empty; saving it
    // would blank the stored record.
    void anExistingRecordIsSavedOnlyOnceItsLoadAnswered()
    {
        fake->reply(QStringLiteral("updateSample.php"), QStringLiteral("succes"));
        openSample(true);
        type("Rex");
        pressSave();
        // Before any load has answered, a save is refused with this toast and nothing is posted.
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        // A load passed with false opens the failure dialog, and after dismissing it saves are
        // still refused. Only a load passed with true lets the next save post.
        sample->recordLoadAnswered(WebReply{true, 500, QString(), QString()}, false, {});
        QVERIFY(leaveDialog());
        leaveDialog()->dismiss();
        pressSave();
        QCOMPARE(fake->count(), 0);
        QVERIFY(!host->closed());
        sample->recordLoadAnswered(WebReply{true, 200, QStringLiteral("[]"), QString()}, true, {});
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->count(QStringLiteral("updateSample.php")), 1);
    }

    // Mended: a load that failed left a blank form and said nothing.
    void aFailedLoadSaysWhyAndOffersToTryAgain_data()
    {
        QTest::addColumn<WebReply>("reply");
        QTest::addColumn<QString>("message");
        // Each failure kind maps to its own message: no reply, a status other than 200, an
        // unreadable body, a cut body, and a body over the size cap.
        QTest::newRow("no reply") << WebReply{false, 0, QString(), QStringLiteral("refused")}
                                  << "Fiche non chargée : aucune réponse.";
        QTest::newRow("status 500") << WebReply{true, 500, QStringLiteral("[]"), QString()} << "Fiche non chargée : statut 500.";
        QTest::newRow("garbage") << WebReply{true, 200, QStringLiteral("<html>"), QString()}
                                 << "Fiche non chargée : réponse illisible.";
        WebReply cut{false, 0, QString(), QStringLiteral("cut")};
        cut.failure = WebFailure::Incomplete;
        QTest::newRow("cut body") << cut << "Fiche non chargée : réponse incomplète.";
        WebReply large{false, 0, QString(), QStringLiteral("large")};
        large.failure = WebFailure::TooLarge;
        QTest::newRow("over the cap") << large << "Fiche non chargée : réponse trop volumineuse.";
    }

    void aFailedLoadSaysWhyAndOffersToTryAgain()
    {
        QFETCH(WebReply, reply);
        QFETCH(QString, message);
        fake->reply(QStringLiteral("updateSample.php"), QStringLiteral("succes"));
        openSample(true);
        int tries = 0;
        // The callback counts retries; pressing Réessayer must call it exactly once.
        sample->recordLoadAnswered(reply, false, [&tries] { ++tries; });
        AlertDialog *alert = leaveDialog();
        QVERIFY(alert);
        QVERIFY(visibleLabelTexts(alert).contains(message));
        QAbstractButton *retry = findButton(alert, QStringLiteral("Réessayer"));
        QVERIFY(retry);
        QVERIFY(findButton(alert, QStringLiteral("Fermer")));
        retry->click();
        QTRY_COMPARE(tries, 1);
        // Still refused until a load is read.
        type("Rex");
        pressSave();
        QCOMPARE(fake->count(), 0);
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        // The back arrow still leaves.
        pressBack();
        QTRY_VERIFY(leaveDialog());
        QVERIFY(findButton(leaveDialog(), QStringLiteral("Ne pas enregistrer")));
    }

    // Mended: a status other than 200 whose body held "succes" closed the
    // page as saved, and what was typed was gone.
    void aSaveFailureKeepsTheFormAndStaysOnScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        // A status other than 200 fails whatever the body says. With status 200, a body other than
        // "succes" is appended to the error text.
        QTest::newRow("succes on 500") << 500 << "succes" << "Erreur de sauvegarde : statut 500";
        QTest::newRow("succes on 404") << 404 << "<p>succes</p>" << "Erreur de sauvegarde : statut 404";
        QTest::newRow("refused") << 200 << "non" << "Erreur de sauvegarde non";
    }

    void aSaveFailureKeepsTheFormAndStaysOnScreen()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        fake->reply(QStringLiteral("updateSample.php"), status, body);
        openSample();
        type("Rex");
        pressSave();
        QTRY_VERIFY(!sample->isSaving());
        QCOMPARE(toast(), message);
        // The bottom toast, shown for five seconds, not the one-second one.
        QCOMPARE(ToastView::current()->position(), int(ToastBottom));
        QVERIFY(!host->closed());
        QCOMPARE(sample->nom->text(), QStringLiteral("Rex"));
        QVERIFY(sample->isModified());
    }

    // Mended: the back arrow during a save asked the leave question, whose
    // "Ne pas enregistrer" closed the page as not saved while the save was
    // stored; its reply was then dropped and the opener did not reload.
    void leavingWaitsForTheSaveOnItsWay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("saved") << "succes" << true;
        QTest::newRow("refused") << "non" << false;
    }

    void leavingWaitsForTheSaveOnItsWay()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        // hold keeps the scripted reply back until release, so the save stays running while every
        // way of leaving is tried.
        fake->reply(QStringLiteral("updateSample.php"), answer).hold(QStringLiteral("updateSample.php"));
        openSample();
        type("Rex");
        pressSave();
        QTRY_COMPARE(fake->count(QStringLiteral("updateSample.php")), 1);
        QVERIFY(sample->isSaveRunning());
        QVERIFY(!sample->appBar()->backButton()->isEnabled());
        // The leave call, the back arrow and Escape are all tried; none may open the leave
        // question or close the page while the save runs.
        sample->onLeavePage();
        pressBack();
        QTest::keyClick(sample, Qt::Key_Escape);
        QVERIFY(!leaveDialog());
        QVERIFY(!host->closed());
        fake->release(QStringLiteral("updateSample.php"));
        // A page that closed is deleted with the next events.
        QTRY_VERIFY(host->closed() || !sample->isSaving());
        QCOMPARE(host->closed(), closes);
        if (closes) {
            QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        } else {
            // A refused save keeps the typed text and enables the back arrow again.
            QCOMPARE(sample->nom->text(), QStringLiteral("Rex"));
            QVERIFY(sample->appBar()->backButton()->isEnabled());
        }
    }

    // Mended: a dialog left open over a page that closed stayed over the
    // page beneath, its buttons acting for a page that was gone.
    void aPagesDialogsCloseWithIt()
    {
        openSample();
        type("Rex");
        pressBack();
        QTRY_VERIFY(leaveDialog());
        // Closing the page directly must also close its open leave dialog.
        sample->closePage(QStringLiteral("cancel"));
        QVERIFY(openLayers<AlertDialog>(page).isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestRecordPage)
#include "tst_recordpage.moc"
