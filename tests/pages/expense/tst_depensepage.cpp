/*
 * Drives DepensePage, the expense form, against a fake web server that answers category, load,
 * save, distance-matrix and storage requests. init() routes the install settings to that server
 * and stubs storage so PUT and DELETE succeed and a GET for an object never put returns 404, and
 * cleanup() restores the settings, OS kind and file-picker hook. Each test opens the page through
 * open(), which waits for the category fetch and, for an existing id, for the loaded description.
 * The tests cover loading, number formatting, taxes and distance computation, what counts as a
 * change, how refused saves keep the page open, and receipt slots and their uploads and deletions.
 */
#include "support/recordingurlhandoff.h"
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/common/addressfieldwidget.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/picturetilebutton.h"
#include "pages/expense/depensepage.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Path the distance-matrix URL is pointed at, so requests to it can be matched and answered.
const QString kDistancePath = u"/maps/api/distancematrix/json"_s;
const QString kSave = u"updateDepense_V1.php"_s;

// Builds a distance-matrix answer with both addresses placed and one element whose distance value
// is the given metres.
QString measuredReply(qint64 metres)
{
    return QStringLiteral(R"({ "destination_addresses" : [ "Laval, QC" ], "origin_addresses" : [ "Montréal, QC" ],
   "rows" : [ { "elements" : [ { "distance" : { "text" : "x km", "value" : %1 },
   "duration" : { "text" : "9 min", "value" : 540 }, "status" : "OK" } ] } ], "status" : "OK" })")
        .arg(metres);
}

// A stored expense with a return trip, 24 km and two receipts: a JPEG in slot 1 and a PDF in slot
// 2.
DepenseInfo visite()
{
    DepenseInfo d;
    d.idDepense = u"52"_s;
    d.descDepense = u"Visite à domicile, Laval"_s;
    d.dateDepense = u"2024-03-05"_s;
    d.montantDepense = u"10"_s;
    d.montantTps = u"0.5"_s;
    d.montantTvq = u"1"_s;
    d.montantTotal = u"11.5"_s;
    d.adresseDep = u"1234, rue Saint-Denis, Montréal"_s;
    d.adresseDest = u"Laval"_s;
    d.km = u"24"_s;
    d.retourDomicile = u"1"_s;
    d.refNum = u"F-12"_s;
    d.image1 = u"11111111-1111-4111-8111-111111111111.jpg"_s;
    d.image2 = u"22222222-2222-4222-8222-222222222222.pdf"_s;
    return d;
}

// Puts a receipt file into localPath() so a stored name loads from disk: a bare PDF header for
// .pdf names, otherwise a 20x20 JPEG.
void writeLocal(const QString &name)
{
    QDir().mkpath(localPath());
    if (name.endsWith(u".pdf"_s)) {
        QFile file(localPath() + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        return;
    }
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(localPath() + u'/' + name, "jpeg"));
}

} // namespace

class TestDepensePage : public RecordPageTestCase
{
    Q_OBJECT

    DepensePage *depense = nullptr;
    // Install settings as found before each test, restored in cleanup so changed service URLs or
    // keys do not leak into the next test.
    InstallSettings before;
    // Holds files a test hands to the page as if picked by the user; they live outside
    // localPath().
    QTemporaryDir picked;

