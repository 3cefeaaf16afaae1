#pragma once

#include "widgets/keyboardfocus.h"

#include <QPointer>
#include <QWidget>

class DisplayOptionsArea;
class DrawerTileButton;
class DisplaySettings;
class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;
struct SessionState;

// The main screen's drawer, sliding in from the left over a dimmed screen:
// the header with the version and the support line, then "Factures",
// "Paramètres", "Export CSV (Excel)", "Légende", "Mise-à-jour", "Options
// d'affichage" with its rows, and "Déconnexion". A press beside it or Escape
// closes it. While open it keeps the keyboard: Tab cycles through its rows,
// and the focus goes back where it was once it closes. It holds no state:
// refresh() shows the session's counts and the display settings, and each
// row says what the user asked for.
class MainDrawerArea : public QWidget
{
    Q_OBJECT
public:
    MainDrawerArea(const SessionState &session, const DisplaySettings &display, QWidget *parent);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    void refresh();

    // For the tests and the screenshots.
    QFrame *panel() const { return m_panel; }
    QPushButton *contactLine() const { return m_contact; }
    DrawerTileButton *tile(const QString &text) const;
    DisplayOptionsArea *displayOptions() const { return m_options; }

signals:
    void facturesTapped();
    void parametresTapped();
    void exportTapped();
    void legendeTapped();
    void miseAJourTapped();
    // The refresh buttons of "Factures" and "Mise-à-jour", and of "Paramètres".
    void badgeCountsRefreshRequested();
    void paramAppRefreshRequested();
    void displayOptionsToggled();
    void logoutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placePanel(qreal shown);

    const SessionState &m_session;
    const DisplaySettings &m_display;
    QFrame *m_panel;
    QScrollArea *m_scroll;
    QPushButton *m_contact = nullptr;
    DrawerTileButton *m_factures = nullptr;
    DrawerTileButton *m_miseAJour = nullptr;
    DrawerTileButton *m_optionsTitle = nullptr;
    DisplayOptionsArea *m_options = nullptr;
    QList<DrawerTileButton *> m_tiles;
    QVariantAnimation *m_slide;
    qreal m_shown = 1.0;
    FocusReturn m_focusReturn;
};
