#include "support/fontrecorder.h"

#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistmodel.h"
#include "mainscreen/sections/sectionlistview.h"

#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <variant>

namespace {

// Counts the layout passes started from outside the view; a pass that lays
// the view out again within itself is still one pass. A view that keeps
// laying itself out is let go after a hundred passes, so that the test fails
// instead of hanging.
class CountingListView : public SectionListView
{
public:
    using SectionListView::SectionListView;

    int passes = 0;

protected:
    void updateGeometries() override
    {
        if (m_depth++ == 0)
            ++passes;
        if (passes < 100)
            SectionListView::updateGeometries();
        --m_depth;
    }

private:
    int m_depth = 0;
};

// `count` blank records of the list's own kind.
template <std::size_t I = 0>
SectionRecords recordsOf(SectionList list, int count)
{
    if constexpr (I < std::variant_size_v<SectionRecords>) {
        if (std::size_t(list) == I)
            return std::variant_alternative_t<I, SectionRecords>(count);
        return recordsOf<I + 1>(list, count);
    } else {
        return {};
    }
}

// Turns of the event loop: a layout that keeps posting itself goes on in
// each of them.
void turnEventLoop()
{
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestSectionListView : public QObject
{
    Q_OBJECT

private slots:
    // The breed search that empties the list, the waiting list's fifth row:
    // the scroll bar comes or goes, and the list settles in one pass.
    void settlesInOnePass_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        const char *const names[] = {"clients", "breeds", "services", "waiting list",
                                     "templates", "expenses", "receipts"};
        for (int i = 0; i < kSectionListCount; ++i) {
            // The view is five rows and a half high: the fifth row needs the
            // scroll bar only for the padding under it.
            QTest::addRow("%s: emptied", names[i]) << i << 30 << 0;
            QTest::addRow("%s: filled", names[i]) << i << 0 << 30;
            QTest::addRow("%s: fifth row", names[i]) << i << 4 << 5;
            QTest::addRow("%s: back to four", names[i]) << i << 5 << 4;
            QTest::addRow("%s: shortened", names[i]) << i << 30 << 2;
        }
    }

    void settlesInOnePass()
    {
        QFETCH(int, list);
        QFETCH(int, before);
        QFETCH(int, after);
        const auto kind = SectionList(list);
        auto *model = new SectionListModel(kind);
        model->setRecords(recordsOf(kind, 1));
        auto view = std::make_unique<CountingListView>(model);
        const int padding = kind != SectionList::Soins ? MainSectionsArea::kBottomPadding : 0;
        view->setBottomPadding(padding);
        const int rowHeight = view->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        view->resize(400, 5 * rowHeight + rowHeight / 2 + 2 * view->frameWidth());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));

        model->setRecords(recordsOf(kind, before));
        turnEventLoop();
        view->passes = 0;
        model->setRecords(recordsOf(kind, after));
        turnEventLoop();
        QCOMPARE(view->passes, 1);
        turnEventLoop();
        QCOMPARE(view->passes, 1);
        QCOMPARE(view->verticalScrollBar()->isVisible(),
                 after > 0 && after * rowHeight + padding > view->viewport()->height());
    }

    // Scrolled to its end, the list shows the padding under its last row,
    // and a relayout keeps it there.
    void paddingStaysReachable()
    {
        auto *model = new SectionListModel(SectionList::Depense);
        model->setRecords(recordsOf(SectionList::Depense, 20));
        auto view = std::make_unique<CountingListView>(model);
        view->setBottomPadding(MainSectionsArea::kBottomPadding);
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        turnEventLoop();
        QScrollBar *bar = view->verticalScrollBar();
        bar->setValue(bar->maximum());
        view->resize(380, 300);
        turnEventLoop();
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(view->viewport()->height() - view->rowRect(19).bottom() - 1, MainSectionsArea::kBottomPadding);
    }

    void receiptNumbersReadWhole_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("grows");
        QTest::newRow("short numbers keep the column's 70 pixels") << QStringList{"1001", "58", "1002"} << false;
        QTest::newRow("long numbers, in the service's order")
            << QStringList{"R5812345678", "1001", "R58-2026-000123", "R5800000001"} << true;
    }

    // The number is what a bookkeeper looks for: every one reads whole,
    // clear of the name beside it, and the rows keep the service's order.
    void receiptNumbersReadWhole()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, grows);
        QList<CaseHoraire> receipts;
        for (const QString &number : numbers) {
            CaseHoraire receipt;
            receipt.idRecu = number;
            receipt.prenomClient = QStringLiteral("Geneviève");
            receipt.nomClient = QStringLiteral("Bélanger");
            receipt.nomAnimal = QStringLiteral("Pistache");
            receipt.dateJour = QStringLiteral("2026-03-02");
            receipts.append(receipt);
        }
        auto *model = new SectionListModel(SectionList::Recu);
        auto view = std::make_unique<SectionListView>(model);
        view->resize(480, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        model->setRecords(SectionRecords(receipts));
        turnEventLoop();
        QCOMPARE(view->leadingColumnWidth() > 70, grows);
        QVERIFY(view->leadingColumnWidth() >= 70);

        FontRecordingDevice device(view->viewport()->size());
        view->viewport()->render(&device);
        QStringList drawnNumbers;
        QList<qreal> numberEnds;
        QList<qreal> titleStarts;
        for (const RecordedText &drawn : device.texts()) {
            const QPointF at = drawn.at;
            const QString &text = drawn.text;
            if (text.startsWith(u'#')) {
                drawnNumbers << text.mid(1);
                numberEnds << at.x() + QFontMetricsF(drawn.font).horizontalAdvance(text);
            } else if (text.startsWith(QStringLiteral("Geneviève"))) {
                titleStarts << at.x();
            }
        }
        QCOMPARE(drawnNumbers, numbers);
        QCOMPARE(titleStarts.size(), numbers.size());
        for (int i = 0; i < numbers.size(); ++i)
            QVERIFY2(numberEnds.at(i) < titleStarts.at(i), qPrintable(numbers.at(i)));
    }
};

QTEST_MAIN(TestSectionListView)
#include "tst_sectionlistview.moc"
