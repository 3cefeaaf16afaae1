#include "platform/calendar/calendarentrytext.h"
#include "platform/calendar/calendartextcache.h"
#include "support/testenv.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QFont entryFont(int pixels = 13)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// A white canvas with `texts` drawn through the cache in white on blue boxes.
QImage paint(CalendarTextCache &cache, const QStringList &texts, const QRectF &box)
{
    QImage canvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::blue);
    QPainter p(&canvas);
    p.setFont(entryFont());
    p.setPen(Qt::white);
    for (const QString &text : texts)
        cache.draw(p, box, text);
    return canvas;
}

} // namespace

class TestCalendarTextCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A load that brings the same appointments back as new entries (a week
    // reloaded) lays nothing out again: what is drawn alike shares one
    // image, and it shows exactly what drawing the text itself shows.
    void drawnAlikeDrawnOnce_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<qsizetype>("images");
        const QString a = u"09:00 - 10:30\nRex\n[BS]"_s;
        const QString b = u"10:30 - 11:00\nMoka\n[TC]"_s;
        QTest::newRow("the same week again") << QStringList{a, b} << QStringList{a, b} << qsizetype(2);
        QTest::newRow("two entries alike") << QStringList{a, a} << QStringList{} << qsizetype(1);
        QTest::newRow("a text changed") << QStringList{a, b} << QStringList{a, b + u"!"_s} << qsizetype(3);
    }

    void drawnAlikeDrawnOnce()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(qsizetype, images);
        const QRectF box(10.25, 20.5, 120, 80);
        CalendarTextCache cache;
        paint(cache, first, box);
        const QImage shown = paint(cache, second.isEmpty() ? first : second, box);
        QCOMPARE(cache.size(), images);

        QImage direct(300, 200, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::blue);
        QPainter p(&direct);
        p.setFont(entryFont());
        p.setPen(Qt::white);
        for (const QString &text : second.isEmpty() ? first : second)
            drawEntryText(p, box, text);
        p.end();
        QCOMPARE(shown, direct);
    }

    // Another box, font or colour is drawn anew.
    void otherLooksDrawnAgain()
    {
        CalendarTextCache cache;
        const QString text = u"09:00 - 10:30\nRex"_s;
        paint(cache, {text}, QRectF(0, 0, 120, 80));
        paint(cache, {text}, QRectF(0, 0, 100, 80));
        paint(cache, {text}, QRectF(0.5, 0, 100, 80));
        QCOMPARE(cache.size(), 3);
        QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&canvas);
        p.setFont(entryFont());
        p.setPen(Qt::yellow);
        cache.draw(p, QRectF(0, 0, 120, 80), text);
        p.setFont(entryFont(15));
        cache.draw(p, QRectF(0, 0, 120, 80), text);
        QCOMPARE(cache.size(), 5);
    }
};

BRINDEL_TEST_MAIN(TestCalendarTextCache)
#include "tst_calendartextcache.moc"
