#pragma once

#include <QWidget>

#include <functional>

// A list row that opens something when pressed anywhere but on its own
// buttons, or with Enter or Space once it has the keyboard focus.
class PressableRowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PressableRowWidget(std::function<void()> pressed, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_pressed;
};
