#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Short messages over the page. One toast is on screen at a time, for the
// whole application: a new one replaces the one showing.

// Toast position codes.
enum ToastPosition { ToastBottom = 0, ToastCenter = 1, ToastTop = 2 };

// The drawn toast: white text on a rounded translucent black box, across the
// width of the window it covers. It lets every press through to the page.
class ToastWidget : public QWidget
{
    Q_OBJECT
public:
    ToastWidget(QWidget *host, const QString &message, int position);
    QString message() const { return m_message; }
    int position() const { return m_position; }
    // Where the box is drawn, in the host window's coordinates.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect computeBox() const;

    QString m_message;
    int m_position;
};

// The application-wide toast state.
class ToastView
{
public:
    static void createView(const QString &message, QWidget *context, int seconds, int position);
    static void dismiss();
    static bool isVisible();
    // The toast on screen, or null.
    static ToastWidget *current();
};

class Toast
{
public:
    static void show(const QString &message, QWidget *context, int seconds, int position);
};

// Centred for 1 second.
void textToast(QWidget *context, const QString &message);
// Near the bottom for 5 seconds.
void textToastBottom(QWidget *context, const QString &message);
