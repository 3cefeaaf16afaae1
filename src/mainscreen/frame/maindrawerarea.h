#pragma once

#include "widgets/keyboardfocus.h"

#include <QPointer>
#include <QWidget>

class DisplayOptionsArea;
class DrawerTileButton;
class MainCalendar;
class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;

// The main screen's drawer, sliding in from the left over a dimmed screen:
// the header with the version and the support line, then "Factures",
// "Paramètres", "Export CSV (Excel)", "Légende", "Mise-à-jour", "Options
// d'affichage" with its rows, and "Déconnexion". A press beside it or Escape
// closes it. While open it keeps the keyboard: Tab cycles through its rows,
// and the focus goes back where it was once it closes. It holds no state:
// refresh() shows the main screen's fields.
class MainDrawerArea : public QWidget
{
    Q_OBJECT
public:
    explicit MainDrawerArea(MainCalendar &main, QWidget *parent);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    void refresh();

    // For the tests and the screenshots.
    QFrame *panel() const { return m_panel; }
    QPushButton *contactLine() const { return m_contact; }
    DrawerTileButton *tile(const QString &text) const;
    DisplayOptionsArea *displayOptions() const { return m_options; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placePanel(qreal shown);

    MainCalendar &m_main;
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
