#pragma once

#include "mainscreen/sections/sectionmenus.h"
#include "mainscreen/sections/sectionrequests.h"
#include "widgets/dialogs/choicemenu.h"

#include <QWidget>

#include <array>
#include <optional>

class BusyOverlay;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SectionListView;
class SectionLists;

// A row menu's entries as a choice menu shows them: labels only, or with an
// icon each, purple but for the black bin.
QList<ChoiceMenuEntry> rowMenuChoices(const QList<RowMenuEntry> &entries, bool icons);

// The body of the main screen in the list sections: the row above the
// client list ("Afficher clients inactifs"), the waiting list's groomer
// filter, and the seven lists, one view and model each. It holds no state of
// its own: refresh() shows the section lists' state and what their loader
// has, and each row, button and menu entry calls the section lists.
class MainSectionsArea : public QWidget
{
    Q_OBJECT

public:
    // The space left under the last row, clear of the floating buttons.
    static constexpr int kBottomPadding = 91;

    explicit MainSectionsArea(SectionLists &lists, QWidget *parent = nullptr);

    void refresh();

    // The list shown; none outside the list sections.
    std::optional<SectionList> shownList() const { return m_shown; }
    SectionListView *view(SectionList list) const { return m_views[std::size_t(list)]; }
    QCheckBox *inactifsBox() const { return m_inactifs; }
    QLabel *attenteName() const { return m_attenteName; }
    QToolButton *attenteFilterButton() const { return m_attenteFilter; }
    // The busy indicator alone (no rows yet), or over the rows or the
    // failure while a newer request runs.
    BusyOverlay *busyIndicator() const { return m_busy; }
    // In the list's place when its last load failed: why, and "Réessayer".
    QWidget *failureCard() const { return m_failure; }
    QLabel *failureText() const { return m_failureText; }
    QPushButton *retryButton() const { return m_retry; }

private:
    void showList(SectionList list);
    void buildFailureCard();
    void onButtonClicked(SectionList list, int row, int button);
    void openRowMenu(SectionList list, int row, int button);

    SectionLists &m_lists;
    std::optional<SectionList> m_shown;
    QWidget *m_clientHeader = nullptr;
    QCheckBox *m_inactifs = nullptr;
    QWidget *m_attenteHeader = nullptr;
    QLabel *m_attenteName = nullptr;
    QToolButton *m_attenteFilter = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    QPushButton *m_retry = nullptr;
    std::array<SectionListView *, kSectionListCount> m_views{};
    // The loader's version each model shows.
    std::array<quint64, kSectionListCount> m_versions{};
    BusyOverlay *m_busy = nullptr;
    // Where a row's menu opens: moved over the button pressed.
    QWidget *m_menuAnchor = nullptr;
};
