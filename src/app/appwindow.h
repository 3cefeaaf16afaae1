#pragma once

#include <QMainWindow>

class PageStack;

// The application's window: one page stack filling it. It opens within the
// screen's available area, at its size of the last run when that fits.
class AppWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);
    PageStack *pageStack() const { return m_stack; }

    // The size it opens at without a size kept from the last run.
    static constexpr QSize kDefaultSize{1280, 800};
    // Every section's bars, buttons and columns stay whole and on the
    // window down to this size.
    static constexpr QSize kMinimumSize{360, 560};

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PageStack *m_stack;
};
