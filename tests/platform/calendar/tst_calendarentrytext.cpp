#include "platform/calendar/calendarentrytext.h"
#include "support/testenv.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QFont entryFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

QStringList texts(const QList<EntryTextLine> &lines)
{
    QStringList found;
    for (const EntryTextLine &line : lines)
        found << line.text;
    return found;
}

// A box `lines` lines high, a few pixels short of one more line.
QSizeF box(const QString &widthOf, int lines)
{
    const QFontMetricsF m(entryFont());
    const qreal height = lines == 0 ? m.height() - 1 : (lines - 1) * m.lineSpacing() + m.height() + m.lineSpacing() / 2;
    return QSizeF(m.horizontalAdvance(widthOf) + 1, height);
}
} // namespace

class TestCalendarEntryText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only lines that fit whole are shown; the last one ends with "…" when
    // text is left out.
    void wholeLinesOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("shown");
        const QString block = u"Ouvert\n08:00"_s;
        QTest::newRow("a 15-minute block: one line") << block << u"Ouvert 08:00 xx"_s << 1 << QStringList{u"Ouvert…"_s};
        QTest::newRow("room for both") << block << u"Ouvert 08:00 xx"_s << 2 << QStringList{u"Ouvert"_s, u"08:00"_s};
        QTest::newRow("not one line: nothing") << block << u"Ouvert 08:00 xx"_s << 0 << QStringList{};
        QTest::newRow("a blank line at the end is not more text")
            << u"Ouvert\n"_s << u"Ouvert xx"_s << 1 << QStringList{u"Ouvert"_s};
        QTest::newRow("wrapped at words")
            << u"Note du jour appeler le vétérinaire"_s << u"Note du jour xx"_s << 2
            << QStringList{u"Note du jour"_s, u"appeler le…"_s};
        QTest::newRow("the day note in the all-day row")
            << u"Note du jour appeler le vétérinaire"_s << u"Note du jour appeler"_s << 1
            << QStringList{u"Note du jour appeler…"_s};
        QTest::newRow("everything fits") << u"Bain Max"_s << u"Bain Max xx"_s << 3 << QStringList{u"Bain Max"_s};
    }

    void wholeLinesOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(int, lines);
        QFETCH(QStringList, shown);
        const QSizeF size = box(widthOf, lines);
        const QList<EntryTextLine> fitted = fitEntryText(text, entryFont(), size);
        const QStringList found = texts(fitted);
        QCOMPARE(found.size(), shown.size());
        // A line written with "…" ends with it, after as much of its text as fits.
        for (int i = 0; i < shown.size(); ++i) {
            if (!shown.at(i).endsWith(u'…')) {
                QCOMPARE(found.at(i), shown.at(i));
                continue;
            }
            QVERIFY2(found.at(i).endsWith(u'…') && found.at(i).size() > 1
                         && shown.at(i).chopped(1).startsWith(found.at(i).chopped(1)),
                     qPrintable(found.at(i)));
        }
        const QFontMetricsF m(entryFont());
        for (const EntryTextLine &line : fitted) {
            QVERIFY(line.position.y() + m.height() <= size.height());
            QVERIFY(m.horizontalAdvance(line.text) <= size.width());
        }
    }

    // A word wider than its entry (a phone number under "Tous") is not cut
    // through: its line ends with "…", and the lines after it still show.
    void aLineCutAcrossEndsWithAnEllipsis()
    {
        const QString text = u"C438-555-1234\nMax"_s;
        const QSizeF size = box(u"C438-555"_s, 2);
        const QStringList shown = texts(fitEntryText(text, entryFont(), size));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.first().endsWith(u'…'), qPrintable(shown.first()));
        QVERIFY2(shown.first().size() > 1 && u"C438-555-1234"_s.startsWith(shown.first().chopped(1)),
                 qPrintable(shown.first()));
        QVERIFY(QFontMetricsF(entryFont()).horizontalAdvance(shown.first()) <= size.width());
        QCOMPARE(shown.last(), u"Max"_s);
    }
    // An entry so narrow that not a word of its text fits (a groomer's
    // column under "Tous", 28 pixels) shows its start time, smaller if it
    // must, rather than "…" alone. Where a word fits, its text as before.
    void tooNarrowForAWordShowsTheStartTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("smaller");
        const QString rdv = u"08:30\n09:30\nRex\n[B]"_s;
        QTest::newRow("28 pixels: the time, smaller") << rdv << 24.0 << QStringList{u"08:30"_s} << true;
        QTest::newRow("a block's word too wide") << u"Dîner"_s << 20.0 << QStringList{u"08:30"_s} << true;
        QTest::newRow("room for the time: its text") << rdv << 80.0 << QStringList{u"08:30"_s, u"09:30"_s, u"Rex…"_s}
                                                     << false;
        QTest::newRow("not even a small time: nothing") << rdv << 4.0 << QStringList{} << true;
    }

    void tooNarrowForAWordShowsTheStartTime()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, shown);
        QFETCH(bool, smaller);
        const QSizeF size(width, box(u"x"_s, 3).height());
        const EntryTextShown drawn = entryTextShown(text, u"08:30"_s, entryFont(), size);
        QCOMPARE(texts(drawn.lines), shown);
        QCOMPARE(QFontInfo(drawn.font).pixelSize() < QFontInfo(entryFont()).pixelSize(), smaller);
        for (const EntryTextLine &line : drawn.lines)
            QVERIFY(QFontMetricsF(drawn.font).horizontalAdvance(line.text) <= width);
        // Without a time to show: the text's own lines, as ever.
        QCOMPARE(texts(entryTextShown(text, QString(), entryFont(), size).lines),
                 texts(fitEntryText(text, entryFont(), size)));
    }
};

BRINDEL_TEST_MAIN(TestCalendarEntryText)
#include "tst_calendarentrytext.moc"
