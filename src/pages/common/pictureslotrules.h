#pragma once

#include <QString>
#include <QStringList>

// The rules of the two picture slots of an animal or an expense: the
// compression quality, the names of new files, which stored names may name
// a local file, and what a save uploads and deletes.

// The quality the compression gets for a picked picture of `bytes`: 30000
// over the size in kilobytes (rounded), rounded, plus the caller's offset
// (40 for an animal, 60 and 50 for an expense's first and second receipt),
// at most 100. Both roundings take halves away from zero. A picture under
// 500 bytes counts as one kilobyte: quality 100, not a division by zero.
int pictureQuality(qint64 bytes, int offset);
inline constexpr int kAnimalPictureOffset = 40;
inline constexpr int kReceiptOffsets[2] = {60, 50};

// A fresh GUID followed by the extension given with its dot (".jpg"); the
// all-zero GUID when none can be made.
QString newPictureName(const QString &extension);

// The last element of a path, "/" or "\" before it ("" stays "").
QString bareFileName(const QString &path);

// What a picked file is, by its extension in any case.
enum class PickedFileKind { Jpeg, Png, Pdf, Other };
PickedFileKind pickedFileKind(const QString &path);

// Whether a name read from a record may name a local file, be downloaded
// into and opened: a bare safe name (isSafePictureName) ending in a picture
// extension, or in "pdf" where receipts are kept.
bool isStoredPictureName(const QString &name, bool pdfAllowed);

// The stored names a save replaces: each stored name that is not empty and
// differs from the bare name of its slot's path, slot 1 first.
QStringList replacedPictureNames(const QString &stored1, const QString &stored2, const QString &pathImage1,
                                 const QString &pathImage2);

// A save asked while a picked picture is still being compressed: its name
// is not known yet, and posting now would drop it.
QString pictureStillCompressingToast();
