#pragma once

#include "mainscreen/calendar/infobartexts.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>

class MainCalendar;
class QAbstractButton;
class QHBoxLayout;
class QToolButton;

// The information bar at the bottom of the main screen: what a first tap on
// an appointment, a day note or a noted block holds, with the animal's two
// photos. A tap on the text, or "Terminer", closes it; a photo opens its
// file. It stays until closed.
class AppointmentInfoBar : public QFrame
{
    Q_OBJECT
public:
    AppointmentInfoBar(MainCalendar &main, const InfoBarContent &content, bool phoneLayout,
                       QWidget *parent = nullptr);

    // Redraws the photo area from the main screen's pictures and paths.
    void refreshPhotos();

    QString text() const;
    QAbstractButton *photoSlot(int slot) const;
    // The picture slot 1 or 2 shows.
    QPixmap photo(int slot) const;
    QToolButton *terminerButton() const { return m_terminer; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    MainCalendar &m_main;
    bool m_phone;
    QString m_text;
    QList<QAbstractButton *> m_slots;
    QToolButton *m_terminer = nullptr;
};

// The two pictures a photo slot shows besides a file: none, and loading.
QPixmap blankAnimalPicture();
QPixmap loadingAnimalPicture();
