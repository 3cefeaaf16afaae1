#pragma once

#include "mainscreen/calendar/listdialogrows.h"
#include "util/modaloverlay.h"

class MainCalendar;
class ListTileView;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The row of one tile: a list dialog row in its mode, or a history row.
ListTileView *makeListTileView(const ListTile &tile);

// The list of the appointments behind a group, the day's cancellations or
// the boarding cancellations: the main screen's listTileDialog, redrawn
// through its refreshListDialog. A row tap opens the appointment; "fermer"
// also clears the loading veil.
class ListCaseHoraireDialog : public ModalOverlay
{
    Q_OBJECT
public:
    ListCaseHoraireDialog(MainCalendar &main, const QString &title);

    // Builds the rows again from the main screen's list.
    void refresh();

    QString title() const { return m_title; }
    QList<ListTileView *> rows() const { return m_rows; }
    QPushButton *fermerButton() const { return m_fermer; }
    QToolButton *closeIcon() const { return m_close; }

private:
    MainCalendar &m_main;
    QString m_title;
    QVBoxLayout *m_list;
    QList<ListTileView *> m_rows;
    QPushButton *m_fermer;
    QToolButton *m_close;
};
