#pragma once

#include "mainscreen/actions/listdialogstate.h"
#include "mainscreen/booking/bookingstate.h"
#include "model/animalClientInfo.h"
#include "widgets/modaloverlay.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class ListTileView;
class QLabel;
class QToolButton;

// A menu of rows under (or above) the button that opened it, 400 wide;
// choosing a row closes it and hands over the row's position.
class TileMenuView : public ModalOverlay
{
    Q_OBJECT
public:
    TileMenuView(QWidget *anchor, const QList<ListTileView *> &rows, const std::function<void(int)> &chosen);
    QList<ListTileView *> rows() const { return m_rows; }

protected:
    void placeContent() override;

private:
    QPointer<QWidget> m_anchor;
    QWidget *m_list = nullptr;
    QList<ListTileView *> m_rows;
};

// The booking bar of the client in hand: its history, the service code with
// the duration it gives, the next free slots, and in landscape "Effacer",
// which releases the client. It draws the booking's state and the history
// rows of the list dialogs' state, and says what the user chose.
class BookingBar : public QFrame
{
    Q_OBJECT
public:
    BookingBar(const BookingState &booking, const ListDialogState &lists, const AnimalClientInfo &client,
               const QString &duration, bool landscape, QWidget *parent = nullptr);

    QToolButton *historyButton() const { return m_history; }
    QToolButton *codeButton() const { return m_code; }
    QToolButton *dispoButton() const { return m_dispo; }
    QToolButton *effacerButton() const { return m_effacer; }
    QString codeText() const;
    QString clientText() const;

    // The menus, as their buttons open them.
    TileMenuView *openHistoryMenu();
    TileMenuView *openDispoMenu();
    void openCodeMenu();

signals:
    // A tap on the bar in portrait: the client released.
    void closeRequested();
    // "Effacer": the client released and the service code forgotten.
    void releaseRequested();
    // Row `index` of the free-slot menu.
    void slotChosen(int index);
    void serviceChosen(const QString &code);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    const BookingState &m_booking;
    const ListDialogState &m_lists;
    bool m_landscape;
    QLabel *m_codeLabel = nullptr;
    QLabel *m_clientLabel = nullptr;
    QToolButton *m_history = nullptr;
    QToolButton *m_code = nullptr;
    QToolButton *m_dispo = nullptr;
    QToolButton *m_effacer = nullptr;
};
