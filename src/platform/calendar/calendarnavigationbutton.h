#pragma once

#include <QAbstractButton>

// One of the header band's arrows ("‹", "›") as a control of its own: a Tab
// stop with a name on the accessibility bus, pressed by the pointer, Space
// or Return. The calendar paints the arrow beneath it; the button adds the
// keyboard's mark.
class CalendarNavigationButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CalendarNavigationButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
