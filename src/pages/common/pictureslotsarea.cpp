/*
 * Widget for two picture slots. Each slot keeps a local path, what its tile shows, a generation
 * counter and a busy flag; every change goes through set, and redraw then pushes that state into
 * the tiles and removal buttons. A new file comes in through tap, pick and selectFileImage, which
 * copies PDF receipts and compresses JPEG and PNG in the background. Stored names come in through
 * showStored, which downloads any missing local copy. Removal only queues the local file;
 * uploadSlots and saveSucceeded run around a save to upload files, delete replaced cloud objects
 * and delete the queued local files.
 */
#include "pages/common/pictureslotsarea.h"

#include "pages/common/picturefiles.h"
#include "pages/common/pictureslotrules.h"
#include "pages/common/picturetilebutton.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "platform/picturestorage.h"
#include "platform/urlhandoff.h"
#include "util/backgroundwork.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frameicons.h"
#include "widgets/toast.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *removalButton(const QString &name)
{
    auto *button = new RingedToolButton;
    button->setIcon(frameIcon(FrameIcon::RemoveCircle, QColor(0xF4, 0x43, 0x36)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedWidth(60);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    QSizePolicy policy = button->sizePolicy();
    // Keeps the hidden button's width, so slot 2's removal button stays under its own tile when
    // slot 1 is empty.
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}

QString invalidFileToast()
{
    return QStringLiteral("fichier invalide");
}

} // namespace

PictureSlotsArea::PictureSlotsArea(const PictureSlotsOptions &options, const QString &idSalon, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_idSalon(idSalon)
{
    const QString kind = options.receipts ? QStringLiteral("Reçu") : QStringLiteral("Photo");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(16);
    m_removalRow = new QWidget;
    auto *removals = new QHBoxLayout(m_removalRow);
    removals->setContentsMargins(0, 0, 0, 0);
    removals->setSpacing(16);
    for (int slot : {1, 2}) {
        Slot &s = slotAt(slot);
        s.shown = emptyImage();
        // Tile names read "Reçu 1" or "Photo 2", depending on the receipts option.
        m_tiles[slot - 1] = new PictureTileButton(kind + QLatin1Char(' ') + QString::number(slot));
        m_removals[slot - 1] = removalButton(QStringLiteral("Retirer l'image %1").arg(slot));
        tiles->addWidget(m_tiles[slot - 1]);
        removals->addWidget(m_removals[slot - 1]);
        // The slot number is captured by value, so each tile and each removal button acts on its
        // own slot.
        connect(m_tiles[slot - 1], &PictureTileButton::clicked, this, [this, slot] { tap(slot); });
        connect(m_removals[slot - 1], &QToolButton::clicked, this, [this, slot] { askRemove(slot); });
    }
    tiles->addStretch(1);
    removals->addStretch(1);
    column->addLayout(tiles);
    column->addWidget(m_removalRow);
    redraw();
}

QString PictureSlotsArea::path(int slot) const
{
    return slotAt(slot).path;
}

QString PictureSlotsArea::fileName(int slot) const
{
    return bareFileName(slotAt(slot).path);
}

QString PictureSlotsArea::shown(int slot) const
{
    return slotAt(slot).shown;
}

bool PictureSlotsArea::isBusy() const
{
    return m_slots[0].busy || m_slots[1].busy;
}

PictureTileButton *PictureSlotsArea::tile(int slot) const
{
    // Any slot other than 1 maps to index 1, so this accessor and slotAt never index out of
    // bounds.
    return m_tiles[slot == 1 ? 0 : 1];
}

QToolButton *PictureSlotsArea::removal(int slot) const
{
    return m_removals[slot == 1 ? 0 : 1];
}

PictureSlotsArea::FilePicker &PictureSlotsArea::filePicker()
{
    // A function-local static, so one picker serves every instance, and a replacement assigned
    // through the returned reference holds for all later picks.
    static FilePicker picker = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Choisir une image"), QString(), filter);
    };
    return picker;
}

void PictureSlotsArea::set(int slot, const QString &path, const QString &shown)
{
    Slot &s = slotAt(slot);
    s.path = path;
    s.shown = shown;
    // Every set bumps the generation, so a download or compression started before it is ignored
    // when it ends; set also clears busy.
    ++s.generation;
    s.busy = false;
}

QString PictureSlotsArea::shownFor(const QString &path) const
{
    return pickedFileKind(path) == PickedFileKind::Pdf ? pdfImage() : path;
}

void PictureSlotsArea::showStored(const QString &name1, const QString &name2)
{
    const QString folder = localPath();
    const QString names[2] = {name1, name2};
    for (int slot : {1, 2}) {
        const QString &name = names[slot - 1];
        // A name from the service names a local file only once checked.
        if (name.isEmpty() || !isStoredPictureName(name, m_options.receipts)) {
            set(slot, QString(), emptyImage());
            continue;
        }
        // The local copy is kept in the file folder under the stored name itself, which is why the
        // name is checked before it is used here.
        const QString local = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(local)) {
            set(slot, local, shownFor(local));
        } else {
            // Until the copy is here the slot keeps its placeholder.
            set(slot, local, emptyImage());
            download(slot, local);
        }
    }
    redraw();
}

