/*
 * Checks reorderSoins, which moves one service within the list in place and returns what to post:
 * the final index and every idSoins joined with a ';' after each. Negative or out-of-range indexes
 * return no value and leave the list untouched.
 */
#include "mainscreen/sections/soinsorder.h"

#include "support/testenv.h"

#include <QtTest>

namespace {

// Only idSoins is set, since order is all these tests look at.
QList<SoinsInfo> services(const QStringList &ids)
{
    QList<SoinsInfo> list;
    for (const QString &id : ids) {
        SoinsInfo s;
        s.idSoins = id;
        list << s;
    }
    return list;
}

QStringList ids(const QList<SoinsInfo> &list)
{
    QStringList out;
    for (const SoinsInfo &s : list)
        out << orEmpty(s.idSoins);
    return out;
}

} // namespace

class TestSoinsOrder : public QObject
{
    Q_OBJECT

private slots:
    void reorder_data()
    {
        QTest::addColumn<int>("oldIdx");
        QTest::addColumn<int>("newIdx");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<int>("postedNewIdx");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("idSoinsOrdre");

        // Positions count in the list before the move: moving down reports
        // one past the final place.
        QTest::newRow("first below the third") << 0 << 3 << true << 2 << QStringList{"3", "9", "7", "12"}
                                               << "3;9;7;12;";
        QTest::newRow("fourth up to the second") << 3 << 1 << true << 1 << QStringList{"7", "12", "3", "9"}
                                                 << "7;12;3;9;";
        QTest::newRow("last to the top") << 3 << 0 << true << 0 << QStringList{"12", "7", "3", "9"} << "12;7;3;9;";
        // newIdx may equal the list size, 4, meaning after the last element; the posted index is
        // then 3.
        QTest::newRow("first to the very end") << 0 << 4 << true << 3 << QStringList{"3", "9", "12", "7"}
                                               << "3;9;12;7;";
        // A drop in place is still posted, with the order unchanged.
        QTest::newRow("dropped where it was") << 1 << 1 << true << 1 << QStringList{"7", "3", "9", "12"}
                                              << "7;3;9;12;";
        // Source index 4 is past the last element; in the next row, target 5 is past the end.
        QTest::newRow("from beyond the list") << 4 << 0 << false << 0 << QStringList{"7", "3", "9", "12"} << "";
        QTest::newRow("to beyond the list") << 0 << 5 << false << 0 << QStringList{"7", "3", "9", "12"} << "";
        QTest::newRow("negative") << -1 << 0 << false << 0 << QStringList{"7", "3", "9", "12"} << "";
    }

    void reorder()
    {
        QFETCH(int, oldIdx);
        QFETCH(int, newIdx);
        QFETCH(bool, posted);
        QFETCH(int, postedNewIdx);
        QFETCH(QStringList, order);
        QFETCH(QString, idSoinsOrdre);
        QList<SoinsInfo> list = services({"7", "3", "9", "12"});
        // The list is changed in place, so its order is checked even when nothing is posted.
        const std::optional<SoinsReorder> reorder = reorderSoins(list, oldIdx, newIdx);
        QCOMPARE(reorder.has_value(), posted);
        QCOMPARE(ids(list), order);
        if (reorder) {
            QCOMPARE(reorder->newIdx, postedNewIdx);
            QCOMPARE(reorder->idSoinsOrdre, idSoinsOrdre);
        }
    }

    void emptyListPostsNothing()
    {
        QList<SoinsInfo> list;
        QVERIFY(!reorderSoins(list, 0, 0));
    }
};

BRINDEL_TEST_MAIN(TestSoinsOrder)
#include "tst_soinsorder.moc"
