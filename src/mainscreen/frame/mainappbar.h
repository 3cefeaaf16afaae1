#pragma once

#include "platform/calendar/calendartypes.h"

#include <QWidget>

class BadgeButton;
struct FrameState;
struct GroomerState;
struct NavigationState;
struct SessionState;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// The app bar of the main screen, one form per section: the calendar bar,
// the boarding bar, a search field (with two dates for the expenses), or
// nothing in the reminders. It holds no state: refresh() shows the states
// it reads, and every control says what the user asked for. The search
// fields are the screen's (FrameState): the bar places them and reports
// their texts.
class MainAppBar : public QWidget
{
    Q_OBJECT
public:
    MainAppBar(const NavigationState &navigation, const GroomerState &groomers, const SessionState &session,
               const FrameState &frame, QWidget *parent = nullptr);

    // `landscape`: the screen is wider than high (the period arrows show).
    void refresh(bool landscape);

    // For the tests and the screenshots.
    BadgeButton *menuButton() const { return m_menuButton; }
    QToolButton *groomerButton() const { return m_groomerButton; }
    QLabel *groomerName() const { return m_groomerName; }
    QToolButton *checkButton() const { return m_checkButton; }
    QToolButton *viewButton() const { return m_viewButton; }
    QToolButton *previousButton() const { return m_calendarPrevious; }
    QToolButton *nextButton() const { return m_calendarNext; }
    // None until the boarding section first shows.
    BadgeButton *annulationButton() const { return m_annulationButton; }
    // The search field shown, or null.
    QLineEdit *searchField() const;
    QToolButton *clearButton() const { return m_clearButton; }

signals:
    void drawerRequested();
    void groomerChosen(const QString &nom);
    // The "Tous" groomers to show.
    void groomersToShowRequested();
    void clientSearchRequested();
    void previousRequested();
    void nextRequested();
    void dateJumpRequested();
    void viewChosen(CalendarView view);
    void annulationRequested();
    void searchTextChanged(const QLineEdit *field, const QString &text);
    // An expense date was chosen into its field.
    void expenseDateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCalendarBar();
    QWidget *buildBoardingBar();
    QWidget *buildSearchBar();
    QToolButton *actionButton(int icon, const QString &tooltip);
    void openDateField(QLineEdit *field);

    const NavigationState &m_navigation;
    const GroomerState &m_groomers;
    const SessionState &m_session;
    const FrameState &m_frame;
    QStackedWidget *m_forms = nullptr;
    QWidget *m_calendarBar = nullptr;
    QWidget *m_boardingBar = nullptr;
    QWidget *m_searchBar = nullptr;
    BadgeButton *m_menuButton = nullptr;
    QToolButton *m_groomerButton = nullptr;
    QLabel *m_groomerName = nullptr;
    QToolButton *m_checkButton = nullptr;
    QToolButton *m_calendarPrevious = nullptr;
    QToolButton *m_calendarNext = nullptr;
    QToolButton *m_viewButton = nullptr;
    BadgeButton *m_annulationButton = nullptr;
    QToolButton *m_boardingPrevious = nullptr;
    QToolButton *m_boardingNext = nullptr;
    QList<QLineEdit *> m_searchFields;
    QToolButton *m_clearButton = nullptr;
    QWidget *m_expenseDates = nullptr;
};
