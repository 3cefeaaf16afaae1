/*
 * Checks appointmentDrawing, which builds an AppointmentDrawing from a border colour text, a fill,
 * a text and a font size, or from a CalendarCaseHoraire and a font size. The tests show that a
 * border that is absent, empty, white in any letter case, or not a colour draws transparent at
 * width 2. Any other colour draws at width 4, with or without '#'. Black counts as a colour. The
 * text is white and is drawn one point above the given size.
 */
#include "mainscreen/appointmentdrawing.h"

#include "support/testenv.h"

#include <QtTest>

using OptText = std::optional<QString>;
// Declared as a metatype so the optional text can go in a data column.
Q_DECLARE_METATYPE(OptText)

class TestAppointmentDrawing : public QObject
{
    Q_OBJECT

private slots:
    void border_data();
    void border();
    void fillAndText();
    void ofEntry();
};

void TestAppointmentDrawing::border_data()
{
    QTest::addColumn<OptText>("borderColor");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");

    // The expected colour is compared by rgba, so for these rows the alpha must be 0 as well.
    const QColor none = Qt::transparent;
    QTest::newRow("absent") << OptText() << none << 2;
    QTest::newRow("empty") << OptText(u""_qs) << none << 2;
    QTest::newRow("white") << OptText(u"#ffffff"_qs) << none << 2;
    QTest::newRow("white in capitals") << OptText(u"#FFFFFF"_qs) << none << 2;
    QTest::newRow("not a colour") << OptText(u"rouge"_qs) << none << 2;
    QTest::newRow("red") << OptText(u"#e00e0e"_qs) << QColor(0xe0, 0x0e, 0x0e) << 4;
    QTest::newRow("without #") << OptText(u"FFA500"_qs) << QColor(0xff, 0xa5, 0x00) << 4;
}

void TestAppointmentDrawing::border()
{
    QFETCH(OptText, borderColor);
    QFETCH(QColor, color);
    QFETCH(int, width);

    // The fill, text and size stay the same in every row, so only the border varies.
    const AppointmentDrawing d = appointmentDrawing(borderColor, QColor(0x33, 0x66, 0xff),
                                                    u"RDV"_qs, 11);
    QCOMPARE(d.borderColor.rgba(), color.rgba());
    QCOMPARE(d.borderWidth, width);
}

void TestAppointmentDrawing::fillAndText()
{
    const AppointmentDrawing d = appointmentDrawing(OptText(u"#000000"_qs), QColor(0x33, 0x66, 0xff),
                                                    u"09:00\n10:00\nRex"_qs, 11);
    QCOMPARE(d.fill, QColor(0x33, 0x66, 0xff));
    QCOMPARE(d.text, u"09:00\n10:00\nRex"_qs);
    QCOMPARE(d.textColor, QColor(Qt::white));
    // Size 11 is drawn at 12.0.
    QCOMPARE(d.fontSize, 12.0);
    // Black is drawn as given, unlike white.
    QCOMPARE(d.borderColor, QColor(Qt::black));
}

void TestAppointmentDrawing::ofEntry()
{
    auto record = std::make_shared<CaseHoraire>();
    record->borderColor = u"#8FCE00"_qs;
    // The border comes from the shared record, the fill from the entry's own colour, and the text
    // is the entry's first argument.
    const CalendarCaseHoraire entry(u"GROUPE"_qs, QDateTime(), QDateTime(), QColor(0x42, 0x06, 0x9F),
                                    false, u"12;15;"_qs, u"-2000"_qs, record);
    // The font size preference has halves: 12.5 draws at 13.5, not 13.
    const AppointmentDrawing d = appointmentDrawing(entry, 12.5);
    QCOMPARE(d.text, u"GROUPE"_qs);
    QCOMPARE(d.fill, QColor(0x42, 0x06, 0x9F));
    QCOMPARE(d.borderColor, QColor(0x8f, 0xce, 0x00));
    QCOMPARE(d.borderWidth, 4);
    QCOMPARE(d.fontSize, 13.5);

    // The empty entry has no record: no border.
    const AppointmentDrawing none = appointmentDrawing(*CalendarCaseHoraire::empty(), 9);
    // Without a record the border is drawn as if absent: width 2, alpha 0.
    QCOMPARE(none.borderWidth, 2);
    QCOMPARE(none.borderColor.alpha(), 0);
}

BRINDEL_TEST_MAIN(TestAppointmentDrawing)
#include "tst_appointmentdrawing.moc"