    // Id "0" opens a new expense; any other id also loads it, so the wait on the description only
    // applies then.
    void open(const QString &idDepense)
    {
        ParamAppInfo settings;
        // "salon 7" reappears URL-encoded as "salon%207" in storage object paths below.
        settings.idSalon = u"salon 7"_s;
        settings.adresseInitiale = u"1234, rue Saint-Denis, Montréal"_s;
        depense = host->open(new DepensePage(idDepense, u"CLE"_s, settings));
        QTRY_COMPARE(fake->count(u"getCatDepense.php"_s), 1);
        if (idDepense != u"0"_s)
            QTRY_COMPARE(field("Description de la dépense")->text(), u"Visite à domicile, Laval"_s);
    }
    FormFieldWidget *field(const char *caption) { return depense->formField(QString::fromUtf8(caption)); }
    QList<FakeRequest> requestsOfMethod(const QByteArray &method) const { return fake->requestsOfMethod(method); }
    // Writes a 40x30 JPEG into the picked directory and returns its path for selectFileImage.
    QString pickedPicture(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = picked.filePath(name);
        image.save(path, "jpeg");
        return path;
    }
    // An empty key makes the distance button refuse without any request, as
    // withoutAKeyNothingIsAsked checks.
    void useServices(const QString &mapsKey)
    {
        InstallSettings s = before;
        s.mapsApiKey = mapsKey;
        s.distanceMatrixUrl = fake->baseUrl().toString() + kDistancePath;
        s.storageDownloadUrl = fake->baseUrl().toString() + u"/v0/b/salon"_s;
        s.storageToken = u"jeton"_s;
        setInstallSettings(s);
    }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        // Saved before useServices changes anything, so cleanup restores the true starting
        // settings.
        before = installSettings();
        useServices(u"cle-maps"_s);
        fake->reply(u"getCatDepense.php"_s, u"[{\"idCatDepense\":\"1\",\"descCatDepense\":\"Fournitures\"}]"_s);
        fake->reply(u"getDepenseById_V1.php"_s, jsonArrayOf(QList<DepenseInfo>{visite()}));
        fake->reply(kSave, u"succes"_s);
        // The storage takes what is put and deleted; an object never put is not there.
        fake->replyToOthers([](const FakeRequest &r) {
            // Storage fallback: GET answers 404 so a never-uploaded receipt is absent, while PUT
            // and DELETE get an empty JSON object as success.
            return r.method == "GET" ? FakeAnswer::text(QString(), 404) : FakeAnswer::text(u"{}"_s);
        });
    }
    void cleanup()
    {
        // Each hook set by a test is undone before the base cleanup tears the page down.
        resetOsKindForTesting();
        PictureSlotsArea::filePicker() = nullptr;
        setInstallSettings(before);
        RecordPageTestCase::cleanup();
    }

    void aNewExpenseOpensDatedToday()
    {
        open(u"0"_s);
        // The title's trailing spaces are part of the expected text.
        QCOMPARE(depense->title(), u"Nouvelle dépense   "_s);
        // Categories are asked with the licence key as the only form field.
        QCOMPARE(fake->last(u"getCatDepense.php"_s).fields, (FormFields{{u"license"_s, u"CLE"_s}}));
        QCOMPARE(field("Date dépense")->text(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        QCOMPARE(field("Départ")->text(), u"1234, rue Saint-Denis, Montréal"_s);
        for (const char *number : {"Montant", "TPS", "Montant total", "TVQ", "Distance KM"})
            QCOMPARE(field(number)->text(), u"0.00"_s);
        // A new expense makes no load request at all.
        QCOMPARE(fake->count(u"getDepenseById_V1.php"_s), 0);
        QVERIFY(!depense->isModified());
    }

    void anExistingExpenseFillsTheForm()
    {
        // Both receipts are written locally first, so the slots show disk files without any
        // storage download.
        writeLocal(visite().image1.value());
        writeLocal(visite().image2.value());
        open(u"52"_s);
        QCOMPARE(depense->title(), u"Modif. dépense      "_s);
        QCOMPARE(fake->last(u"getDepenseById_V1.php"_s).fields,
                 (FormFields{{u"license"_s, u"CLE"_s}, {u"idDepense"_s, u"52"_s}}));
        QCOMPARE(field("Montant")->text(), u"10.00"_s);
        QCOMPARE(field("TPS")->text(), u"0.50"_s);
        QCOMPARE(field("Montant total")->text(), u"11.50"_s);
        QCOMPARE(field("Distance KM")->text(), u"24.00"_s);
        QCOMPARE(field("No Réf.")->text(), u"F-12"_s);
        QVERIFY(depense->formCheckBox(u"Retour à domicile"_s)->isChecked());
        QCOMPARE(depense->receipts()->shown(1), localPath() + u'/' + visite().image1.value());
        // A PDF slot shows the shared PDF placeholder, not the file.
        QCOMPARE(depense->receipts()->shown(2), PictureSlotsArea::pdfImage());
        QVERIFY(!depense->isModified());
    }

    void anUnknownIdSavesAsNew()
    {
        // An empty array means the id is unknown: the page falls back to id "0" but keeps the edit
        // title, and fields stay empty.
        fake->reply(u"getDepenseById_V1.php"_s, u"[]"_s);
        ParamAppInfo settings;
        depense = host->open(new DepensePage(u"99"_s, u"CLE"_s, settings));
        QTRY_COMPARE(depense->idDepense(), u"0"_s);
        QCOMPARE(depense->title(), u"Modif. dépense      "_s);
        QVERIFY(field("Montant")->text().isEmpty());
        replaceText(field("No Réf."), u"x"_s);
        depense->save();
        QTRY_COMPARE(fake->count(kSave), 1);
        // The save then posts id "0", creating a new expense.
        QCOMPARE(fake->last(kSave).field(u"idDepense"_s), u"0"_s);
    }

    // Only the buttons that compute: nothing to save.
    void computingAloneSavesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("untouched") << u""_s;
        QTest::newRow("tax buttons") << u"taxes"_s;
        QTest::newRow("clear buttons") << u"clear"_s;
        QTest::newRow("Calcul Kilométrage") << u"distance"_s;
    }
    // Each action recomputes values; pressing "enreg." afterwards closes with "cancel" and posts
    // nothing, so computed values alone do not count as a change.
    void computingAloneSavesNothing()
    {
        QFETCH(QString, action);
        fake->reply(kDistancePath, measuredReply(8765));
        open(u"52"_s);
        if (action == u"taxes"_s) {
            depense->addTaxesButton()->click();
            depense->removeTaxesButton()->click();
        } else if (action == u"clear"_s) {
            depense->clearTpsButton()->click();
            depense->clearTvqButton()->click();
            QCOMPARE(field("Montant total")->text(), u"10.00"_s);
        } else if (action == u"distance"_s) {
            depense->distanceButton()->click();
            // 8765 m doubled for the stored return trip is 17530 m, shown as 17.53.
            QTRY_COMPARE(field("Distance KM")->text(), u"17.53"_s);
        }
        QTest::mouseClick(findButton(depense, u"enreg."_s), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"cancel"_s));
        QCOMPARE(fake->count(kSave), 0);
    }

    void taxButtonsFillTheAmounts()
    {
        open(u"0"_s);
        replaceText(field("Montant"), u"100"_s);
        // On 100, the expected taxes are 5 % (5.00) and 9.975 % (9.975 rounded to 9.98), giving
        // 114.98.
        depense->addTaxesButton()->click();
        QCOMPARE(field("Montant")->text(), u"100.00"_s);
        QCOMPARE(field("TPS")->text(), u"5.00"_s);
        QCOMPARE(field("TVQ")->text(), u"9.98"_s);
        QCOMPARE(field("Montant total")->text(), u"114.98"_s);
        replaceText(field("Montant total"), u"50"_s);
        // Removing taxes from 50 divides by 1.14975: 43.487 rounds to 43.49, then TPS 2.17 and TVQ
        // 4.34 are taken from that amount and the total stays 50.00.
        depense->removeTaxesButton()->click();
        QCOMPARE(field("Montant")->text(), u"43.49"_s);
        QCOMPARE(field("TPS")->text(), u"2.17"_s);
        QCOMPARE(field("TVQ")->text(), u"4.34"_s);
        QCOMPARE(field("Montant total")->text(), u"50.00"_s);
    }

    // Leaving a number field reformats it: "1,5" accepts a comma and becomes 1.50, and an emptied
    // field becomes 0.00.
    void leavingANumberFormatsAllFive()
    {
        open(u"0"_s);
        replaceText(field("Montant"), u"1,5"_s);
        field("Distance KM")->lineEdit()->clear();
        // Moving focus elsewhere is what triggers the formatting; QTRY waits for the focus change
        // to land.
        field("Description de la dépense")->textEdit()->setFocus();
        QTRY_COMPARE(field("Montant")->text(), u"1.50"_s);
        QCOMPARE(field("Distance KM")->text(), u"0.00"_s);
    }

    void saveFillsTheTotalAndPostsSixteenFields()
    {
        open(u"0"_s);
        replaceText(field("Montant"), u"20"_s);
        field("Distance KM")->lineEdit()->clear();
        // With no taxes entered, the total is filled from the amount before posting.
        pressSaveIcon(depense);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
        const FakeRequest sent = fake->last(kSave);
        // Exactly 16 form fields are posted; the checks below cover the new id, the formatted
        // amounts and the unchecked return.
        QCOMPARE(sent.fieldNames().size(), 16);
        QCOMPARE(sent.field(u"idDepense"_s), u"0"_s);
        QCOMPARE(sent.field(u"montantDepense"_s), u"20.00"_s);
        QCOMPARE(sent.field(u"montantTotalDepense"_s), u"20.00"_s);
        QCOMPARE(sent.field(u"km"_s), u"0.00"_s);
        QCOMPARE(sent.field(u"retourDom"_s), u"0"_s);
        QCOMPARE(sent.field(u"adresseDep"_s), u"1234, rue Saint-Denis, Montréal"_s);
        // No receipt chosen posts an empty image name.
        QCOMPARE(sent.field(u"image1"_s), u""_s);
    }

    void refusedSavesKeepThePage_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        // The duplicate toast matches the one the telephone rules in readSaveReply give for
        // "doublon".
        QTest::newRow("doublon") << u"doublon"_s << u"doublon de téléphone"_s;
        QTest::newRow("error: after a blank") << u"erreur SQL"_s << u"Erreur de sauvegarde erreur SQL"_s;
    }
    void refusedSavesKeepThePage()
    {
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        fake->reply(kSave, reply);
        open(u"0"_s);
        replaceText(field("No Réf."), u"A-1"_s);
        pressSaveIcon(depense);
        // A refused save shows its toast, leaves the page open and keeps it marked modified so the
        // entry is not lost.
        QTRY_COMPARE(this->toast(), toast);
        QVERIFY(!host->closed());
        QVERIFY(depense->isModified());
    }

    // The query as the distance service receives it, and the kilometres.
    void distanceQueryAndKilometres()
    {
        fake->reply(kDistancePath, measuredReply(8765));
        open(u"0"_s);
        replaceText(field("Départ"), u"12 rue A&B #3"_s);
        replaceText(field("Destination"), u"Laval"_s);
        // Typing addresses alone does not mark the page modified.
        QVERIFY(!depense->isModified());
        depense->distanceButton()->click();
        // 8765 m is 8.765 km, shown as 8.77.
        QTRY_COMPARE(field("Distance KM")->text(), u"8.77"_s);
        const FakeRequest asked = fake->last(kDistancePath);
        QCOMPARE(asked.method, QByteArray("GET"));
        // The addresses are form-encoded into the query: spaces become '+', '&' becomes %26 and
        // '#' becomes %23, with the key last.
        QCOMPARE(asked.target, kDistancePath.toLatin1()
                                   + "?units=metric&origins=12+rue+A%26B+%233&destinations=Laval&key=cle-maps");
        // Checking the return trip doubles the distance on the next computation: 17530 m gives
        // 17.53.
        clickBox(depense->formCheckBox(u"Retour à domicile"_s));
        depense->distanceButton()->click();
        QTRY_COMPARE(field("Distance KM")->text(), u"17.53"_s);
        QVERIFY(toast().isEmpty());
    }

    // Typing an address changes nothing; a suggestion chosen does.
    void aChosenAddressIsAChange()
    {
        open(u"52"_s);
        auto *destination = qobject_cast<AddressFieldWidget *>(field("Destination"));
        QVERIFY(destination);
        replaceText(destination, u"18"_s);
        QVERIFY(!depense->isModified());
        // A suggestion list is shown for "18"; Return picks its first entry, which replaces the
        // text and marks the page modified.
        destination->showSuggestions(u"18"_s, {u"1800, boulevard Le Corbusier, Laval, QC"_s});
        QTest::keyClick(destination->lineEdit(), Qt::Key_Return);
        QCOMPARE(destination->text(), u"1800, boulevard Le Corbusier, Laval, QC"_s);
        QVERIFY(depense->isModified());
    }

    // Both rows fail to measure and give 0.00 km; only when the service placed neither address is
    // "Adresse invalide" shown.
    void addressesNotPlaced_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("neither placed") << u"{\n   \"destination_addresses\" : [ \"\" ],\n   \"origin_addresses\" : "
                                           u"[ \"\" ],\n   \"rows\" : [ { \"elements\" : [ { \"status\" : "
                                           u"\"NOT_FOUND\" } ] } ],\n   \"status\" : \"OK\"\n}"_s
                                        << u"Adresse invalide"_s;
        QTest::newRow("both placed") << u"{\n   \"destination_addresses\" : [ \"Laval, QC\" ],\n   "
                                        u"\"origin_addresses\" : [ \"Montréal, QC\" ],\n   \"rows\" : [ { \"elements\" "
                                        u": [ { \"status\" : \"NOT_FOUND\" } ] } ],\n   \"status\" : \"OK\"\n}"_s
                                     << u""_s;
    }
    void addressesNotPlaced()
    {
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        fake->reply(kDistancePath, reply);
        open(u"52"_s);
        depense->distanceButton()->click();
        QTRY_COMPARE(field("Distance KM")->text(), u"0.00"_s);
        QCOMPARE(this->toast(), toast);
    }

    void withoutAKeyNothingIsAsked()
    {
        useServices(QString());
        open(u"52"_s);
        depense->distanceButton()->click();
        // With no key the page only toasts: no request goes out and the stored 24.00 stays.
        QTRY_COMPARE(toast(), u"Calcul du kilométrage indisponible : aucune clé configurée"_s);
        QCOMPARE(fake->count(kDistancePath), 0);
        QCOMPARE(field("Distance KM")->text(), u"24.00"_s);
    }

    // A new expense has a start address but no destination, so the button sets 0.00 at once
    // without asking the service.
    void anEmptyAddressGivesZero()
    {
        open(u"0"_s);
        replaceText(field("Distance KM"), u"12"_s);
        depense->distanceButton()->click();
        QCOMPARE(field("Distance KM")->text(), u"0.00"_s);
        QCOMPARE(fake->count(kDistancePath), 0);
    }

    // A picked PDF is copied under a GUID, the original left alone.
    void aPickedPdfIsCopied()
    {
        open(u"0"_s);
        const QString pdf = picked.filePath(u"facture.pdf"_s);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        file.close();
        // The stub answers only when the dialog's filter includes PDFs, so an image-only filter
        // gets an empty path.
        PictureSlotsArea::filePicker() = [pdf](QWidget *, const QString &filter) {
            return filter.contains(u"*.pdf"_s) ? pdf : QString();
        };
        // Clicking an empty slot opens the picker; the chosen PDF is copied under a new .pdf name
        // inside local storage.
        depense->receipts()->tile(2)->click();
        QCOMPARE(depense->receipts()->shown(2), PictureSlotsArea::pdfImage());
        QVERIFY(depense->receipts()->fileName(2).endsWith(u".pdf"_s));
        QVERIFY(QFileInfo::exists(depense->receipts()->path(2)));
        // The picked file is still where it was after the copy.
        QVERIFY(QFileInfo::exists(pdf));
        QVERIFY(depense->isModified());
    }

    void aPickedGifIsRefused()
    {
        open(u"0"_s);
        const QString gif = picked.filePath(u"anim.gif"_s);
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIF89a");
        file.close();
        // A GIF is rejected with a toast and the slot stays empty with no path.
        depense->receipts()->selectFileImage(1, gif);
        QCOMPARE(toast(), u"fichier invalide"_s);
        QCOMPARE(depense->receipts()->shown(1), PictureSlotsArea::emptyImage());
        QVERIFY(depense->receipts()->path(1).isEmpty());
    }

    // Slot 1 replaced: the new receipt goes up with the save, the old
    // object goes only once the service said "succes".
    void aReplacedReceiptIsDeletedOnlyOnceSaved()
    {
        const DepenseInfo stored = visite();
        writeLocal(stored.image1.value());
        writeLocal(stored.image2.value());
        open(u"52"_s);
        // Removing the slot keeps its local file on disk until a save succeeds.
        const QString oldLocal = depense->receipts()->path(1);
        depense->receipts()->remove(1);
        QVERIFY(QFileInfo::exists(oldLocal));
        depense->receipts()->selectFileImage(1, pickedPicture(u"recu.jpg"_s));
        QTRY_VERIFY(!depense->receipts()->fileName(1).isEmpty());
        const QString fresh = depense->receipts()->fileName(1);
        QVERIFY(fresh.endsWith(u".jpg"_s));

        // First save is refused: both receipts are uploaded with two PUTs, the fresh name is
        // posted for slot 1, and nothing is deleted.
        fake->reply(kSave, u"erreur"_s);
        pressSaveIcon(depense);
        QTRY_COMPARE(toast(), u"Erreur de sauvegarde erreur"_s);
        QCOMPARE(fake->last(kSave).field(u"image1"_s), fresh);
        QCOMPARE(fake->last(kSave).field(u"image2"_s), stored.image2.value());
        QTRY_COMPARE(requestsOfMethod("PUT").size(), 2);
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
        QVERIFY(QFileInfo::exists(oldLocal));

        // Second save succeeds: both receipts are put again (PUTs 3 and 4), and only now the old
        // object is deleted and its local file removed.
        fake->reply(kSave, u"succes"_s);
        pressSaveIcon(depense);
        QTRY_VERIFY(host->closed());
        QTRY_COMPARE(requestsOfMethod("DELETE").size(), 1);
        QCOMPARE(requestsOfMethod("DELETE").first().target,
                 "/v0/b/salon/o/brindel%2Fsalon%207%2F" + stored.image1.value().toLatin1());
        const QList<FakeRequest> puts = requestsOfMethod("PUT");
        QVERIFY(puts.at(2).target.endsWith(fresh.toLatin1()));
        QVERIFY(puts.at(3).target.endsWith(stored.image2.value().toLatin1()));
        QVERIFY(!QFileInfo::exists(oldLocal));
    }

    // Leaving with "Ne pas enregistrer" after removing a receipt closes with "cancel" and keeps
    // both the local file and the stored object.
    void aRemovedReceiptSurvivesLeaving()
    {
        writeLocal(visite().image1.value());
        open(u"52"_s);
        const QString local = depense->receipts()->path(1);
        depense->receipts()->remove(1);
        QVERIFY(depense->isModified());
        depense->onLeavePage();
        QTest::mouseClick(findButton(page, u"Ne pas enregistrer"_s), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"cancel"_s));
        QVERIFY(QFileInfo::exists(local));
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
    }

    void aFilledSlotOpensItsFile()
    {
        // Records the URLs the page would open instead of launching them.
        RecordingUrlHandoff handoff;
        writeLocal(visite().image1.value());
        open(u"52"_s);
        // A filled slot opens its local file once rather than the picker.
        depense->receipts()->tile(1)->click();
        QCOMPARE(handoff.launched.size(), 1);
        QCOMPARE(handoff.launched.first().toLocalFile(), depense->receipts()->path(1));
    }

    void onWindows()
    {
        setOsKindForTesting(OsKind::Windows);
        const QString missing = u"33333333-3333-4333-8333-333333333333.jpg"_s;
        DepenseInfo stored = visite();
        stored.image1 = missing;
        // Only slot 1 has a name and no local copy, so exactly one download is expected.
        stored.image2 = QString();
        fake->reply(u"getDepenseById_V1.php"_s, jsonArrayOf(QList<DepenseInfo>{stored}));
        open(u"52"_s);
        // The stored receipt comes down by a plain GET of its public address.
        QTRY_COMPARE(requestsOfMethod("GET").size(), 1);
        // The download is a GET of the object path with "?alt=media"; the fake answers 404, and
        // only the request is checked.
        QCOMPARE(requestsOfMethod("GET").first().target,
                 "/v0/b/salon/o/brindel%2Fsalon%207%2F" + missing.toLatin1() + "?alt=media");
        // On Windows the slot's removal control stays hidden.
        QVERIFY(depense->receipts()->removal(1)->isHidden());
        bool askedForAFile = false;
        PictureSlotsArea::filePicker() = [&askedForAFile](QWidget *, const QString &) {
            askedForAFile = true;
            return QString();
        };
        // Clicking an empty slot on Windows shows one alert and never calls the file picker.
        depense->receipts()->tile(2)->click();
        const auto alerts = openLayers<AlertDialog>(page);
        QCOMPARE(alerts.size(), 1);
        QVERIFY(visibleLabelTexts(alerts.first()).contains(u"Fonction indisponible sur Windows"_s));
        QVERIFY(!askedForAFile);
    }

    // Stored names that are not a bare picture or PDF name fetch nothing.
    void unsafeStoredNamesStayEmpty()
    {
        // Names with a directory part, whether ".." or a subfolder, leave the slots empty and
        // trigger no download.
        DepenseInfo stored = visite();
        stored.image1 = u"../../secret.jpg"_s;
        stored.image2 = u"demo/depense-51-1.jpg"_s;
        fake->reply(u"getDepenseById_V1.php"_s, jsonArrayOf(QList<DepenseInfo>{stored}));
        open(u"52"_s);
        QVERIFY(depense->receipts()->path(1).isEmpty());
        QVERIFY(depense->receipts()->path(2).isEmpty());
        QVERIFY(requestsOfMethod("GET").isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestDepensePage)
#include "tst_depensepage.moc"
