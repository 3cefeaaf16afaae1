#pragma once

#include "support/widgettest.h"

#include "widgets/toast.h"

#include <QObject>
#include <QSize>

// A test class whose every test function gets its own shown window, `page`,
// to open pages, dialogs, menus and toasts over. QtTest runs the init() and
// cleanup() below around each test function; a test class that needs more
// declares its own and calls these from them.
class WindowTestCase : public QObject
{
    Q_OBJECT

protected:
    explicit WindowTestCase(QSize size = QSize(800, 600)) : m_size(size) {}

    QWidget *page = nullptr;

    // The toast on screen, "" when none.
    static QString toast() { return ToastView::current() ? ToastView::current()->message() : QString(); }

protected slots:
    void init() { page = showTestWindow(m_size.width(), m_size.height()); }

    void cleanup()
    {
        // The toast is the application's: it would outlive the window.
        ToastView::dismiss();
        delete page;
        page = nullptr;
    }

private:
    QSize m_size;
};
