#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/common/formrules.h"
#include "pages/common/recordappbar.h"
#include "pages/common/recordpage.h"
#include "util/alertdialog.h"
#include "util/busyoverlay.h"
#include "util/formfieldwidget.h"
#include "util/toast.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The smallest record page: one required field, saved with "updateSample.php".
class SamplePage : public RecordPage
{
public:
    explicit SamplePage(bool existing)
        : RecordPage(QStringLiteral("Modif. fiche"))
        , nom(new FormFieldWidget(QStringLiteral("Nom")))
    {
        auto *column = new QVBoxLayout;
        column->addWidget(nom);
        column->addStretch(1);
        setBodyLayout(column);
        connect(nom, &FormFieldWidget::edited, this, [this] { setModified(); });
        if (existing)
            expectRecordLoad();
    }

    using RecordPage::recordLoadAnswered;
    FormFieldWidget *nom;

protected:
    std::optional<SaveRequest> prepareSave() override
    {
        nom->setErrorText(requiredFieldMessage(nom->text()));
        if (!nom->errorText().isEmpty())
            return std::nullopt;
        return SaveRequest{QStringLiteral("updateSample.php"),
                           {{QStringLiteral("license"), QStringLiteral("CLE")}, {QStringLiteral("nom"), nom->text()}}};
    }
    SaveReplyRules saveReplyRules() const override { return {{{"doublon", "doublon de téléphone"}}, true}; }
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
    AlertDialog *leaveDialog()
    {
        const auto dialogs = openLayers<AlertDialog>(page);
        return dialogs.size() == 1 ? dialogs.first() : nullptr;
    }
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
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QVERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("cancel")));
        QCOMPARE(fake->count(), 0);
    }

    void leaveDialogSavesAndClosesOnlyOnSucces()
    {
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
        type("x");
        QTest::keyClick(sample->nom->lineEdit(), Qt::Key_Backspace);
        pressSave();
        QCOMPARE(sample->nom->errorText(), QStringLiteral("champ obligatoire"));
        QVERIFY(!host->closed());
        QCOMPARE(fake->count(), 0);
    }

    void overlayCoversTheFormWhileTheSaveRuns()
    {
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
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        sample->recordLoadAnswered(false);
        pressSave();
        QCOMPARE(fake->count(), 0);
        QVERIFY(!host->closed());
        sample->recordLoadAnswered(true);
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->count(QStringLiteral("updateSample.php")), 1);
    }
};

BRINDEL_TEST_MAIN(TestRecordPage)
#include "tst_recordpage.moc"
