// Week view repaint with a year of entries in the data source.
//   bench_calendar_repaint [rounds]
// Prints the median and worst time of one full repaint for several visible
// counts and source sizes, with the entries drawn by a builder as the main
// screen's (its text through a CalendarTextCache), by a builder that lays
// out every text at each paint, and by the component's own drawing; then
// the same after a relayout, after the whole list is re-read, and after one
// entry is changed in place (which must cost the entry, not the list).
// Exits with 2 when the last, with the main screen's builder and 500
// visible, passes 8 ms at 20,000 entries or 12 ms at 80,000 in any round.
#include "mainscreen/calendarforms.h"
#include "platform/calendar/calendartextcache.h"
#include "platform/calendar/calendarwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <random>

namespace {
class BenchEntry : public CalendarEntry
{
public:
    QString subject;
    QDateTime from;
    QDateTime to;
    QColor color;
};

class BenchSource : public CalendarDataSource
{
public:
    QList<CalendarEntryPtr> entries;
    qsizetype count() const override { return entries.size(); }
    CalendarEntryPtr entryAt(qsizetype i) const override { return entries.at(i); }
    QDateTime startTime(qsizetype i) const override { return at(i)->from; }
    QDateTime endTime(qsizetype i) const override { return at(i)->to; }
    QString subject(qsizetype i) const override { return at(i)->subject; }
    QColor color(qsizetype i) const override { return at(i)->color; }

private:
    BenchEntry *at(qsizetype i) const { return static_cast<BenchEntry *>(entries.at(i).get()); }
};

const QDate weekSunday(2024, 6, 9);
const QColor palette[] = {QColor("#4CAF50"), QColor("#2196F3"), QColor("#FF9800"), QColor("#9C27B0"),
                          QColor("#9E9E9E")};

void addEntry(BenchSource &s, QDate day, int startMinute, int minutes, int n)
{
    auto e = std::make_shared<BenchEntry>();
    e->from = QDateTime(day, QTime(0, 0)).addSecs(startMinute * 60);
    e->to = e->from.addSecs(minutes * 60);
    e->subject = QStringLiteral("%1\nClient %2 (Caniche)\n514-555-%3")
                     .arg(e->from.time().toString(QStringLiteral("HH:mm")))
                     .arg(n)
                     .arg(1000 + n % 9000);
    e->color = palette[n % 5];
    s.entries.append(e);
}

// `visible` entries in the week of 9 June 2024, the rest spread over the
// other days of the year, in a shuffled order as a loader's appends may be.
void fill(BenchSource &s, int total, int visible)
{
    QRandomGenerator rng(42);
    s.entries.clear();
    for (int n = 0; n < visible; ++n)
        addEntry(s, weekSunday.addDays(n % 7), 8 * 60 + int(rng.bounded(10 * 60 / 15)) * 15,
                 30 + int(rng.bounded(4)) * 15, n);
    const QDate first(2024, 1, 1);
    for (int n = visible; n < total; ++n) {
        QDate day = first.addDays(int(rng.bounded(366)));
        if (day >= weekSunday && day < weekSunday.addDays(7))
            day = day.addDays(14);
        addEntry(s, day, 8 * 60 + int(rng.bounded(40)) * 15, 60, n);
    }
    std::shuffle(s.entries.begin(), s.entries.end(), std::mt19937(7));
}

struct Timing
{
    double median = 0;
    double worst = 0;
};

Timing timing(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Timing() : Timing{v.at(v.size() / 2), v.last()};
}

enum class Mode { Repaint, Relayout, DataChanged, EntryChanged };

// One visible entry moved by a quarter hour and retitled, as a status or a
// save changes one appointment.
void changeOneEntry(BenchSource &s, int round)
{
    qsizetype pos = 0;
    for (qsizetype i = 0; i < s.entries.size(); ++i) {
        auto *e = static_cast<BenchEntry *>(s.entries.at(i).get());
        if (e->from.date() >= weekSunday && e->from.date() < weekSunday.addDays(7)) {
            pos = i;
            break;
        }
    }
    auto e = std::make_shared<BenchEntry>(*static_cast<BenchEntry *>(s.entries.at(pos).get()));
    const int shift = (round % 2 ? -15 : 15) * 60;
    e->from = e->from.addSecs(shift);
    e->to = e->to.addSecs(shift);
    e->subject = QStringLiteral("Changé %1").arg(round);
    s.entries[pos] = e;
    s.notifyEntriesChanged({pos});
}

Timing measure(CalendarWidget &w, BenchSource &s, Mode mode, int rounds)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image); // warm up: index, layout, glyph caches
    QList<double> times;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        if (mode == Mode::Relayout)
            w.setDecorations(w.settings().decorations);
        else if (mode == Mode::DataChanged)
            s.notifyChanged();
        else if (mode == Mode::EntryChanged)
            changeOneEntry(s, i);
        w.render(&image);
        times.append(t.nsecsElapsed() / 1e6);
    }
    return timing(times);
}

