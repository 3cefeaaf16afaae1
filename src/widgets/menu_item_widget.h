#pragma once

#include "widgets/menu_item.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>

#include <functional>

// One cell of the popup menu's grid. It takes the highlight colour while
// pressed; a tap runs the click callback, a drag asks the menu to go. From
// the keyboard a cell takes the focus, drawn as a white frame, and Return or
// Space choose it; a blank filler takes no focus. On the accessibility bus a
// cell is a menu item named by its caption, whose press action chooses it.
class MenuItemWidget : public QWidget
{
    Q_OBJECT
public:
    MenuItemWidget(const MenuItem &item, bool rightLine, bool bottomLine, const QColor &lineColor,
                   const QColor &backgroundColor, const QColor &highlightColor,
                   const std::function<void(const MenuItem &)> &onClick, QWidget *parent = nullptr);

    const MenuItem &item() const { return m_item; }
    bool hasRightLine() const { return m_rightLine; }
    bool hasBottomLine() const { return m_bottomLine; }
    QColor currentColor() const { return m_color; }
    // A filler: no caption, no icon, nothing to choose.
    bool isBlank() const;
    // What a tap does.
    void choose();

signals:
    void dragStarted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setColor(const QColor &color);

    MenuItem m_item;
    bool m_rightLine;
    bool m_bottomLine;
    QColor m_lineColor;
    QColor m_backgroundColor;
    QColor m_highlightColor;
    QColor m_color;
    std::function<void(const MenuItem &)> m_onClick;
    QPoint m_pressPos;
    QElapsedTimer m_pressTime;
    bool m_pressed = false;
};
