#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// What the date and time pickers accept and what they write into a field.
namespace PickerRules {
QDate firstDate();
QDate lastDate();
// Every day of the range except 25 February 2023, which the salons never open.
bool isSelectable(const QDate &day);
// "2024-03-15 09:05": seconds and milliseconds dropped.
QString dateTimeText(const QDateTime &value);
// "09:05".
QString timeText(const QDateTime &value);
} // namespace PickerRules
