/*
 * Computes the drawer's stepped display values, and the choice lists and row texts its option rows
 * show. Each step returns nothing when the press must leave the value unwritten.
 */
#include "mainscreen/frame/displayoptions.h"

std::optional<double> calendarFontSizeStep(double calendarFontSize, int direction)
{
    // Raising has no upper limit.
    if (direction > 0)
        return calendarFontSize + 0.5;
    const double lowered = calendarFontSize - 0.5;
    // 6.5 lowers to 6.0, because 6.0 is not below the minimum. 6.0 would give 5.5 and is refused.
    if (lowered < kMinCalendarFontSize)
        return std::nullopt;
    return lowered;
}

namespace {

std::optional<double> boundedStep(double value, double fromAutomatic, int direction)
{
    // -1 stands for automatic sizing. It is replaced by the starting value before stepping, so a
    // cell height of -1 raised gives 21, and a width of -1 raised gives 61.
    if (value == -1)
        value = fromAutomatic;
    if (direction > 0)
        return value + 1;
    // 11 lowers to 10, but 10 is refused.
    if (value > 10)
        return value - 1;
    return std::nullopt;
}

} // namespace

std::optional<double> cellHeightStep(double cellHeight, int direction)
{
    return boundedStep(cellHeight, 20, direction);
}

std::optional<double> pensionCellWidthStep(double pensionCellWidth, int direction)
{
    return boundedStep(pensionCellWidth, 60, direction);
}

bool canSetWeekdayHidden(const std::array<bool, 7> &hidden, int weekday, bool hide)
{
    if (!hide)
        return true;
    // The day being hidden is skipped, since it is about to become hidden. If every other day is
    // already hidden, no shown day remains and the change is refused.
    for (int day = 1; day <= 7; ++day) {
        if (day != weekday && !hidden[day - 1])
            return true;
    }
    return false;
}

QString weekdayName(int weekday)
{
    static const char *const names[] = {"Lundi", "Mardi", "Mercredi", "Jeudi",
                                        "Vendredi", "Samedi", "Dimanche"};
    // A weekday outside 1 to 7 gives an empty name instead of reading past the table.
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(names[weekday - 1]) : QString();
}

QList<OptionChoice> echelleChoices()
{
    QList<OptionChoice> choices;
    // Each choice's value is its minute count; for example, 5 is labelled "5 min".
    for (int minutes : {5, 10, 15, 20, 30, 60})
        choices.append({QStringLiteral("%1 min").arg(minutes), minutes});
    return choices;
}

QList<OptionChoice> pensionEchelleChoices()
{
    return {{QStringLiteral("30 min"), 30}, {QStringLiteral("1h"), 60},  {QStringLiteral("2h"), 120},
            {QStringLiteral("3h"), 180},     {QStringLiteral("4h"), 240}, {QStringLiteral("5h"), 300}};
}

QList<OptionChoice> pensionNbDaysChoices()
{
    QList<OptionChoice> choices;
    for (int days = 1; days <= 7; ++days)
        choices.append({QString::number(days), days});
    return choices;
}

QStringList mapAppChoices()
{
    return {QStringLiteral("Google maps"), QStringLiteral("Apple map"), QStringLiteral("Waze")};
}

QString echelleText(double calendarEchelle)
{
    // Zero decimals round the scale to a whole number, so 15.0 shows as "15min".
    return QStringLiteral("%1min").arg(QString::number(calendarEchelle, 'f', 0));
}

QString pensionEchelleText(int pensionCellEchelle)
{
    return QStringLiteral("%1min").arg(pensionCellEchelle);
}

QString pensionNbDaysText(int pensionNbDays)
{
    return QStringLiteral("%1 Jour").arg(pensionNbDays);
}

QString mapRowText(const QString &mapApp)
{
    return QStringLiteral("Map :  ") + mapApp;
}
