#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Holds the paints of a widget's window: what is asked meanwhile is kept and
// painted together, once, when the hold is released or deleted. A window's
// paints held by turning its widgets' updates off are all asked again when
// they are turned on, and an area asked twice is painted twice.
// Lays out what is pending at once: a form's rows settle their sizes in
// several posted passes, and a paint coming between them paints the whole
// form twice.
void settleLayouts();

// How long a page opening holds its paints for its record: long enough for
// a local service's reply, short enough to pass unnoticed.
inline constexpr int kFormPaintHoldMs = 100;

class WindowPaintHold : public QObject
{
    Q_OBJECT
public:
    explicit WindowPaintHold(QWidget *widget, QObject *parent = nullptr);
    ~WindowPaintHold() override;

    bool isHolding() const { return !m_window.isNull(); }
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_paintAsked = false;
};
