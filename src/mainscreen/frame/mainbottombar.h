#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class MainCalendar;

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_icon;
    bool m_current = false;
    int m_badge = 0;
};

// The six sections: "Horaire", "Client", "Race", "Soins", "Pensions" and the
// "more" button, whose popup chooses the further views.
class MainBottomBar : public QWidget
{
    Q_OBJECT
public:
    explicit MainBottomBar(MainCalendar &main, QWidget *parent = nullptr);

    void refresh();
    QList<BottomBarItem *> items() const { return m_items; }
    BottomBarItem *moreButton() const { return m_items.last(); }
    // The "more" popup over the sixth item.
    void openMorePopup();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MainCalendar &m_main;
    QList<BottomBarItem *> m_items;
};
