#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// The cloud picture storage: pictures of animals, appointments and expense
// receipts, one object each under "brindel/<idSalon>/<file name>", reached
// over HTTPS at storage/downloadUrl with storage/token for writes.

// How one transfer ended: done, or a French message saying why not.
struct StorageResult
{
    bool ok = false;
    QString error;
};

using StorageDone = std::function<void(const StorageResult &)>;

// "brindel/" + idSalon + "/" + fileName.
QString pictureObjectPath(const QString &idSalon, const QString &fileName);

// The object's address: the bucket's address, "/o/" and the object path
// percent-encoded whole ("/" as "%2F"). Empty when the bucket's address is
// not https, or plain http to this machine.
QUrl pictureObjectUrl(const QString &downloadUrl, const QString &objectPath);

// Whether a file name that came from the service may name a local file: a
// bare name of at most 255 characters with no "/", "\", "..", ":", control
// or other character Windows refuses, not a Windows device name, ending in a
// picture extension (jpg, jpeg, png, gif, bmp, webp, heic) or pdf (expense
// receipts).
bool isSafePictureName(const QString &name);

QString storageNotConfiguredMessage();

// Whether the storage takes writes here: not on Windows, and with its
// address and token set.
bool pictureStorageWritable();

// Each transfer reports once on the UI thread, always after the call
// returns, unless `context` is destroyed first.

// Writes the stored object into `localFile` (GET, "?alt=media"): whole, by a
// temporary file renamed at the end, and only on a 200; anything else writes
// nothing.
void firebaseDownloadFile(const QString &objectPath, const QString &localFile, QObject *context = nullptr,
                          StorageDone done = {});
// PUT of the file's bytes with their MIME type and the storage token. Not on
// Windows, where the storage facility is not set up.
void firebaseUploadFile(const QString &objectPath, const QString &localFile, QObject *context = nullptr,
                        StorageDone done = {});
// DELETE with the storage token. On Windows nothing is asked of the storage
// and the result is a failure.
void firebaseDeleteFile(const QString &objectPath, QObject *context = nullptr, StorageDone done = {});
