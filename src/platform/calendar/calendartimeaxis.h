#pragma once

#include <QDateTime>

#include <optional>

// Maps the minutes of a day, between the first and the last hour, to pixels
// along a day column (or along one day of the timeline).
class CalendarTimeAxis
{
public:
    CalendarTimeAxis() = default;
    // Hours are decimal (7.5 is 07:30); nonsense ranges fall back to 0-24 and
    // a slot length below 1 to 60 minutes.
    CalendarTimeAxis(double firstHour, double lastHour, int slotMinutes, double slotExtent);

    // The slot extent that makes the hours fill `available` pixels.
    static double fittedSlotExtent(double available, double firstHour, double lastHour, int slotMinutes);
    // Timeline slot width: -1 fits, other values below 1 give 60.
    static double timelineSlotWidth(double setting, double available, int days, double firstHour, double lastHour,
                                    int slotMinutes);
    // Minutes since the day's midnight, with seconds as fractions.
    static double minuteOfDay(const QDateTime &dateTime);

    double firstMinute() const { return m_first; }
    double lastMinute() const { return m_last; }
    int slotMinutes() const { return m_slot; }
    double slotExtent() const { return m_slotExtent; }
    double pixelsPerMinute() const { return m_slotExtent / m_slot; }
    double extent() const { return (m_last - m_first) * pixelsPerMinute(); }
    int slotCount() const;

    // Position of a minute of the day, clamped to the first and last hour.
    double position(double minute) const;
    // The start (minute of the day) of the slot at a position.
    double slotStartAt(double position) const;
    // Where the slot holding a minute of the day begins; none outside the
    // first and last hour.
    std::optional<double> slotPositionOf(double minute) const;

private:
    double m_first = 0;
    double m_last = 1440;
    int m_slot = 60;
    double m_slotExtent = 60;
};
