#pragma once

#include "mainscreen/calendar/listdialogrows.h"
#include "widgets/modaloverlay.h"

#include <functional>

class ListDialogs;
class ListTileView;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The row of one tile: a list dialog row's texts in its mode (the dialog
// adds its status button and menus), or a history row with its disc.
ListTileView *makeListTileView(const ListTile &tile);

// The list of the appointments behind a group, the day's cancellations or
// the boarding cancellations, or the waiting list: the rows of ListDialogs,
// redrawn through its refreshListDialog. A row tap opens the
// appointment or books the entry; the status disc and the three dots open
// the row's menus; "fermer" also clears the loading veil.
class ListCaseHoraireDialog : public ModalOverlay
{
    Q_OBJECT
public:
    ListCaseHoraireDialog(ListDialogs &lists, const QString &title);

    // Builds the rows again from the owner's list.
    void refresh();

    QString title() const { return m_title; }
    QList<ListTileView *> rows() const { return m_rows; }
    QPushButton *fermerButton() const { return m_fermer; }
    QToolButton *closeIcon() const { return m_close; }

private:
    QToolButton *menuButton(const QString &objectName);
    // The value's action, after the dialog closed when it closes it.
    void chooseThen(bool closesDialog, const std::function<void(ListDialogs *)> &action);
    void addAppointmentMenus(ListTileView *row, const ListTile &tile, int index);
    ListTileView *attenteHeaderRow();
    ListTileView *attenteRow(const ListTile &tile, int index);

    ListDialogs &m_lists;
    QString m_title;
    QVBoxLayout *m_list;
    QList<ListTileView *> m_rows;
    QPushButton *m_fermer;
    QToolButton *m_close;
};
