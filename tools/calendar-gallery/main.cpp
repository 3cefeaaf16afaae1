// Renders each calendar view with sample entries to PNG files, offscreen:
//   calendar-gallery OUTPUT_FOLDER
#include "mainscreen/calendarforms.h"
#include "platform/calendar/calendarwidget.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

namespace {
// Holds one sample entry's fields. SampleSource reads them back by casting, and the builder in
// main draws the subject, colour and border.
class SampleEntry : public CalendarEntry
{
public:
    QString subject;
    QDateTime from;
    QDateTime to;
    QColor color;
    bool allDay = false;
    QStringList resourceIds;
    // Left as an invalid colour by default, which draws no border.
    QColor border;
};

// A fixed in-memory list of entries and resource rows for the calendar widget. Every per-index
// read goes through at().
class SampleSource : public CalendarDataSource
{
public:
    QList<CalendarEntryPtr> entries;
    QList<CalendarResource> rows;

    qsizetype count() const override { return entries.size(); }
    CalendarEntryPtr entryAt(qsizetype i) const override { return entries.at(i); }
    QDateTime startTime(qsizetype i) const override { return at(i)->from; }
    QDateTime endTime(qsizetype i) const override { return at(i)->to; }
    QString subject(qsizetype i) const override { return at(i)->subject; }
    bool isAllDay(qsizetype i) const override { return at(i)->allDay; }
    QColor color(qsizetype i) const override { return at(i)->color; }
    QStringList resourceIds(qsizetype i) const override { return at(i)->resourceIds; }
    QList<CalendarResource> resources() const override { return rows; }

    // from and to are hours past midnight of day. For example, 10.5 becomes 10:30, and 72 becomes
    // midnight three days later. ids name the resource rows for the timeline.
    void add(const QString &subject, QDate day, double from, double to, QColor color, QStringList ids = {},
             bool allDay = false, QColor border = {})
    {
        auto e = std::make_shared<SampleEntry>();
        e->subject = subject;
        e->from = QDateTime(day, QTime(0, 0)).addSecs(qint64(from * 3600));
        e->to = QDateTime(day, QTime(0, 0)).addSecs(qint64(to * 3600));
        e->color = color;
        e->allDay = allDay;
        e->resourceIds = ids;
        e->border = border;
        entries.append(e);
    }

private:
    // The static_cast has no check; the only entries here are the ones add creates.
    SampleEntry *at(qsizetype i) const { return static_cast<SampleEntry *>(entries.at(i).get()); }
};

// Every view is drawn around this fixed date, so the images come out the same each run.
const QDate sampleDay(2024, 3, 13);

void fillCalendar(SampleSource &s)
{
    const QColor green("#4CAF50"), blue("#2196F3"), orange("#FF9800"), grey("#9E9E9E"), purple("#9C27B0");
    // Entries go on the five days after sun, which is three days before sampleDay, so sampleDay is
    // the third of them.
    const QDate sun = sampleDay.addDays(-3);
    for (int d = 1; d <= 5; ++d) {
        const QDate day = sun.addDays(d);
        s.add(QStringLiteral("Fermé"), day, 7, 8, grey);
        s.add(QStringLiteral("09:00\nBella (Caniche)"), day, 9, 10.5, green, {}, false, QColor("#E91E63"));
        s.add(QStringLiteral("10:00\nMax (Shih-tzu)"), day, 10, 11, blue);
        s.add(QStringLiteral("Dîner"), day, 12, 13, orange);
        s.add(QStringLiteral("14:00\nRocky"), day, 14, 15.5, purple);
        // Only odd d adds the 14:30 entry, which overlaps the 14:00 one on three of the five days.
        if (d % 2)
            s.add(QStringLiteral("14:30\nLuna (Bichon)"), day, 14.5, 16, green);
        s.add(QStringLiteral("Fermé"), day, 18, 20, grey);
    }
    // All-day entries: one on sampleDay, one the next day, and one from the day before spanning 72
    // hours.
    s.add(QStringLiteral("Note du jour: vaccins"), sampleDay, 0, 0, QColor("#795548"), {}, true);
    s.add(QStringLiteral("Annulation"), sampleDay.addDays(1), 9, 10, QColor("#F44336"), {}, true);
    s.add(QStringLiteral("Congrès"), sampleDay.addDays(-1), 0, 72, QColor("#3F51B5"), {}, true);
    // d runs -12, -9, … 24, every third day. d % 2 is -1, 0 or 1 here, so any odd d, negative ones
    // included, picks blue.
    for (int d = -12; d < 25; d += 3)
        s.add(QStringLiteral("Toilettage"), sampleDay.addDays(d), 9, 10, d % 2 ? blue : green);
}

void fillTimeline(SampleSource &s)
{
    const QColor green("#4CAF50"), blue("#2196F3"), orange("#FF9800"), grey("#9E9E9E"), purple("#9C27B0");
    // Three resource rows, each with an id, a name and a colour; entries name their row by id.
    s.rows = {{QStringLiteral("11"), QStringLiteral("Sophie"), QColor("#235F21")},
              {QStringLiteral("12"), QStringLiteral("Marc"), QColor("#2D8484")},
              {QStringLiteral("13"), QStringLiteral("Julie"), QColor("#37A9E7")}};
    s.add(QStringLiteral("(1/2) Pension Rex"), sampleDay, 8, 18, green, {QStringLiteral("11")});
    s.add(QStringLiteral("Pension Mimi"), sampleDay, 10, 15, blue, {QStringLiteral("11")});
    s.add(QStringLiteral("Pension Choupette"), sampleDay, 9, 12, orange, {QStringLiteral("12")});
    s.add(QStringLiteral("Fermé"), sampleDay, 18, 20, grey, {QStringLiteral("13")});
    s.add(QStringLiteral("Pension Oscar"), sampleDay.addDays(1), 9, 17, purple, {QStringLiteral("13")});
    // Its id 99 matches none of the three rows.
    s.add(QStringLiteral("Aucune rangée"), sampleDay, 9, 12, QColor("#F44336"), {QStringLiteral("99")});
}

// The main screen's own settings at a font size of 12.5, 07:00 to 20:00 in
// half hours that fill the view, the weekend off; the timeline over two days.
CalendarSettings mainScreenSettings(bool timeline)
{
    CalendarFormParams p;
    p.calendarFontSize = 12.5;
    p.cellHeight = -1;
    p.heureDebutJour = 7;
    p.heureFinJour = 20;
    p.intervalleMinutes = 30;
    p.nonWorkingDays = {6, 7};
    p.pensionNbDays = 2;
    return timeline ? boardingTimelineSettings(p) : singleCalendarSettings(p);
}
} // namespace

