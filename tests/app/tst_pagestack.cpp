/*
 * Tests PageStack and Page together. Pages are pushed on a shown stack, open further pages through
 * openPage, and close with an optional result text that reaches the opener's callback once. The
 * cases cover focus moving between pages, Escape pressing a visible back arrow, closing a page
 * below the top, replaceWith, and pages that close twice, or try to open pages after closing or
 * without being on a stack. init builds a fresh 400x600 stack for every test function and data
 * row, and cleanup deletes it.
 */
#include "support/testenv.h"

#include "app/page.h"
#include "app/pagestack.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Counts its closings, as a page stopping its work would.
class ClosingPage : public Page
{
public:
    // Lets a test see that two closePage calls reach the page's own pageClosed hook only once.
    int closings = 0;

protected:
    void pageClosed() override { ++closings; }
};
// A page as the record pages are: a back arrow, then two fields.
class FormPage : public Page
{
public:
    // The three widgets start without a parent; adding them to the layout in the constructor
    // reparents them into the page.
    QToolButton *back = new QToolButton;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;
    int backPresses = 0;

    FormPage()
    {
        auto *column = new QVBoxLayout(this);
        // StrongFocus lets the arrow take focus by both tab and click.
        back->setFocusPolicy(Qt::StrongFocus);
        for (QWidget *w : {static_cast<QWidget *>(back), static_cast<QWidget *>(first),
                           static_cast<QWidget *>(second)})
            column->addWidget(w);
        // A press is counted, then the page closes with "cancel", so escapePressesTheBackArrow can
        // tell a press by Escape from none.
        QObject::connect(back, &QToolButton::clicked, this, [this] {
            ++backPresses;
            closePage(QStringLiteral("cancel"));
        });
        // Registers the arrow with the page; Escape reaches the arrow only through this link.
        setBackButton(back);
    }
};
} // namespace

class TestPageStack : public QObject
{
    Q_OBJECT
private:
    PageStack *stack = nullptr;

private slots:
    void init()
    {
        stack = new PageStack;
        stack->resize(400, 600);
        // The stack is shown so that window activation and focus can work; the focus and Escape
        // tests wait for activation.
        stack->show();
    }

    void cleanup()
    {
        delete stack;
        stack = nullptr;
    }

