#pragma once

#include "mainscreen/maincalendar.h"
#include "widgets/modaloverlay.h"

#include <QLineEdit>
#include <QPointer>

class ListTileView;
class MainCalendar;

class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "Sélectionner un client": the main screen's search field (controllerClientDialog,
// borrowed while the picker is open), its rows (listTileClient) or a progress
// bar while isLoadingList is set, redrawn through refreshClientDialog. Only
// Enter searches; a row puts its client in hand.
class ClientPickerDialog : public ModalOverlay
{
    Q_OBJECT
public:
    explicit ClientPickerDialog(MainCalendar &main);
    ~ClientPickerDialog() override;

    void refresh();

    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QList<ListTileView *> rows() const { return m_rows; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *fermerButton() const { return m_fermer; }

private:
    ListTileView *rowFor(int index);

    MainCalendar &m_main;
    QPointer<MainCalendar> m_mainAlive;
    QPointer<QLineEdit> m_field;
    QToolButton *m_clear;
    QVBoxLayout *m_list;
    QList<ListTileView *> m_rows;
    QProgressBar *m_progress;
    QPushButton *m_fermer;
};
