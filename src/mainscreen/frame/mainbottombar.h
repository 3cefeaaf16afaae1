#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

struct NavigationState;
struct SessionState;

// One item of the bottom bar: its icon over its label, in the primary colour
// when current, with a red count at the icon's top right.
class BottomBarItem : public QAbstractButton
{
    Q_OBJECT
public:
    BottomBarItem(int icon, const QString &label, QWidget *parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    void setBadgeCount(int count);
    int badgeCount() const { return m_badge; }

    QSize sizeHint() const override;
    // The label's font and the badge's.
    QList<QFont> textFonts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    QFont labelFont(const QFont &base) const;

    int m_icon;
    bool m_current = false;
    int m_badge = 0;
};

// The six sections: "Horaire", "Client", "Race", "Soins", "Pensions" and the
// "more" button, whose popup chooses the further views. refresh() shows the
// section and the waiting list's count.
class MainBottomBar : public QWidget
{
    Q_OBJECT
public:
    MainBottomBar(const NavigationState &navigation, const SessionState &session, QWidget *parent = nullptr);

    void refresh();
    QList<BottomBarItem *> items() const { return m_items; }
    BottomBarItem *moreButton() const { return m_items.last(); }
    // The "more" popup over the sixth item.
    void openMorePopup();
    // The fonts its items draw text in.
    QList<QFont> textFonts() const;

signals:
    // Item 0 to 4 pressed.
    void itemTapped(int index);
    // An entry of the "more" popup: "listeAttente", "modeleHoraire",
    // "depense", "recu" or "rappel".
    void moreChosen(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const NavigationState &m_navigation;
    const SessionState &m_session;
    QList<BottomBarItem *> m_items;
};
