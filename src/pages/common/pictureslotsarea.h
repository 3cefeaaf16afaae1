#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class PictureTileButton;
class QToolButton;

// A save's uploads: each local file that exists goes up under the salon's
// folder of the storage, and a failure is said at the foot of `window`.
// Where the storage takes no writes (Windows, none set up) nothing goes up
// and nothing is said: the pictures stay local, as they do there anyway. A
// file whose copy never came down is already stored.
void uploadPictureFiles(const QString &idSalon, const QStringList &localFiles, QWidget *window);

// What differs between the pictures of an animal and an expense's receipts.
struct PictureSlotsOptions
{
    // Added to the compression quality of each slot's picture.
    int qualityOffsets[2] = {40, 40};
    // Receipts: a PDF is accepted (copied, not compressed), and on Windows,
    // where the storage cannot take them, nothing is added or removed.
    bool receipts = false;
};

// The two picture slots of a record: two 60 x 60 tiles, and under them a
// removal button per filled slot. A tap on an empty slot picks a file (or
// asks for the source on a phone), compresses it off the UI thread under a
// fresh GUID name into the file folder; a tap on a filled slot opens its
// file. Stored pictures show from their local copy, downloaded first when
// it is missing.
//
// Removal only hides the picture: its local copy goes once a save has
// succeeded, so that leaving without saving keeps the file the record
// still names. The save uploads the slots' files as it is posted and
// deletes the replaced cloud objects once the service said "succes".
class PictureSlotsArea : public QWidget
{
    Q_OBJECT
public:
    PictureSlotsArea(const PictureSlotsOptions &options, const QString &idSalon, QWidget *parent = nullptr);

    // The slot's local file, "" when empty (slot 1 or 2).
    QString path(int slot) const;
    // The bare file name the record keeps, "" when empty.
    QString fileName(int slot) const;
    // What the slot shows: "assets/images/cameraAdd.png", ".../loading.gif",
    // ".../pdf.png" or the picture's path.
    QString shown(int slot) const;
    // A picture is still being compressed: its name is not known yet.
    bool isBusy() const;

    PictureTileButton *tile(int slot) const;
    QToolButton *removal(int slot) const;

    // The record's stored names; names that are not a bare picture (or PDF
    // receipt) name leave their slot empty and are never fetched.
    void showStored(const QString &name1, const QString &name2);

    void tap(int slot);
    void selectFileImage(int slot, const QString &pickedFile);
    void askRemove(int slot);
    void remove(int slot);

    // The save step: uploads the filled slots (uploadPictureFiles) as the
    // save is posted, then, once it succeeded, deletes the cloud objects of
    // the stored names the slots no longer hold and the local files removed.
    void uploadSlots();
    void saveSucceeded(const QString &stored1, const QString &stored2);

    static QString emptyImage() { return QStringLiteral("assets/images/cameraAdd.png"); }
    static QString loadingImage() { return QStringLiteral("assets/images/loading.gif"); }
    static QString pdfImage() { return QStringLiteral("assets/images/pdf.png"); }

    // The file picker, given the filter; tests answer in its place.
    using FilePicker = std::function<QString(QWidget *parent, const QString &filter)>;
    static FilePicker &filePicker();

signals:
    // A user's change: a picture picked or removed.
    void modified();

private:
    struct Slot
    {
        QString path;
        QString shown;
        // Counts the changes, so that a compression or download that ends
        // after the slot changed again changes nothing.
        int generation = 0;
        bool busy = false;
    };

    Slot &slotAt(int slot) { return m_slots[slot == 1 ? 0 : 1]; }
    const Slot &slotAt(int slot) const { return m_slots[slot == 1 ? 0 : 1]; }
    void set(int slot, const QString &path, const QString &shown);
    QString shownFor(const QString &path) const;
    void pick(int slot);
    void download(int slot, const QString &path);
    void redraw();

    PictureSlotsOptions m_options;
    QString m_idSalon;
    Slot m_slots[2];
    // Local files removed from a slot, deleted once a save succeeded.
    QStringList m_removedFiles;
    PictureTileButton *m_tiles[2];
    QToolButton *m_removals[2];
    QWidget *m_removalRow;
};