    // A page opens with the focus in its first field; the page under it gets
    // back, when it shows again, the focus it had.
    void theFocusFollowsThePages()
    {
        // Focus only moves inside the active window, so focusWidget is checked only after the wait
        // succeeds.
        stack->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stack));
        auto *below = new FormPage;
        stack->push(below);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(below->first));
        // Focus is moved off the first field, so that what comes back when the page above closes
        // is the saved focus and not the first-field default.
        below->second->setFocus(Qt::TabFocusReason);
        auto *above = new FormPage;
        below->openPage(above);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(above->first));
        above->closePage();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(below->second));
    }

    void escapePressesTheBackArrow_data()
    {
        QTest::addColumn<bool>("arrowShown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden: nothing to go back by") << false;
    }

    void escapePressesTheBackArrow()
    {
        QFETCH(bool, arrowShown);
        stack->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stack));
        stack->push(new Page);
        auto *page = new FormPage;
        stack->top()->openPage(page);
        page->back->setVisible(arrowShown);
        // The key goes to the focused widget, the new page's first field. With the arrow hidden,
        // nothing presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(page->backPresses, arrowShown ? 1 : 0);
        // A pressed arrow closes the page, so the page stays on top exactly when the arrow is
        // hidden.
        QCOMPARE(stack->top() == page, !arrowShown);
    }

    void openerGetsTheResultOfThePageItOpened_data()
    {
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("saved") << std::optional<QString>("saved");
        QTest::newRow("cancel") << std::optional<QString>("cancel");
        QTest::newRow("editor result") << std::optional<QString>("saved~12~updateAttente");
        // An empty optional stands for closing without any result, which is distinct from an empty
        // text.
        QTest::newRow("left without a choice") << std::optional<QString>();
    }

    void openerGetsTheResultOfThePageItOpened()
    {
        QFETCH(std::optional<QString>, result);
        auto *opener = new Page;
        stack->push(opener);
        auto *child = new Page;
        int calls = 0;
        // The starting value is one that no data row uses, so a callback that never ran would
        // show.
        std::optional<QString> got = QStringLiteral("untouched");
        Page *topWhenHandled = nullptr;
        opener->openPage(child, [&](const std::optional<QString> &r) {
            ++calls;
            got = r;
            topWhenHandled = stack->top();
        });
        QCOMPARE(stack->top(), child);
        QCOMPARE(stack->currentWidget(), child);
        // The guard turns null when the child is deleted; QTRY_VERIFY below waits for that, since
        // the deletion may come after closePage returns.
        QPointer<Page> guard(child);
        child->closePage(result);
        QCOMPARE(calls, 1);
        QCOMPARE(got, result);
        // The opener shows again before it hears the result.
        QCOMPARE(topWhenHandled, opener);
        QCOMPARE(stack->currentWidget(), opener);
        QTRY_VERIFY(guard.isNull());
        // The raw pointer is cleared because the page it pointed to is gone.
        child = nullptr;
    }

    void closingTwiceReportsOnce()
    {
        auto *base = new Page;
        stack->push(base);
        auto *child = new Page;
        int calls = 0;
        base->openPage(child, [&](const std::optional<QString> &) { ++calls; });
        child->closePage(QStringLiteral("saved"));
        // The second close, with a different result, is ignored: the opener has already heard
        // "saved".
        child->closePage(QStringLiteral("cancel"));
        QCOMPARE(calls, 1);
    }

    void aPageUnderTheTopCanClose()
    {
        auto *welcome = new Page;
        stack->push(welcome);
        auto *main = new Page;
        welcome->openPage(main);
        // The base page closes while it is under the top, so main is left alone on the stack and
        // stays the shown widget.
        welcome->closePage();
        QCOMPARE(stack->pages(), QList<Page *>{main});
        QCOMPARE(stack->currentWidget(), main);
    }

    void replaceWithClosesThenOpens()
    {
        auto *base = new Page;
        stack->push(base);
        auto *login = new Page;
        base->openPage(login);
        auto *main = new Page;
        // replaceWith puts main where login was, keeps base below it, and leaves login with no
        // stack.
        login->replaceWith(main);
        QCOMPARE(stack->pages(), (QList<Page *>{base, main}));
        QCOMPARE(main->pageStack(), stack);
        QCOMPARE(login->pageStack(), nullptr);
    }

    void aClosedPageHearsItOnceAndOpensNothing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("openPage") << false;
        QTest::newRow("replaceWith") << true;
    }

    // A reply or a timer can reach a page between its closing and its
    // deletion: the page it would open goes, and the stack stays as it is.
    void aClosedPageHearsItOnceAndOpensNothing()
    {
        QFETCH(bool, replace);
        auto *base = new Page;
        stack->push(base);
        auto *closing = new ClosingPage;
        base->openPage(closing);
        QVERIFY(!closing->isClosed());
        closing->closePage();
        closing->closePage();
        // Closing twice runs pageClosed once, and isClosed stays true afterwards.
        QCOMPARE(closing->closings, 1);
        QVERIFY(closing->isClosed());

        // Watches whether the page that the closed page tries to open gets deleted rather than
        // pushed.
        QPointer<Page> late = new Page;
        if (replace)
            closing->replaceWith(late);
        else
            closing->openPage(late);
        QCOMPARE(stack->pages(), QList<Page *>{base});
        QTRY_VERIFY(late.isNull());
    }

    void aPageNotPushedOpensNothing()
    {
        // This page lives on the test's own frame and is never pushed. openPage on it deletes the
        // page passed to it, and the loose page does not count as closed.
        Page loose;
        QPointer<Page> opened = new Page;
        loose.openPage(opened);
        QTRY_VERIFY(opened.isNull());
        QVERIFY(!loose.isClosed());
    }
};

BRINDEL_TEST_MAIN(TestPageStack)
#include "tst_pagestack.moc"
