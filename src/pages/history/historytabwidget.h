#pragma once

#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "pages/history/historytabrules.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class AppointmentMessaging;
class BusyOverlay;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The menu a choice came from.
enum class HistoryMenu { Status, Actions, Sms };

// What the tab reads of the page it serves and calls on it.
struct HistoryTabHost
{
    std::function<QString()> filterName;
    std::function<QStringList()> filterNames;
    std::function<QList<CaseHoraire>()> rows;
    // The latest request answered with a list; and one is on its way.
    std::function<bool()> rowsAvailable;
    std::function<bool()> fetching;
    // Changes each time the rows are replaced.
    std::function<int()> generation;
    std::function<void(const QString &nom)> chooseFilter;
    std::function<void(const CaseHoraire &ch, const QString &value, HistoryMenu menu)> menuChosen;
    std::function<void()> reload;
    // A press on a row; rows are not pressed without it.
    std::function<void(const CaseHoraire &ch)> open;
    // The progress circle, not the reload button, until a first list came:
    // the reload button only once a request failed.
    bool progressUntilFirstList = false;
};

// The "RDV" tab of the editor and of the client page: the animal filter over
// the client's appointments, each row with its status disc, price and menus.
// It reads the page's state and calls the page's methods through its host.
class HistoryTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryTabWidget(HistoryTabHost host);

    // Follows the page's state: the filter's name, the rows, the busy veil.
    void redraw();

    QToolButton *filterButton() const { return m_filter; }
    // Shown in place of the rows while there are none to show.
    QToolButton *noteButton() const { return m_note; }
    BusyOverlay *busyOverlay() const { return m_busy; }
    // One widget per row shown, in order; past what the window shows, the
    // rows of a long history are added over the next turns of the event
    // loop (rowsPending()).
    QList<QWidget *> rows() const { return m_rows; }
    qsizetype rowsPending() const { return m_shown.size() - m_rows.size(); }
    // The status disc and the "more" button of row `i`.
    QToolButton *statusButton(int i) const;
    QToolButton *moreButton(int i) const;

    // Runs a menu's action on `ch` for the page `context`: the cancellation
    // asked first; otherwise the status posted, then the message started,
    // neither waiting for the other.
    static void runAction(QWidget *context, AppointmentMessaging *messaging, const HistoryAction &action,
                          const CaseHoraire &ch, const std::optional<ParamAppInfo> &settings);

private:
    // Rows built at once, at least, and then per turn of the event loop.
    static constexpr int kFirstRows = 8;
    static constexpr int kLaterRowsPerTurn = 20;

    QWidget *buildRow(int index, const CaseHoraire &ch);
    QWidget *buildNextRow();
    void buildLaterRows();
    void openFilterMenu();
    void openStatusMenu(int index);
    void openActionMenu(int index);
    void openSmsMenu(int index);

    HistoryTabHost m_host;
    QList<CaseHoraire> m_shown;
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
