#pragma once

#include "widgets/bariconbutton.h"

// A bar's icon button with a red badge at its top right: a count in white, or
// a dot without text.
class BadgeButton : public BarIconButton
{
    Q_OBJECT
public:
    explicit BadgeButton(QWidget *parent = nullptr);

    // A count above 0 shows; 0 or less hides the badge.
    void setBadgeCount(int count);
    void setBadgeDot(bool dot);
    int badgeCount() const { return m_count; }
    bool hasBadgeDot() const { return m_dot; }
    bool badgeShown() const { return m_dot || m_count > 0; }

    // What a screen reader says of a badge, after the button's name: "3
    // nouveaux", "nouveau" for a dot, "" for none.
    static QString badgeDescription(int count, bool dot = false);

    // Draws a count badge (dot when count is 0) whose top right is at `topRight`.
    static void paintBadge(QPainter &painter, const QPointF &topRight, int count);
    // The count's font, from the painter's.
    static QFont badgeFont(const QFont &base);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
    bool m_dot = false;
};
