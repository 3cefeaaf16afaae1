/*
 * Works out what one reply text reads as: a date, minutes, cell hours, a decimal, a money text and
 * a colour. The fact readers take those stored results from a CompactText when it carries them,
 * else parse its text on the spot. factDateTime combines a date field and an hours field.
 */
#include "model/textfacts.h"

#include "model/compacttext.h"
#include "util/colors.h"
#include "util/numbers.h"

TextFacts::TextFacts(const QString &text)
    : date(getDateFromString(text))
    , minutes(getMinutesFromHours(text))
    , cellHours(readCellHours(text))
    , decimal(parseDecimal(text))
    , money(serviceMoneyText(text))
    , color(HexColor(text))
{
}

std::optional<QDate> factDate(const CompactText &text)
{
    // Stored facts are returned as they are. Without them the same parser the constructor uses
    // runs at each call, on the text read through orEmpty.
    if (const TextFacts *facts = text.facts())
        return facts->date;
    return getDateFromString(orEmpty(text));
}

std::optional<qint64> factMinutes(const CompactText &text)
{
    if (const TextFacts *facts = text.facts())
        return facts->minutes;
    return getMinutesFromHours(orEmpty(text));
}

std::optional<CellHours> factCellHours(const CompactText &text)
{
    if (const TextFacts *facts = text.facts())
        return facts->cellHours;
    return readCellHours(orEmpty(text));
}

std::optional<double> factDecimal(const CompactText &text)
{
    if (const TextFacts *facts = text.facts())
        return facts->decimal;
    return parseDecimal(orEmpty(text));
}

QString factMoney(const CompactText &text)
{
    if (const TextFacts *facts = text.facts())
        return facts->money;
    return serviceMoneyText(text);
}

QColor factColor(const CompactText &text)
{
    if (const TextFacts *facts = text.facts())
        return facts->color;
    return HexColor(orEmpty(text));
}

std::optional<QDateTime> factDateTime(const CompactText &date, const CompactText &hours)
{
    const std::optional<QDate> day = factDate(date);
    // Either part unreadable gives nothing, and the hours are only read once the day is known.
    if (!day)
        return std::nullopt;
    const std::optional<qint64> minutes = factMinutes(hours);
    if (!minutes)
        return std::nullopt;
    return getDateTimeFromMinutes(*day, *minutes);
}
