#pragma once

#include "app/page.h"
#include "widgets/keyboardfocus.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStackedWidget>

// The pages of a window, one over the other; only the top one shows. A page
// taken off the stack is deleted, and its opener's handler gets its result.
// A page that opens takes the focus in its first field; the page beneath
// gets back, when it shows again, the focus it had.
class PageStack : public QStackedWidget
{
    Q_OBJECT
public:
    explicit PageStack(QWidget *parent = nullptr);
    ~PageStack() override;

    void push(Page *page, const Page::ResultHandler &onResult = {});
    // Removes `page` wherever it stands (the welcome page may close under
    // the page it opened); the page beneath shows when it was on top.
    void close(Page *page, const std::optional<QString> &result = std::nullopt);

    Page *top() const;
    // Bottom first.
    QList<Page *> pages() const { return m_pages; }
    int depth() const { return int(m_pages.size()); }

    // The stack of the window holding `widget`, if any.
    static PageStack *of(QWidget *widget);

signals:
    void pageOpened(Page *page);
    void pageClosed(Page *page);

private:
    QList<Page *> m_pages;
    QHash<Page *, Page::ResultHandler> m_handlers;
    // What had the focus in each page when another opened over it.
    QHash<Page *, FocusReturn> m_focusReturns;
};
