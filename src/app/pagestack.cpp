#include "app/pagestack.h"

#include "widgets/modaloverlay.h"

#include <QCoreApplication>

PageStack::PageStack(QWidget *parent)
    : QStackedWidget(parent)
{
}

PageStack::~PageStack()
{
    // Pages going down with the window report to nobody.
    m_handlers.clear();
    for (Page *page : std::as_const(m_pages)) {
        page->m_stack = nullptr;
        page->m_closed = true;
    }
}

void PageStack::push(Page *page, const Page::ResultHandler &onResult)
{
    if (!page || m_pages.contains(page))
        return;
    if (Page *below = top()) {
        FocusReturn focus;
        focus.remember();
        if (focus.widget() && below->isAncestorOf(focus.widget()))
            m_focusReturns.insert(below, focus);
    }
    page->m_stack = this;
    m_pages.append(page);
    if (onResult)
        m_handlers.insert(page, onResult);
    addWidget(page);
    setCurrentWidget(page);
    // Each widget just shown asks for its paint in an event of its own; an
    // update already pending would paint the page first and these a second
    // time, so they join it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    if (!focusFirstField(page))
        page->setFocus();
    emit pageOpened(page);
    page->pageOpened();
}

void PageStack::close(Page *page, const std::optional<QString> &result)
{
    if (!page || !m_pages.contains(page))
        return;
    const bool wasTop = top() == page;
    m_pages.removeAll(page);
    m_focusReturns.remove(page);
    const Page::ResultHandler handler = m_handlers.take(page);
    page->m_stack = nullptr;
    page->m_closed = true;
    // Its dialogs and menus go with it: left over the page beneath, their
    // buttons would act for a page that is gone.
    const auto layers = window()->findChildren<ModalOverlay *>();
    for (ModalOverlay *layer : layers) {
        if (QWidget *context = layer->context(); context && (context == page || page->isAncestorOf(context)))
            layer->vanish();
    }
    removeWidget(page);
    page->hide();
    page->pageClosed();
    page->deleteLater();
    if (wasTop && !m_pages.isEmpty()) {
        Page *shown = m_pages.last();
        setCurrentWidget(shown);
        if (!m_focusReturns.take(shown).restore() && !focusFirstField(shown))
            shown->setFocus();
    }
    emit pageClosed(page);
    if (handler)
        handler(result);
}

Page *PageStack::top() const
{
    return m_pages.isEmpty() ? nullptr : m_pages.last();
}

PageStack *PageStack::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<Page *>(w); page && page->pageStack())
            return page->pageStack();
        if (auto *stack = qobject_cast<PageStack *>(w))
            return stack;
    }
    if (widget) {
        if (auto *stack = widget->window()->findChild<PageStack *>())
            return stack;
    }
    return nullptr;
}
