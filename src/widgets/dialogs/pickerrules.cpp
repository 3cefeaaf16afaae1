/*
 * Holds the fixed day range and the text formats that the date and time pickers share.
 */
#include "widgets/dialogs/pickerrules.h"

namespace PickerRules {

QDate firstDate()
{
    return QDate(2000, 1, 1);
}

QDate lastDate()
{
    return QDate(2200, 12, 31);
}

bool isSelectable(const QDate &day)
{
    // The date is checked for validity before the range comparison, and one fixed day inside the
    // range is also refused.
    return day.isValid() && day >= firstDate() && day <= lastDate() && day != QDate(2023, 2, 25);
}

QString dateTimeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString timeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("HH:mm"));
}

} // namespace PickerRules
