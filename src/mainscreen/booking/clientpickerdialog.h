#pragma once

#include "widgets/modaloverlay.h"

#include <QLineEdit>
#include <QPointer>

class ClientBooking;
class ListTileView;

class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "Sélectionner un client": the booking's search field (controllerClientDialog,
// borrowed while the picker is open), its rows (listTileClient) or a progress
// bar while the screen's veil is on, redrawn through refreshClientDialog. Only
// Enter searches; a row puts its client in hand.
class ClientPickerDialog : public ModalOverlay
{
    Q_OBJECT
public:
    explicit ClientPickerDialog(ClientBooking &booking);
    ~ClientPickerDialog() override;

    void refresh();

    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QList<ListTileView *> rows() const { return m_rows; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *fermerButton() const { return m_fermer; }

private:
    ListTileView *rowFor(int index);

    ClientBooking &m_booking;
    QPointer<ClientBooking> m_bookingAlive;
    QPointer<QLineEdit> m_field;
    QToolButton *m_clear;
    QVBoxLayout *m_list;
    QList<ListTileView *> m_rows;
    QProgressBar *m_progress;
    QPushButton *m_fermer;
};