void PictureSlotsArea::download(int slot, const QString &local)
{
    // The generation is captured now; the callback updates the tile only if the widget still
    // exists, the transfer succeeded and no set happened in between.
    const int generation = slotAt(slot).generation;
    QPointer<PictureSlotsArea> self(this);
    // On Windows too: the storage's public address answers a plain GET.
    firebaseDownloadFile(pictureObjectPath(m_idSalon, bareFileName(local)), local, this,
                         [self, slot, local, generation](const StorageResult &result) {
                             if (!self || !result.ok || self->slotAt(slot).generation != generation)
                                 return;
                             // Only shown changes here: path was already set to the local file
                             // before the download started.
                             self->slotAt(slot).shown = self->shownFor(local);
                             self->redraw();
                         });
}

void PictureSlotsArea::tap(int slot)
{
    const Slot &s = slotAt(slot);
    // A slot that is being compressed ignores taps, so each slot runs at most one compression at a
    // time.
    if (s.busy)
        return;
    if (!s.path.isEmpty()) {
        // A filled slot whose file is missing does nothing; it neither opens a file nor picks a
        // new one.
        if (QFileInfo::exists(s.path))
            openFile(s.path);
        return;
    }
    // On Windows a receipt slot cannot gain a file, which matches redraw hiding its removal
    // button.
    if (isWindows() && m_options.receipts) {
        showSimpleAlert(this, QStringLiteral("Ajout d'image"), QStringLiteral("Fonction indisponible sur Windows"),
                        QStringLiteral("fermer"));
        return;
    }
    if (isAndroid() || isIOS()) {
        // No camera on this system's layer: both sources pick a file.
        QPointer<PictureSlotsArea> self(this);
        // Both dialog actions open the same file picker; the guard covers the widget being
        // destroyed while the dialog is open.
        const auto choose = [self, slot] {
            if (self)
                self->pick(slot);
        };
        showDoubleActionDialog(this, QStringLiteral("Source de l'image"), QStringLiteral("Choisir l'image avec :"),
                               Qt::blue, QStringLiteral("annuler"), QStringLiteral("Fichiers"), choose,
                               QStringLiteral("Caméra"), choose);
        return;
    }
    pick(slot);
}

void PictureSlotsArea::pick(int slot)
{
    // Receipts accept JPEG, PNG and PDF. Pictures list more formats, each in lower case and some
    // also in upper case.
    const QString filter = m_options.receipts
                               ? QStringLiteral("Reçus (*.jpg *.jpeg *.png *.pdf *.JPG *.JPEG *.PNG *.PDF)")
                               : QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.heic *.JPG *.JPEG "
                                                "*.PNG)");
    const QString picked = filePicker()(this, filter);
    if (!picked.isEmpty())
        selectFileImage(slot, picked);
}

