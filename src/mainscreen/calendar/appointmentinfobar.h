#pragma once

#include "mainscreen/calendar/infobartexts.h"
#include "mainscreen/calendar/tapstate.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>

class QAbstractButton;
class QHBoxLayout;
class QToolButton;

// The information bar at the bottom of the main screen: what a first tap on
// an appointment, a day note or a noted block holds, with the animal's two
// photos from the taps' state. A tap on the text, or "Terminer", asks to
// close it; a photo asks to open its file. It stays until closed.
class AppointmentInfoBar : public QFrame
{
    Q_OBJECT
public:
    AppointmentInfoBar(const TapState &state, const InfoBarContent &content, bool phoneLayout,
                       QWidget *parent = nullptr);

    // Redraws the photo area from the state's pictures.
    void refreshPhotos();

    QString text() const;
    QAbstractButton *photoSlot(int slot) const;
    // The picture slot 1 or 2 shows.
    QPixmap photo(int slot) const;
    QToolButton *terminerButton() const { return m_terminer; }

signals:
    void closeRequested();
    // A photo slot with a file was pressed.
    void photoChosen(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    const TapState &m_state;
    bool m_phone;
    QString m_text;
    QList<QAbstractButton *> m_slots;
    QToolButton *m_terminer = nullptr;
};

// The two pictures a photo slot shows besides a file: none, and loading.
QPixmap blankAnimalPicture();
QPixmap loadingAnimalPicture();
