#pragma once

#include <QAbstractButton>

class QToolButton;

// A row of the drawer: an optional leading icon (with a red count or dot),
// its text, and at the right an optional icon or small icon buttons.
class DrawerTileButton : public QAbstractButton
{
    Q_OBJECT
public:
    // `icon` is a FrameIcon, or -1 for none.
    DrawerTileButton(int icon, const QString &text, QWidget *parent = nullptr);

    void setBadgeCount(int count);
    void setBadgeDot(bool dot);
    int badgeCount() const { return m_badge; }
    bool hasBadgeDot() const { return m_dot; }
    // An icon drawn at the right (-1: none).
    void setTrailingIcon(int icon);
    int trailingIcon() const { return m_trailingIcon; }
    // A small icon button at the right, after any added before it; its
    // accessible name tells it from its neighbours' (the tooltip by default).
    QToolButton *addTrailingButton(int icon, const QString &tooltip, const QString &name = QString());
    // The small grey icon button of the drawer's rows.
    static QToolButton *smallIconButton(int icon, const QString &tooltip);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_icon;
    int m_trailingIcon = -1;
    int m_badge = 0;
    bool m_dot = false;
    int m_trailingButtons = 0;
};
