#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PageStack;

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

    // Pushes `page` on this page's stack; `onResult` runs once it has closed.
    void openPage(Page *page, const ResultHandler &onResult = {});
    // Takes this page off its stack and hands `result` to its opener.
    void closePage(const std::optional<QString> &result = std::nullopt);
    // Closes this page without a result and opens `page` in its place.
    void replaceWith(Page *page, const ResultHandler &onResult = {});

protected:
    // Runs once, after the page has been pushed and shown on its stack.
    virtual void pageOpened() {}

private:
    friend class PageStack;
    PageStack *m_stack = nullptr;
};
