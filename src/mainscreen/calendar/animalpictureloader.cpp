/*
 * Loads the two animal photos of an information bar one slot after the other: loadSlot handles a
 * slot and then chains to the next one, and slotChanged reports each slot with the bar's number.
 * The counter m_current is the only state the calls share. Both load and stop raise it. Each step
 * compares the bar it captured against it, so work for an older bar ends without reporting
 * anything.
 */
#include "mainscreen/calendar/animalpictureloader.h"

#include "platform/localpath.h"
#include "platform/picturestorage.h"

#include <QFileInfo>

AnimalPictureLoader::AnimalPictureLoader(QObject *parent)
    : QObject(parent)
{
}

int AnimalPictureLoader::load(const QString &name1, const QString &name2, const QString &idSalon)
{
    const int bar = ++m_current;
    // Reported after the caller has taken the bar's number.
    QMetaObject::invokeMethod(
        this, [this, bar, name1, name2, idSalon] { loadSlot(bar, 1, name1, name2, idSalon); }, Qt::QueuedConnection);
    return bar;
}

void AnimalPictureLoader::stop()
{
    ++m_current;
}

void AnimalPictureLoader::loadSlot(int bar, int slot, const QString &name1, const QString &name2,
                                   const QString &idSalon)
{
    // A slot above 2 ends the chain. A newer load or a stop makes bar differ from m_current, which
    // drops the slots that remain.
    if (slot > 2 || bar != m_current)
        return;
    const QString name = slot == 1 ? name1 : name2;
    const auto next = [this, bar, slot, name1, name2, idSalon] { loadSlot(bar, slot + 1, name1, name2, idSalon); };
    // A slot with no usable name is reported blank at once, and the chain moves on to the next
    // slot without touching the disk.
    if (name.isEmpty() || !isSafePictureName(name)) {
        emit slotChanged(bar, slot, Picture::Blank, QString());
        next();
        return;
    }
    const QString path = localPath() + QLatin1Char('/') + name;
    if (QFileInfo(path).isFile()) {
        emit slotChanged(bar, slot, Picture::File, path);
        next();
        return;
    }
    // The download writes to the same local path, so a later load of this name finds the file and
    // skips the network. This check runs again inside the callback because the bar can be
    // superseded while the download runs. In that case next is never called.
    firebaseDownloadFile(pictureObjectPath(idSalon, name), path, this,
                         [this, bar, slot, path, next](const StorageResult &result) {
                             if (bar != m_current)
                                 return;
                             // A failed download keeps the loading picture.
                             if (result.ok)
                                 emit slotChanged(bar, slot, Picture::File, path);
                             next();
                         });
}
