#include "support/testenv.h"

#include "app/page.h"
#include "app/pagestack.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

namespace {
// Counts its closings, as a page stopping its work would.
class ClosingPage : public Page
{
public:
    int closings = 0;

protected:
    void pageClosed() override { ++closings; }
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
        stack->show();
    }

    void cleanup()
    {
        delete stack;
        stack = nullptr;
    }

    void openerGetsTheResultOfThePageItOpened_data()
    {
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("saved") << std::optional<QString>("saved");
        QTest::newRow("cancel") << std::optional<QString>("cancel");
        QTest::newRow("editor result") << std::optional<QString>("saved~12~updateAttente");
        QTest::newRow("left without a choice") << std::optional<QString>();
    }

    void openerGetsTheResultOfThePageItOpened()
    {
        QFETCH(std::optional<QString>, result);
        auto *opener = new Page;
        stack->push(opener);
        auto *child = new Page;
        int calls = 0;
        std::optional<QString> got = QStringLiteral("untouched");
        Page *topWhenHandled = nullptr;
        opener->openPage(child, [&](const std::optional<QString> &r) {
            ++calls;
            got = r;
            topWhenHandled = stack->top();
        });
        QCOMPARE(stack->top(), child);
        QCOMPARE(stack->currentWidget(), child);
        QPointer<Page> guard(child);
        child->closePage(result);
        QCOMPARE(calls, 1);
        QCOMPARE(got, result);
        // The opener shows again before it hears the result.
        QCOMPARE(topWhenHandled, opener);
        QCOMPARE(stack->currentWidget(), opener);
        QTRY_VERIFY(guard.isNull());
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
        child->closePage(QStringLiteral("cancel"));
        QCOMPARE(calls, 1);
    }

    void aPageUnderTheTopCanClose()
    {
        auto *welcome = new Page;
        stack->push(welcome);
        auto *main = new Page;
        welcome->openPage(main);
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
        QCOMPARE(closing->closings, 1);
        QVERIFY(closing->isClosed());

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
        Page loose;
        QPointer<Page> opened = new Page;
        loose.openPage(opened);
        QTRY_VERIFY(opened.isNull());
        QVERIFY(!loose.isClosed());
    }
};

BRINDEL_TEST_MAIN(TestPageStack)
#include "tst_pagestack.moc"
