// The animal's two picture slots in the appointment editor: showing the
// stored pictures, fetching a missing copy, picking, compressing and
// removing a picture.
#include "pages/appointment/casehorairepage.h"

#include "pages/common/picturefiles.h"
#include "pages/common/pictureslotrules.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "platform/picturestorage.h"
#include "platform/urlhandoff.h"
#include "util/backgroundwork.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

// The picture a slot shows while its chosen file is being compressed; the slot's path keeps its
// previous value until the compression ends.
QString loadingImage()
{
    return QStringLiteral("assets/images/loading.gif");
}

} // namespace

// A static function object returned by reference, so one assignment replaces the picker for every
// page. By default it opens a file dialog limited to picture extensions and returns an empty path
// when the dialog is cancelled.
std::function<QString(QWidget *)> &CaseHorairePage::imagePicker()
{
    static std::function<QString(QWidget *)> picker = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Choisir une image"), QString(),
                                            QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic)"));
    };
    return picker;
}

// Slot 1 sets the first pair and any other value sets the second. The path is the file the save
// sends, and the provider is what the slot shows.
void CaseHorairePage::setImageSlot(int slot, const QString &path, const QString &provider)
{
    (slot == 1 ? pathImage1 : pathImage2) = path;
    (slot == 1 ? imageProvider1 : imageProvider2) = provider;
}

// A filled slot opens its file. An empty one shows an alert on Windows, asks for a source on
// Android and iOS, and otherwise picks a file at once.
void CaseHorairePage::onTapImage(int slot)
{
    const QString path = slot == 1 ? pathImage1 : pathImage2;
    if (!path.isEmpty()) {
        openFile(path);
        return;
    }
    if (isWindows()) {
        showSimpleAlert(this, QStringLiteral("Ajout d'image"), QStringLiteral("Fonction indisponible sur Windows"),
                        QStringLiteral("fermer"));
        return;
    }
    QPointer<CaseHorairePage> page(this);
    // The page is checked again after the dialog returns, since it may close while the modal
    // picker is open.
    const auto pick = [page, slot] {
        if (!page || page->isClosed())
            return;
        const QString picked = imagePicker()(page);
        if (page && !picked.isEmpty())
            page->selectFileImage(slot, picked);
    };
    if (isAndroid() || isIOS()) {
        // No camera here: both sources pick a file.
        showDoubleActionDialog(this, QStringLiteral("Source de l'image"), QStringLiteral("Choisir l'image avec :"),
                               Qt::blue, QStringLiteral("annuler"), QStringLiteral("Fichiers"), pick,
                               QStringLiteral("Caméra"), pick);
        return;
    }
    pick();
}

void CaseHorairePage::selectFileImage(int slot, const QString &pickedFile)
{
    const QString folder = localPath();
    // A file that cannot be compressed empties the slot, and the slot shows the add-picture image
    // again.
    if (!canCompressPicture(pickedFile)) {
        textToast(this, QStringLiteral("fichier invalide"));
        setImageSlot(slot, QString(), cameraAddImage());
        redraw();
        return;
    }
    // Only the shown image changes here, so the slot's old path stays until the background work
    // reports back.
    setImageSlot(slot, slot == 1 ? pathImage1 : pathImage2, loadingImage());
    const int quality = pictureQuality(QFileInfo(pickedFile).size(), kAnimalPictureOffset);
    isModified = true;
    redraw();
    // The work gets copies of the file, the folder and the quality, so it reads no page state off
    // the UI thread. An empty result means the compression failed and the slot is emptied.
    runInBackground(
        this, [pickedFile, folder, quality] { return compressPictureInto(pickedFile, folder, quality); },
        [this, slot](const QString &written) {
            if (written.isEmpty()) {
                textToast(this, QStringLiteral("fichier invalide"));
                setImageSlot(slot, QString(), cameraAddImage());
            } else {
                setImageSlot(slot, written, written);
            }
            redraw();
        });
}

// The guarded pointer keeps a confirmation that arrives after the page has closed from touching
// it.
void CaseHorairePage::askRemoveImage(int slot)
{
    QPointer<CaseHorairePage> page(this);
    showConfirmDialog(this, QStringLiteral("Retrait d'image"), QStringLiteral("Êtes-vous sûr de vouloir retirer l'image ?"),
                      Qt::blue, QStringLiteral("annuler"), QStringLiteral("SUPPRIMER"), [page, slot] {
                          if (page && !page->isClosed())
                              page->removeImage(slot);
                      });
}

void CaseHorairePage::removeImage(int slot)
{
    const QString path = slot == 1 ? pathImage1 : pathImage2;
    // A path is recorded once. The save deletes these files only after it succeeds, and only when
    // no slot names them again.
    if (!path.isEmpty() && !removedPictureFiles.contains(path))
        removedPictureFiles.append(path);
    setImageSlot(slot, QString(), cameraAddImage());
    isModified = true;
    redraw();
}

// The animal is found by its name's index in listNomAnimal, and that index is read in listAnimal.
// An unknown name leaves both slots empty.
void CaseHorairePage::loadAnimalImage()
{
    const QString folder = localPath();
    const qsizetype at = listNomAnimal.indexOf(nomAnimalController->text());
    const std::optional<AnimalInfo> animal =
        at >= 0 && at < listAnimal.size() ? std::optional<AnimalInfo>(listAnimal.at(at)) : std::nullopt;
    pathImage2.clear();
    // Another animal: the removals of the one before are not this save's.
    removedPictureFiles.clear();
    for (int slot : {1, 2}) {
        const QString name = animal ? orEmpty(slot == 1 ? animal->image1 : animal->image2) : QString();
        // A name from the service names a local file only once checked.
        if (name.isEmpty() || !isSafePictureName(name)) {
            setImageSlot(slot, QString(), cameraAddImage());
            continue;
        }
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) {
            setImageSlot(slot, path, path);
        } else {
            (slot == 1 ? pathImage1 : pathImage2) = path;
            downloadFileFromFirebase(path, slot);
        }
    }
    redraw();
}

// The storage path is built from the salon id and the local file name. animalChoice is captured,
// so a download that ends after another animal is chosen is ignored.
void CaseHorairePage::downloadFileFromFirebase(const QString &localFile, int slot)
{
    const QString idSalon = paramApp ? orEmpty(paramApp->idSalon) : QString();
    const int choice = animalChoice;
    QPointer<CaseHorairePage> page(this);
    firebaseDownloadFile(pictureObjectPath(idSalon, QFileInfo(localFile).fileName()), localFile, this,
                         [page, localFile, slot, choice](const StorageResult &result) {
                             // A picture of an animal no longer chosen changes nothing.
                             if (!page || !result.ok || page->animalChoice != choice)
                                 return;
                             page->setImageSlot(slot, localFile, localFile);
                             page->redraw();
                         });
}
