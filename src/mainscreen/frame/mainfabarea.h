#pragma once

#include "mainscreen/frame/framerules.h"

#include <QAbstractButton>
#include <QColor>
#include <QTimer>
#include <QWidget>

struct CalendarState;
struct GroomerState;
struct NavigationState;

// A round floating button: a filled circle with a white icon, or, while
// `spinning`, a turning circle on no background (the loading image).
class FabButton : public QAbstractButton
{
    Q_OBJECT
public:
    FabButton(int diameter, QWidget *parent = nullptr);

    void setLook(const QColor &background, int icon);
    void setSpinning(bool spinning);
    bool isSpinning() const { return m_spinning; }
    QColor background() const { return m_background; }
    int icon() const { return m_icon; }

    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    QColor m_background;
    int m_icon = 0;
    bool m_spinning = false;
    int m_angle = 0;
    QTimer m_spin;
};

// The column of floating buttons at the bottom right of the main screen:
// "Rafraîchir", the "+" of the section, and "Préc." / "Suiv.". refresh()
// shows the section's buttons and the calendar's load.
class MainFabArea : public QWidget
{
    Q_OBJECT
public:
    MainFabArea(const NavigationState &navigation, const GroomerState &groomers, const CalendarState &calendar,
                QWidget *parent = nullptr);

    // `landscape`: the screen is wider than high.
    void refresh(bool landscape);
    // Keeps the column at the bottom right of `area` (in the parent's coordinates).
    void place(const QRect &area);

    FabButton *refreshButton() const { return m_refresh; }
    FabButton *plusButton() const { return m_plus; }
    FabButton *previousButton() const { return m_previous; }
    FabButton *nextButton() const { return m_next; }
    RefreshLook refreshLookShown() const { return m_look; }

signals:
    void refreshPressed();
    void plusPressed();
    void previousPressed();
    void nextPressed();

private:
    const NavigationState &m_navigation;
    const GroomerState &m_groomers;
    const CalendarState &m_calendar;
    FabButton *m_refresh;
    FabButton *m_plus;
    FabButton *m_previous;
    FabButton *m_next;
    QWidget *m_arrows;
    RefreshLook m_look = RefreshLook::Normal;
};
