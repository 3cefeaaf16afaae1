/*
 * Tests appointmentDrawing, which turns an appointment's border colour text, fill colour, label
 * and base font size into the values used to draw it. The border rows show that an absent, empty,
 * unparseable or white border (in any letter case) is drawn transparent at width 2. Any other
 * colour, with or without a leading '#', is drawn in that colour at width 4.
 */
#include "calendar/appointmentdrawing.h"

#include "support/testenv.h"

#include <QtTest>

using OptText = std::optional<QString>;
// Registered so the QTest data columns can hold the optional text.
Q_DECLARE_METATYPE(OptText)

class TestAppointmentDrawing : public QObject
{
    Q_OBJECT

private slots:
    void border_data();
    void border();
    void fillAndText();
};

void TestAppointmentDrawing::border_data()
{
    QTest::addColumn<OptText>("borderColor");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");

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

    const AppointmentDrawing d = appointmentDrawing(borderColor, QColor(0x33, 0x66, 0xff),
                                                    u"RDV"_qs, 11);
    // Compared as packed rgba values, so the colour spec each QColor was made with plays no part.
    QCOMPARE(d.borderColor.rgba(), color.rgba());
    QCOMPARE(d.borderWidth, width);
}

void TestAppointmentDrawing::fillAndText()
{
    const AppointmentDrawing d = appointmentDrawing(OptText(u"#000000"_qs), QColor(0x33, 0x66, 0xff),
                                                    u"09:00\n10:00\nRex"_qs, 11);
    // The fill and the label text pass through unchanged.
    QCOMPARE(d.fill, QColor(0x33, 0x66, 0xff));
    QCOMPARE(d.text, u"09:00\n10:00\nRex"_qs);
    QCOMPARE(d.textColor, QColor(Qt::white));
    // A base size of 11 comes out as 12.
    QCOMPARE(d.fontSize, 12);
    // Black is not white, so it is kept as the border colour.
    QCOMPARE(d.borderColor, QColor(Qt::black));
}

BRINDEL_TEST_MAIN(TestAppointmentDrawing)
#include "tst_appointmentdrawing.moc"
