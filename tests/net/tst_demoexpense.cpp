/*
 * Opens the expense page of the demo service in the page host given by DemoPageTestCase and drives
 * it as a user would. init saves the install settings, then points the maps key, the distance URL
 * and the picture storage at the demo service. cleanup restores those settings and clears the file
 * picker hook, so later tests see neither change. The new-expense test types values, computes
 * taxes and distance, picks a receipt through the replaced picker and saves. It then checks the
 * record the demo stored and reopens it to try an address the distance service cannot place.
 */
#include "demopagetestcase.h"
#include "net/webservice.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/picturetilebutton.h"
#include "pages/expense/depensepage.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// The expense page on the demo service: an expense opens from its id, a
// new one from the salon's address, the distance comes from the demo's
// distance service, a receipt picked shows in its slot, and the save comes
// back at the next opening.
class TestDemoExpense : public DemoPageTestCase
{
    Q_OBJECT

    InstallSettings before;


private slots:
    void init()
    {
        DemoPageTestCase::init();
        // Copied before any change, so cleanup can restore exactly what the suite had.
        before = installSettings();
        InstallSettings s = before;
        s.mapsApiKey = u"demo"_s;
        s.distanceMatrixUrl = demo->baseUrl().toString() + u"/maps/api/distancematrix/json"_s;
        s.storageDownloadUrl = demo->baseUrl().toString() + u"/v0/b/demo-bucket"_s;
        s.storageToken = u"demo"_s;
        setInstallSettings(s);
    }

    void cleanup()
    {
        // The picker is a shared hook; left in place, the test's lambda would keep returning the
        // temporary file after its folder is gone.
        PictureSlotsArea::filePicker() = nullptr;
        setInstallSettings(before);
        DemoPageTestCase::cleanup();
    }

    void anExpenseOpensWithItsReceipt()
    {
        // Expense "51" is a sample record. Its fields load asynchronously, so only the first check
        // polls; the others read fields that are already there once the description has arrived.
        auto *depense = host->open(new DepensePage(u"51"_s, u"demo"_s, demo->salon().settings));
        QTRY_COMPARE(depense->formField(u"Description de la dépense"_s)->text(), u"Shampoing hypoallergénique"_s);
        QCOMPARE(depense->formField(u"Montant total"_s)->text(), u"86.23"_s);
        QCOMPARE(depense->formField(u"TPS"_s)->text(), u"3.75"_s);
        // Fetched from the demo's picture store.
        QTRY_COMPARE(depense->receipts()->shown(1),
                     localPath() + u"/00000000-0000-4000-8000-000000000551.png"_s);
    }

    void aNewExpenseMeasuresTaxesAndSaves()
    {
        // Id "0" opens a blank expense whose start address defaults to the salon's initial address
        // and whose date defaults to today.
        auto *depense = host->open(new DepensePage(u"0"_s, u"demo"_s, demo->salon().settings));
        QCOMPARE(depense->formField(u"Départ"_s)->text(), orEmpty(demo->salon().settings.adresseInitiale));
        QCOMPARE(depense->formField(u"Date dépense"_s)->text(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        depense->formField(u"Description de la dépense"_s)->textEdit()->setFocus();
        QTest::keyClicks(depense->formField(u"Description de la dépense"_s)->textEdit(), u"Essence"_s);
        replaceText(depense->formField(u"Montant"_s), u"40"_s);
        // With 40 entered, the taxes button brings the total to 45.99.
        depense->addTaxesButton()->click();
        QCOMPARE(depense->formField(u"Montant total"_s)->text(), u"45.99"_s);
        replaceText(depense->formField(u"Destination"_s), u"1800, boulevard Le Corbusier, Laval, QC"_s);
        depense->distanceButton()->click();
        // The distance comes from the demo service. The test only needs it to differ from the
        // "0.00" default, and keeps it to compare with the saved record.
        QTRY_VERIFY(depense->formField(u"Distance KM"_s)->text() != u"0.00"_s);
        const QString km = depense->formField(u"Distance KM"_s)->text();

        // The receipt lives in a temporary folder for the test's duration; the replaced picker
        // returns its path without opening a dialog.
        QTemporaryDir folder;
        QImage receipt(60, 80, QImage::Format_RGB32);
        receipt.fill(Qt::white);
        const QString picked = folder.filePath(u"recu.png"_s);
        QVERIFY(receipt.save(picked));
        PictureSlotsArea::filePicker() = [picked](QWidget *, const QString &) { return picked; };
        depense->receipts()->tile(1)->click();
        // Polled until the slot holds a .png name, which is then kept to compare with image1 after
        // the save.
        QTRY_VERIFY(depense->receipts()->fileName(1).endsWith(u".png"_s));
        const QString name = depense->receipts()->fileName(1);

        // The save must add exactly one expense to the demo salon, and the last one is the new
        // record.
        const qsizetype count = demo->salon().depenses.size();
        pressSaveIcon(depense);
        QTRY_VERIFY(host->closed());
        // Once the page closes, the host reports "saved" as its result.
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
        QCOMPARE(demo->salon().depenses.size(), count + 1);
        const DepenseInfo saved = demo->salon().depenses.last();
        QCOMPARE(orEmpty(saved.montantTotal), u"45.99"_s);
        QCOMPARE(orEmpty(saved.km), km);
        QCOMPARE(orEmpty(saved.image1), name);

        // A place the service cannot find gives no distance.
        auto *again = new DepensePage(orEmpty(saved.idDepense), u"demo"_s, demo->salon().settings);
        host->open(again);
        QTRY_COMPARE(again->formField(u"Description de la dépense"_s)->text(), u"Essence"_s);
        replaceText(again->formField(u"Destination"_s), u"rue introuvable"_s);
        again->distanceButton()->click();
        // The failure shows as a toast and leaves the distance at "0.00".
        QTRY_COMPARE(toast(), u"Adresse invalide"_s);
        QCOMPARE(again->formField(u"Distance KM"_s)->text(), u"0.00"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoExpense)
#include "tst_demoexpense.moc"
