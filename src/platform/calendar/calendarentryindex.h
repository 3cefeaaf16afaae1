#pragma once

#include <QDate>
#include <QList>

#include <optional>

class CalendarDataSource;

// Where each entry of a data source falls, by date, so that a view lays out
// only the entries of its visible dates however many the source holds (the
// loader keeps a year ahead). Holds positions, never copies of the entries.
class CalendarEntryIndex
{
public:
    struct Item
    {
        qsizetype index = 0;
        qint64 startDay = 0; // Julian days
        qint64 endDay = 0;   // last day touched: an end at 00:00 does not touch its day
        double startMinute = 0; // absolute minutes from the Julian epoch
        double endMinute = 0;   // raised to the start plus the shortest drawn length
        bool allDay = false;
    };

    void rebuild(const CalendarDataSource *source, int minimumMinutes);
    // Reads the entries the source added since the last read, at its end,
    // and merges them in: a year appended to a week costs the year alone,
    // a week appended to a year the week (and one pass to merge).
    void append(const CalendarDataSource *source, int minimumMinutes);
    // Re-reads the entries at `positions`, changed in place (the source's
    // length and its other entries as they were): the cost grows with the
    // entries changed, not with those held.
    void update(const CalendarDataSource *source, const QList<qsizetype> &positions, int minimumMinutes);
    void clear();
    qsizetype size() const { return m_short.size() + m_long.size(); }
    // Positions of the source read so far: entries from there on are new.
    qsizetype readCount() const { return m_read; }

    // Entries that touch a day of [first, last], in the stable order: by
    // start, the longer first, then by position in the source.
    QList<Item> itemsBetween(QDate first, QDate last) const;

    static bool before(const Item &a, const Item &b);

private:
    static std::optional<Item> read(const CalendarDataSource *source, qsizetype i, int minimumMinutes);
    void insert(const Item &item);
    void remove(qsizetype index);

    QList<Item> m_short; // spanning at most a week, sorted by start day
    QList<Item> m_long;  // the rare longer ones, scanned whole
    qsizetype m_read = 0;
    // Each read position's start minute as indexed (NaN: left out), to find
    // its item again when it changes.
    QList<double> m_startOf;
};
