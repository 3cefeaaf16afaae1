#pragma once

#include "model/casehoraire.h"

#include <QList>
#include <QWidget>

class BusyOverlay;
class CaseHorairePage;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The editor's "RDV" tab: the animal filter over the client's appointments,
// each row with its status disc, price and menus. It reads the page's state
// and calls the page's methods.
class HistoryTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryTabWidget(CaseHorairePage &page);

    // Follows the page's state: the filter's name, the rows, the busy veil.
    void redraw();

    QToolButton *filterButton() const { return m_filter; }
    // Shown in place of the rows while there are none to show.
    QToolButton *noteButton() const { return m_note; }
    BusyOverlay *busyOverlay() const { return m_busy; }
    // One widget per row shown, in order.
    QList<QWidget *> rows() const { return m_rows; }
    // The status disc and the "more" button of row `i`.
    QToolButton *statusButton(int i) const;
    QToolButton *moreButton(int i) const;

private:
    QWidget *buildRow(int index, const CaseHoraire &ch);
    void openFilterMenu();
    void openStatusMenu(int index);
    void openActionMenu(int index);
    void openSmsMenu(int index);

    CaseHorairePage &m_page;
    QLabel *m_title = nullptr;
    QToolButton *m_filter = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QToolButton *m_note = nullptr;
    BusyOverlay *m_busy = nullptr;
    QList<QWidget *> m_rows;
    // The page's rows drawn last.
    int m_drawnGeneration = -1;
};
