#pragma once

#include <QMainWindow>

class PageStack;

// The application's window: one page stack filling it.
class AppWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);
    PageStack *pageStack() const { return m_stack; }

private:
    PageStack *m_stack;
};