void PictureSlotsArea::selectFileImage(int slot, const QString &pickedFile)
{
    const QString folder = localPath();
    const PickedFileKind kind = pickedFileKind(pickedFile);
    // A PDF picked for a picture slot falls through to canCompressPicture, which accepts only JPEG
    // and PNG by extension.
    if (kind == PickedFileKind::Pdf && m_options.receipts) {
        const QString copy = copyPdfInto(pickedFile, folder);
        if (copy.isEmpty()) {
            textToast(this, invalidFileToast());
            set(slot, QString(), emptyImage());
        } else {
            set(slot, copy, pdfImage());
            emit modified();
        }
        redraw();
        return;
    }
    if (!canCompressPicture(pickedFile)) {
        textToast(this, invalidFileToast());
        set(slot, QString(), emptyImage());
        redraw();
        return;
    }
    // Quality follows the picked file's size and this slot's offset. For example, a 600000-byte
    // picture in slot 1 with offset 40 gets 30000/600 + 40 = 90.
    const int quality = pictureQuality(QFileInfo(pickedFile).size(), m_options.qualityOffsets[slot == 1 ? 0 : 1]);
    set(slot, QString(), loadingImage());
    // This must come after the set above, because set clears busy; the generation is read after
    // the bump that set made.
    slotAt(slot).busy = true;
    const int generation = slotAt(slot).generation;
    // modified fires before the file name is known; until the compression ends, isBusy is true and
    // the slot's path is empty.
    emit modified();
    redraw();
    runInBackground(
        this, [pickedFile, folder, quality] { return compressPictureInto(pickedFile, folder, quality); },
        [this, slot, generation](const QString &written) {
            if (slotAt(slot).generation != generation) {
                // The slot changed while compressing, so the new file belongs to no slot and is
                // deleted.
                QFile::remove(written);
                return;
            }
            // An empty result means the read, encode or write failed; otherwise the written file
            // becomes both the slot's path and what its tile shows.
            if (written.isEmpty()) {
                textToast(this, invalidFileToast());
                set(slot, QString(), emptyImage());
            } else {
                set(slot, written, written);
            }
            redraw();
        });
}

void PictureSlotsArea::askRemove(int slot)
{
    // The guard skips the removal if the widget is gone by the time the dialog is confirmed.
    QPointer<PictureSlotsArea> self(this);
    showConfirmDialog(this, QStringLiteral("Retrait d'image"), QStringLiteral("Êtes-vous sûr de vouloir retirer l'image ?"),
                      Qt::blue, QStringLiteral("annuler"), QStringLiteral("SUPPRIMER"), [self, slot] {
                          if (self)
                              self->remove(slot);
                      });
}

void PictureSlotsArea::remove(int slot)
{
    const QString removed = slotAt(slot).path;
    // A path is queued only once and only when the slot held a file; it stays on disk until
    // saveSucceeded runs.
    if (!removed.isEmpty() && !m_removedFiles.contains(removed))
        m_removedFiles.append(removed);
    set(slot, QString(), emptyImage());
    emit modified();
    redraw();
}

void uploadPictureFiles(const QString &idSalon, const QStringList &localFiles, QWidget *window)
{
    if (!pictureStorageWritable())
        return;
    // The transfers report to the window, which outlives the page.
    QPointer<QWidget> reportTo(window);
    for (const QString &local : localFiles) {
        // Empty paths from unfilled slots and files not on disk are skipped.
        if (local.isEmpty() || !QFileInfo::exists(local))
            continue;
        firebaseUploadFile(pictureObjectPath(idSalon, bareFileName(local)), local, reportTo,
                           [reportTo](const StorageResult &result) {
                               // Each failed transfer shows its own toast, and only while the
                               // window still exists.
                               if (!result.ok && reportTo)
                                   textToastBottom(reportTo, QStringLiteral("La photo n'a pas pu être envoyée : ")
                                                                 + result.error);
                           });
    }
}

void PictureSlotsArea::uploadSlots()
{
    // Both slots are passed; uploadPictureFiles drops an empty slot's path.
    uploadPictureFiles(m_idSalon, {path(1), path(2)}, window());
}

void PictureSlotsArea::saveSucceeded(const QString &stored1, const QString &stored2)
{
    // Cloud deletions are skipped on Windows, but the local removals below still run.
    if (!isWindows()) {
        for (const QString &name : replacedPictureNames(stored1, stored2, path(1), path(2))) {
            // Each replaced name is checked again before it becomes a storage object path.
            if (isStoredPictureName(name, m_options.receipts))
                firebaseDeleteFile(pictureObjectPath(m_idSalon, name), window());
        }
    }
    for (const QString &removed : std::as_const(m_removedFiles)) {
        // A removed file that a slot holds again, for example through showStored, is kept.
        if (removed != path(1) && removed != path(2))
            QFile::remove(removed);
    }
    // The queue is cleared only here, after a success, so a removal that was never saved keeps its
    // file.
    m_removedFiles.clear();
}

void PictureSlotsArea::redraw()
{
    for (int slot : {1, 2}) {
        const Slot &s = slotAt(slot);
        tile(slot)->setSource(s.shown, emptyImage());
        // A removal button shows only for a filled slot, and never for receipts on Windows.
        removal(slot)->setVisible(!s.path.isEmpty() && !(isWindows() && m_options.receipts));
    }
    // The whole row hides when both slots are empty, so no blank space is left under the tiles.
    m_removalRow->setVisible(!path(1).isEmpty() || !path(2).isEmpty());
}
