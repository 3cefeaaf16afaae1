#pragma once

#include <QMainWindow>
#include <QPointer>

class Page;

class PageStack;

// The application's window: one page stack filling it. It opens within the
// screen's available area, at its size of the last run when that fits.
//
// Closing it never loses what was typed or sent: a page with changes not
// saved asks its leave question first, and a save or an e-mail on its way
// is waited for (the window says so) before the window closes.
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

    // A close asked while work was on its way, to be done once it ends.
    bool isCloseWaiting() const { return m_closeWaiting; }
    // What the window says while it waits.
    static QString closeWaitingText();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The page whose save runs, if any, from the top.
    Page *savingPage() const;
    void workEnded(bool succeeded);
    void askTopPage(Page *page);

    PageStack *m_stack;
    bool m_closeWaiting = false;
    bool m_asking = false;
};
