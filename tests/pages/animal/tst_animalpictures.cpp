/*
 * Exercises the animal page's two picture slots against a fake server that plays both the web
 * service and the picture storage. init points the storage at the fake and answers the breed list,
 * the animal load and the save. It also writes local copies of both pictures the record names, so
 * each test starts from a page whose copies are on disk. Each test opens the canned animal through
 * openRex and checks what the slots show, and which PUT and DELETE requests reach the storage
 * after a save or a leave. cleanup puts back the OS kind, the picker hook and the install
 * settings.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "animalfixtures.h"

#include "pages/animal/animalpage.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/picturetilebutton.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "widgets/dialogs/alertdialog.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Endpoint of the animal save; tests swap its reply between success and a duplicate-phone refusal.
const QString kSave = u"updateAnimal_V4.php"_s;
const QString kPicture1 = u"0b0c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.jpg"_s;
const QString kPicture2 = u"1c1c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.png"_s;

// Animal 201 of client 101 whose record names both pictures, so both slots start filled and a save
// posts both names.
AnimalInfo rex()
{
    AnimalInfo a;
    a.idAnimal = u"201"_s;
    a.idClient = u"101"_s;
    a.nomAnimal = u"Rex"_s;
    a.nomRace = u"Labrador"_s;
    a.tarifExtra = u"0"_s;
    a.soinsTempsExtra = u"0"_s;
    a.actif = u"1"_s;
    a.image1 = kPicture1;
    a.image2 = kPicture2;
    return a;
}

void writeLocal(const QString &name)
{
    QDir().mkpath(localPath());
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(localPath() + u'/' + name, name.endsWith(u".png"_s) ? "png" : "jpeg"));
}

} // namespace

// The animal page's two pictures: shown from their copies, picked,
// removed, and moved to and from the storage by the save.
class TestAnimalPictures : public RecordPageTestCase
{
    Q_OBJECT

    AnimalPage *animal = nullptr;
    // Install settings as they were before init, put back by cleanup.
    InstallSettings before;
    // Folder for pictures the user picks, outside localPath, removed with the test object.
    QTemporaryDir picked;

    // Opens animal 201 of client 101 in salon-7 and waits until both the record and the breed list
    // are in, so the slots and the form are filled before a test acts.
    void openRex()
    {
        ParamAppInfo settings;
        settings.idSalon = u"salon-7"_s;
        animal = host->open(new AnimalPage(u"201"_s, u"101"_s, u"CLE"_s, settings, {u"Julie"_s, u"Tous"_s}));
        QTRY_COMPARE(animal->formField(u"Nom animal"_s)->text(), u"Rex"_s);
        QTRY_COMPARE(animal->listRace().size(), kRaces.size());
    }
    PictureSlotsArea *pictureSlots() const { return animal->pictures(); }
    QList<FakeRequest> requestsOfMethod(const QByteArray &method) const { return fake->requestsOfMethod(method); }
    // Writes a 40 by 30 JPEG under the given name in the picked folder and returns its path; the
    // extension is kept as given, so a test can pass an upper-case one.
    QString pickedPicture(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = picked.filePath(name);
        image.save(path, "jpeg");
        return path;
    }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        before = installSettings();
        InstallSettings s = before;
        s.storageDownloadUrl = fake->baseUrl().toString() + u"/v0/b/salon"_s;
        s.storageToken = u"jeton"_s;
        setInstallSettings(s);
        fake->reply(u"getRace.php"_s, jsonArrayOf(kRaces));
        fake->reply(u"getAnimalById_V2.php"_s, jsonArrayOf(QList<AnimalInfo>{rex()}));
        fake->reply(kSave, u"succes"_s);
        // The storage takes what is put and deleted; an object never put is not there.
        fake->replyToOthers([](const FakeRequest &r) {
            // A PUT or DELETE answers {} so uploads and deletions succeed; a GET answers 404 with
            // an empty body, so any download with no reply of its own finds nothing.
            return r.method == "GET" ? FakeAnswer::text(QString(), 404) : FakeAnswer::text(u"{}"_s);
        });
        // Both pictures have a local copy before the page opens, so no download starts unless a
        // test removes one.
        writeLocal(kPicture1);
        writeLocal(kPicture2);
    }
    void cleanup()
    {
        // Puts back the real OS kind, the real picker and the saved settings before the base class
        // ends the test.
        resetOsKindForTesting();
        PictureSlotsArea::filePicker() = nullptr;
        setInstallSettings(before);
        RecordPageTestCase::cleanup();
    }

    // Both slots show the local copies' paths, the first slot's removal button is shown, and
    // loading the pictures leaves the page unmodified.
    void storedPicturesShowFromTheirCopies()
    {
        openRex();
        QCOMPARE(pictureSlots()->shown(1), localPath() + u'/' + kPicture1);
        QCOMPARE(pictureSlots()->shown(2), localPath() + u'/' + kPicture2);
        QVERIFY(!pictureSlots()->removal(1)->isHidden());
        QVERIFY(!animal->isModified());
    }

    void aMissingCopyIsDownloaded()
    {
        // Without its copy the page downloads the object under brindel/salon-7/, salon-7 being the
        // idSalon given in openRex.
        QFile::remove(localPath() + u'/' + kPicture2);
        const QString object = u"/v0/b/salon/o/brindel/salon-7/"_s + kPicture2;
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(Qt::yellow);
            image.save(&buffer, "png");
        }
        // The fake is keyed by the decoded path; the request itself carries the object name with
        // its slashes encoded as %2F and asks ?alt=media for the bytes.
        fake->reply(object, FakeAnswer::bytes(png, "image/png"));
        openRex();
        QTRY_COMPARE(pictureSlots()->shown(2), localPath() + u'/' + kPicture2);
        QCOMPARE(fake->last(object).target,
                 "/v0/b/salon/o/brindel%2Fsalon-7%2F" + kPicture2.toLatin1() + "?alt=media");
    }

    void unchangedPicturesGoUpAgainAndNothingIsDeleted()
    {
        openRex();
        // A one-letter change makes the record modified so that the save goes.
        animal->formField(u"Nom animal"_s)->lineEdit()->setFocus();
        QTest::keyClicks(animal->formField(u"Nom animal"_s)->lineEdit(), u"y"_s);
        pressSaveIcon(animal);
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->last(kSave).field(u"image1"_s), kPicture1);
        QCOMPARE(fake->last(kSave).field(u"image2"_s), kPicture2);
        // Both unchanged pictures are put again, the first one first, and nothing is deleted.
        QTRY_COMPARE(requestsOfMethod("PUT").size(), 2);
        QVERIFY(requestsOfMethod("PUT").at(0).target.endsWith(kPicture1.toLatin1()));
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
    }

    void aReplacedPictureIsDeletedAfterSuccess()
    {
        openRex();
        // The first picture's local copy, kept to check that it survives until a save succeeds.
        const QString oldLocal = pictureSlots()->path(1);
        pictureSlots()->remove(1);
        QVERIFY(animal->isModified());
        QVERIFY(QFileInfo::exists(oldLocal));
        // The picked file's upper-case .JPEG is not kept: the slot shows the loading image until
        // its copy is written under a fresh name ending in .jpg.
        pictureSlots()->selectFileImage(1, pickedPicture(u"photo.JPEG"_s));
        QCOMPARE(pictureSlots()->shown(1), PictureSlotsArea::loadingImage());
        QTRY_VERIFY(pictureSlots()->fileName(1).endsWith(u".jpg"_s));
        const QString fresh = pictureSlots()->fileName(1);

        // A duplicate-phone refusal leaves the old picture both in the storage and on disk.
        fake->reply(kSave, u"doublon"_s);
        pressSaveIcon(animal);
        QTRY_COMPARE(toast(), u"doublon de téléphone"_s);
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
        QVERIFY(QFileInfo::exists(oldLocal));

        fake->reply(kSave, u"succes"_s);
        pressSaveIcon(animal);
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->last(kSave).field(u"image1"_s), fresh);
        QTRY_COMPARE(requestsOfMethod("DELETE").size(), 1);
        // The deletion targets the old object, encoded as for a download but without ?alt=media,
        // and the old local copy goes with it.
        QCOMPARE(requestsOfMethod("DELETE").first().target,
                 "/v0/b/salon/o/brindel%2Fsalon-7%2F" + kPicture1.toLatin1());
        QVERIFY(!QFileInfo::exists(oldLocal));
    }

    // Leaving after a removal keeps the copy the record still names.
    void aRemovedPictureSurvivesLeaving()
    {
        openRex();
        const QString local = pictureSlots()->path(2);
        pictureSlots()->askRemove(2);
        // The removal question is answered SUPPRIMER, which empties the slot's path and shows the
        // empty image.
        QTest::mouseClick(findButton(page, u"SUPPRIMER"_s), Qt::LeftButton);
        QTRY_VERIFY(pictureSlots()->path(2).isEmpty());
        QCOMPARE(pictureSlots()->shown(2), PictureSlotsArea::emptyImage());
        animal->onLeavePage();
        // Leaving without saving keeps both the copy on disk and the stored object.
        QTest::mouseClick(findButton(page, u"Ne pas enregistrer"_s), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QVERIFY(QFileInfo::exists(local));
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
    }

    void aGifIsRefused()
    {
        openRex();
        pictureSlots()->remove(1);
        // Only the GIF89a header is written; the slot refuses the file with a toast and stays
        // empty.
        const QString gif = picked.filePath(u"anim.gif"_s);
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIF89a");
        file.close();
        pictureSlots()->selectFileImage(1, gif);
        QCOMPARE(toast(), u"fichier invalide"_s);
        QVERIFY(pictureSlots()->path(1).isEmpty());
        QCOMPARE(pictureSlots()->shown(1), PictureSlotsArea::emptyImage());
    }

    // On Windows the animal's empty slot still picks a file; nothing goes
    // to or leaves the storage.
    void onWindows()
    {
        setOsKindForTesting(OsKind::Windows);
        openRex();
        pictureSlots()->remove(1);
        const QString photo = pickedPicture(u"photo.jpg"_s);
        // The picker hook returns the picked photo at once, so clicking the empty tile picks it
        // without any alert.
        PictureSlotsArea::filePicker() = [photo](QWidget *, const QString &) { return photo; };
        pictureSlots()->tile(1)->click();
        QVERIFY(openLayers<AlertDialog>(page).isEmpty());
        QTRY_VERIFY(pictureSlots()->fileName(1).endsWith(u".jpg"_s));
        pressSaveIcon(animal);
        QTRY_VERIFY(host->closed());
        QVERIFY(requestsOfMethod("PUT").isEmpty());
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
    }

    // The program's own images are there and readable.
    void drawnImages()
    {
        openRex();
        QVERIFY(!QPixmap(u":/assets/images/cameraAdd.png"_s).isNull());
        QVERIFY(!QPixmap(u":/assets/images/pdf.png"_s).isNull());
        QImageReader loading(u":/assets/images/loading.gif"_s);
        // The loading animation must hold 8 frames of 60 by 60; each read moves on to the next
        // frame.
        QCOMPARE(loading.imageCount(), 8);
        for (int frame = 0; frame < 8; ++frame)
            QCOMPARE(loading.read().size(), QSize(60, 60));
    }
};

BRINDEL_TEST_MAIN(TestAnimalPictures)
#include "tst_animalpictures.moc"