int main(int argc, char *argv[])
{
    // Uses offscreen unless the caller picked a platform, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: calendar-gallery OUTPUT_FOLDER\n";
        // Returns 2 for a usage error and 1 when the folder or a file cannot be written.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }

    SampleSource calendarSource;
    fillCalendar(calendarSource);
    SampleSource timelineSource;
    fillTimeline(timelineSource);
    // Drawn as the main screen draws appointments: border, colour, white text.
    const CalendarEntryBuilder builder = [](QPainter &p, const QRectF &r, const CalendarEntryPtr &entry) {
        const auto *e = static_cast<const SampleEntry *>(entry.get());
        p.fillRect(r, e->color);
        if (e->border.isValid()) {
            p.setPen(QPen(e->border, 4));
            p.setBrush(Qt::NoBrush);
            // Inset by half the 4-pixel pen so the whole border stays inside the entry's rect.
            p.drawRect(r.adjusted(2, 2, -2, -2));
        }
        QFont font;
        // Sets 13.5 × 0.75, or 10.125 points.
        font.setPointSizeF(13.5 * 0.75);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(4, 2, -4, -2), Qt::TextWordWrap, e->subject);
    };

    struct Shot { const char *file; CalendarView view; };
    const Shot shots[] = {{"day.png", CalendarView::Day},
                          {"week.png", CalendarView::Week},
                          {"workweek.png", CalendarView::WorkWeek},
                          {"month.png", CalendarView::Month},
                          {"timeline.png", CalendarView::TimelineDay}};
    int failures = 0;
    for (const Shot &shot : shots) {
        const bool timeline = shot.view == CalendarView::TimelineDay;
        // A fresh widget for each view, so no view carries over another's settings or source.
        CalendarWidget w;
        w.setSettings(mainScreenSettings(timeline));
        w.setDataSource(timeline ? &timelineSource : &calendarSource);
        if (!timeline)
            w.setEntryBuilder(builder);
        w.setView(shot.view);
        w.setDisplayDate(QDateTime(sampleDay, QTime(0, 0)));
        w.setSelectedDate(QDateTime(sampleDay, QTime(11, 0)));
        // The timeline is 1000 by 420; the other views are 900 by 700.
        w.resize(timeline ? 1000 : 900, timeline ? 420 : 700);
        w.show();
        const QString path = out.filePath(QString::fromLatin1(shot.file));
        // A failed save is counted and the loop goes on to the next view.
        if (!w.grab().save(path)) {
            err << "cannot write " << path << "\n";
            ++failures;
        } else {
            QTextStream(stdout) << path << "\n";
        }
    }
    // Exits with 1 if any image could not be written.
    return failures ? 1 : 0;
}
