/*
 * Carries out a page's moves on its stack and its guarded posts. Each move goes through m_stack,
 * which PageStack sets. Off a stack, a page handed to openPage() or replaceWith() is deleted
 * rather than left behind, and closePage() does nothing.
 */
#include "app/page.h"

#include "app/pagestack.h"
#include "net/webservice.h"
#include "widgets/keyboardfocus.h"

#include <QAbstractButton>
#include <QKeyEvent>

Page::Page(QWidget *parent)
    : QWidget(parent)
{
    markAsPage(this);
}

void Page::openPage(Page *page, const ResultHandler &onResult)
{
    if (m_stack)
        m_stack->push(page, onResult);
    else if (page)
        page->deleteLater();
}

void Page::closePage(const std::optional<QString> &result)
{
    if (m_stack)
        m_stack->close(this, result);
}

void Page::replaceWith(Page *page, const ResultHandler &onResult)
{
    // Kept in a local because closing this page clears m_stack, and the push after the close still
    // needs the stack.
    PageStack *stack = m_stack;
    if (!stack) {
        if (page)
            page->deleteLater();
        return;
    }
    // Closed first, then pushed, so the new page takes the place this one had.
    stack->close(this, std::nullopt);
    stack->push(page, onResult);
}

void Page::post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done)
{
    if (isClosed())
        return;
    webService().post(endpoint, fields, this, [this, done = std::move(done)](const WebReply &reply) {
        if (!isClosed())
            done(reply);
    });
}

void Page::setBackButton(QAbstractButton *button)
{
    m_back = button;
}

void Page::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape, with the back button visible and enabled, clicks it; any other key goes
    // on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_back
        && m_back->isVisible() && m_back->isEnabled()) {
        m_back->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
