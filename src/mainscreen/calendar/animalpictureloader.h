#pragma once

#include <QObject>
#include <QString>

// The animal's two photos of an information bar, one after the other: the
// copy in the application's file folder when there is one, else the cloud
// storage's object fetched into that folder once. Each bar's loading has
// its number; only the latest bar's photos are reported, so a download that
// ends after another entry was tapped fills the cache and changes no slot.
class AnimalPictureLoader : public QObject
{
    Q_OBJECT
public:
    enum class Picture { Blank, Loading, File };

    explicit AnimalPictureLoader(QObject *parent = nullptr);

    // Starts loading for a new bar and returns its number. Names come from
    // the service: only bare picture names name a local file, any other
    // gives a blank slot.
    int load(const QString &name1, const QString &name2, const QString &idSalon);
    // No bar: what is still loading reports nothing.
    void stop();
    int current() const { return m_current; }

signals:
    // Slot 1 or 2 of bar `bar` shows `picture`; `path` is the local file (File only).
    void slotChanged(int bar, int slot, AnimalPictureLoader::Picture picture, const QString &path);

private:
    void loadSlot(int bar, int slot, const QString &name1, const QString &name2, const QString &idSalon);

    int m_current = 0;
};
