#pragma once

#include "util/datetimes.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>

// What a text of a calendar reply reads as where a record's field is a date,
// hours, an amount or a colour. A year of records repeats the same few
// hundred dates, hours, prices and colours: the compact store works each out
// once per distinct text, not at each reading of a field by a rendering, the
// entry builder or a repaint.
struct TextFacts
{
    explicit TextFacts(const QString &text);

    std::optional<QDate> date;          // getDateFromString
    std::optional<qint64> minutes;      // getMinutesFromHours
    std::optional<CellHours> cellHours; // readCellHours
    std::optional<double> decimal;      // parseDecimal
    QString money;                      // serviceMoneyText
    QColor color;                       // HexColor: invalid when it is no colour
};

// A distinct text of a compact store, with what it reads as.
struct FactText
{
    explicit FactText(const QString &text) : text(text), facts(text) {}

    QString text;
    TextFacts facts;
};
