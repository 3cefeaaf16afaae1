#pragma once

#include <QToolButton>

// A round flat icon button for a coloured bar: a light disc under the pointer
// or the keyboard focus, a stronger one while pressed, and a white ring with
// the focus. Painted here rather than by a style sheet of its own: a sheet
// per button was a good part of the main screen's construction.
class BarIconButton : public QToolButton
{
    Q_OBJECT
public:
    explicit BarIconButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A flat icon button on a light ground, in the plain style, ringed in the
// salon's colour when it has the focus: the plain style's mark is too faint
// to be found.
class RingedToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RingedToolButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