// The main screen's single calendar at a font size of 12.5, 07:00 to 20:00
// in quarter hours that fill the view.
CalendarSettings mainScreenSettings()
{
    CalendarFormParams p;
    p.calendarFontSize = 12.5;
    p.cellHeight = -1;
    p.heureDebutJour = 7;
    p.heureFinJour = 20;
    p.intervalleMinutes = 15;
    return singleCalendarSettings(p);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 40;
    QTextStream out(stdout);

    QFont builderFont;
    builderFont.setPointSizeF(13.5 * 0.75);
    // Lays out every text at each paint.
    const CalendarEntryBuilder plainBuilder = [&builderFont](QPainter &p, const QRectF &r, const CalendarEntryPtr &entry) {
        const auto *e = static_cast<const BenchEntry *>(entry.get());
        p.fillRect(r, e->color);
        p.setFont(builderFont);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(2, 2, -2, -2), Qt::TextWordWrap, e->subject);
    };
    // As the main screen's: the text drawn through a cache of what was drawn.
    CalendarTextCache texts;
    const CalendarEntryBuilder builder = [&builderFont, &texts](QPainter &p, const QRectF &r,
                                                                const CalendarEntryPtr &entry) {
        const auto *e = static_cast<const BenchEntry *>(entry.get());
        p.fillRect(r, e->color);
        p.setFont(builderFont);
        p.setPen(Qt::white);
        texts.draw(p, r.adjusted(2, 2, -2, -2), e->subject);
    };

    out << "Week view, 1280 x 800, 07:00-20:00 in 15-minute slots; median (worst) of " << rounds
        << " rounds, ms; ratios against the plain repaint of the same case\n";
    out << "visible  in source  drawing   repaint          relayout+repaint  list re-read+repaint  "
           "one entry changed+repaint  ratio\n";
    struct Case { int visible; int total; };
    const Case cases[] = {{0, 20000}, {100, 20000}, {250, 20000}, {500, 20000}, {1000, 20000},
                          {500, 5000}, {500, 80000}};
    const auto cell = [](const Timing &t, int width) {
        return QStringLiteral("%1 (%2)").arg(t.median, 0, 'f', 2).arg(t.worst, 0, 'f', 2).leftJustified(width);
    };
    bool met = true;
    enum Drawing { MainScreen, Plain, Default };
    for (const Case &c : cases) {
        for (const Drawing drawing : {MainScreen, Plain, Default}) {
            BenchSource source;
            fill(source, c.total, c.visible);
            CalendarWidget w;
            w.setSettings(mainScreenSettings());
            w.setView(CalendarView::Week);
            w.setDisplayDate(QDateTime(weekSunday.addDays(3), QTime(0, 0)));
            w.setDataSource(&source);
            if (drawing == MainScreen)
                w.setEntryBuilder(builder);
            else if (drawing == Plain)
                w.setEntryBuilder(plainBuilder);
            texts.clear();
            w.resize(1280, 800);
            const Timing repaint = measure(w, source, Mode::Repaint, rounds);
            const Timing relayout = measure(w, source, Mode::Relayout, rounds);
            const Timing reread = measure(w, source, Mode::DataChanged, qMax(3, rounds / 4));
            const Timing changed = c.visible > 0 ? measure(w, source, Mode::EntryChanged, rounds) : Timing();
            out << QStringLiteral("%1  %2  %3  %4 %5 %6 %7 %8\n")
                       .arg(c.visible, 7)
                       .arg(c.total, 9)
                       .arg(drawing == MainScreen ? QStringLiteral("cached")
                            : drawing == Plain    ? QStringLiteral("builder")
                                                  : QStringLiteral("default"),
                            7)
                       .arg(cell(repaint, 16))
                       .arg(cell(relayout, 17))
                       .arg(cell(reread, 21))
                       .arg(cell(changed, 26))
                       .arg(repaint.median > 0 ? changed.median / repaint.median : 0, 0, 'f', 2);
            out.flush();
            // The main screen's case: its builder, 500 visible, in every round.
            if (drawing == MainScreen && c.visible == 500 && c.total >= 20000) {
                const double goal = c.total >= 80000 ? 12 : 8;
                out << QStringLiteral("  one entry changed + repaint at %1 entries: median %2 ms, worst %3 ms "
                                      "(goal: at most %4 ms)\n")
                           .arg(c.total)
                           .arg(changed.median, 0, 'f', 2)
                           .arg(changed.worst, 0, 'f', 2)
                           .arg(goal);
                met = met && changed.worst <= goal;
            }
        }
    }
    return met ? 0 : 2;
}
