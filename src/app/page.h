#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PageStack;
class QAbstractButton;

// A full page of the application. A page opens another over itself with
// openPage() and hears its result when that page closes: "cancel", "saved",
// the editors' "saved~..." texts, or nothing (a page left without a choice).
class Page : public QWidget
{
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const std::optional<QString> &result)>;

    explicit Page(QWidget *parent = nullptr);

    // The stack this page stands on; null before it is pushed and after it closed.
    PageStack *pageStack() const { return m_stack; }
    // Taken off its stack: deleted soon, it opens nothing and starts nothing.
    bool isClosed() const { return m_closed; }

    // Pushes `page` on this page's stack; `onResult` runs once it has closed.
    // A page off any stack (closed, or not pushed yet) cannot show it: `page`
    // is deleted.
    void openPage(Page *page, const ResultHandler &onResult = {});
    // Takes this page off its stack and hands `result` to its opener.
    void closePage(const std::optional<QString> &result = std::nullopt);
    // Closes this page without a result and opens `page` in its place.
    void replaceWith(Page *page, const ResultHandler &onResult = {});

    // The page's back arrow: Escape presses it, so that leaving by the
    // keyboard asks and waits as the arrow does.
    void setBackButton(QAbstractButton *button);

    // What closing the window needs of the page on top: whether leaving
    // would ask its leave question, whether a save of its own is on its way
    // (leaving waits for it), and the question's two answers.
    virtual bool hasUnsavedChanges() const { return false; }
    virtual bool isSaveRunning() const { return false; }
    // Starts the save the question's "ENREGISTRER" starts; on success the
    // page closes with its result, as after the back arrow.
    virtual void saveBeforeLeaving() {}
    virtual void leaveWithoutSaving() { closePage(QStringLiteral("cancel")); }

signals:
    // A save of the page left or came back (isSaveRunning()).
    void saveRunningChanged(bool running);

protected:
    // Posts to the web service for this page. A closed page lives on until
    // its deletion: it posts nothing, and a reply that reaches it then is
    // dropped, so that it starts nothing again.
    void post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done);

    // Runs once, after the page has been pushed and shown on its stack.
    virtual void pageOpened() {}
    // Runs once, as the page leaves its stack; it is deleted later, so a
    // reply or a timer may still reach it: stop what it runs here.
    virtual void pageClosed() {}

    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class PageStack;
    PageStack *m_stack = nullptr;
    bool m_closed = false;
    QPointer<QAbstractButton> m_back;
};
