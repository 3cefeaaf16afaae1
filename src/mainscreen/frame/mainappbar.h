#pragma once

#include <QWidget>

class BadgeButton;
class MainCalendar;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// The app bar of the main screen, one form per section: the calendar bar,
// the boarding bar, a search field (with two dates for the expenses), or
// nothing in the reminders. It holds no state: refresh() shows the main
// screen's fields, and every control calls the main screen.
class MainAppBar : public QWidget
{
    Q_OBJECT
public:
    explicit MainAppBar(MainCalendar &main, QWidget *parent = nullptr);

    void refresh();

    // For the tests and the screenshots.
    BadgeButton *menuButton() const { return m_menuButton; }
    QToolButton *groomerButton() const { return m_groomerButton; }
    QLabel *groomerName() const { return m_groomerName; }
    QToolButton *checkButton() const { return m_checkButton; }
    QToolButton *viewButton() const { return m_viewButton; }
    BadgeButton *annulationButton() const { return m_annulationButton; }
    // The search field shown, or null.
    QLineEdit *searchField() const;
    QToolButton *clearButton() const { return m_clearButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCalendarBar();
    QWidget *buildBoardingBar();
    QWidget *buildSearchBar();
    QToolButton *actionButton(int icon, const QString &tooltip);
    void openDateField(QLineEdit *field);

    MainCalendar &m_main;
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
