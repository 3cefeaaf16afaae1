/*
 * Checks that a CalendarDataSource subclass implementing only count, entryAt, startTime and
 * endTime gets base-class defaults for every other query, and that notifyChanged emits dataChanged
 * exactly once.
 */
#include "platform/calendar/calendardatasource.h"
#include "support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
class EmptySource : public CalendarDataSource
{
public:
    qsizetype count() const override { return 0; }
    CalendarEntryPtr entryAt(qsizetype) const override { return {}; }
    QDateTime startTime(qsizetype) const override { return {}; }
    QDateTime endTime(qsizetype) const override { return {}; }
};
} // namespace

class TestCalendarDataSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unansweredQuestionsTakeDefaults()
    {
        EmptySource source;
        QCOMPARE(source.subject(0), QString());
        QVERIFY(!source.isAllDay(0));
        QVERIFY(!source.color(0).isValid());
        QVERIFY(source.resources().isEmpty());
        // Unlike isAllDay, which defaults to false, an entry counts as an appointment unless a
        // subclass says otherwise.
        QVERIFY(source.isAppointment(0));
        QSignalSpy spy(&source, &CalendarDataSource::dataChanged);
        source.notifyChanged();
        QCOMPARE(spy.count(), 1);
    }
};

BRINDEL_TEST_MAIN(TestCalendarDataSource)
#include "tst_calendardatasource.moc"
