#pragma once

#include "app/page.h"
#include "app/pagestack.h"

#include <QPointer>
#include <QString>
#include <QVBoxLayout>

#include <optional>

// Opens a page over a base page, in a stack filling a test window, as its
// opener would, and keeps what the page returns when it closes.
class PageHost
{
public:
    explicit PageHost(QWidget *window)
        : m_stack(new PageStack(window))
        , m_opener(new Page)
    {
        // A host made again over the same window takes the layout the last
        // one left: a second layout would push the first out, unowned.
        QLayout *layout = window->layout();
        if (!layout) {
            layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(m_stack);
        m_stack->show();
        m_stack->push(m_opener);
    }
    // Its pages go with it: the next host starts on an empty window.
    ~PageHost() { delete m_stack.data(); }
    PageHost(const PageHost &) = delete;
    PageHost &operator=(const PageHost &) = delete;

    template <typename P>
    P *open(P *page)
    {
        m_page = page;
        m_opener->openPage(page, [this](const std::optional<QString> &result) {
            m_closed = true;
            m_result = result;
        });
        return page;
    }

    // The page closed, with or without a result.
    bool closed() const { return m_closed; }
    std::optional<QString> result() const { return m_result; }
    PageStack *stack() const { return m_stack; }

private:
    QPointer<PageStack> m_stack;
    Page *m_opener;
    QPointer<Page> m_page;
    bool m_closed = false;
    std::optional<QString> m_result;
};
