#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The steps of the drawer's display options. Each gives the new value, or
// nothing when the press changes nothing (and nothing is written).

// Below this the sizes derived from the font size stop being drawable.
inline constexpr double kMinCalendarFontSize = 6.0;
// "Grandeur police": ±0.5; lowering stops at kMinCalendarFontSize.
std::optional<double> calendarFontSizeStep(double calendarFontSize, int direction);

// "Hauteur cellule": fit-to-screen (-1) starts from 20; +1 without bound,
// -1 only above 10.
std::optional<double> cellHeightStep(double cellHeight, int direction);

// "P largeur cellule": automatic (-1) starts from 60; +1 without bound, -1
// only above 10.
std::optional<double> pensionCellWidthStep(double pensionCellWidth, int direction);

// "Cacher ...": weekday 1 (Monday) to 7 (Sunday), in the order of `hidden`
// (Monday first). Hiding the last day still shown is refused.
bool canSetWeekdayHidden(const std::array<bool, 7> &hidden, int weekday, bool hide);
inline const QString kHideAllDaysRefused = QStringLiteral("Impossible de cacher toutes les journées");
// The days' names as the rows show them after "Cacher ".
QString weekdayName(int weekday);

struct OptionChoice
{
    QString label;
    int value = 0;
};
// "Échelle": 5 to 60 minutes.
QList<OptionChoice> echelleChoices();
// "Pensions échelle": 30 minutes to 5 hours.
QList<OptionChoice> pensionEchelleChoices();
// "Pensions nb jours": 1 to 7.
QList<OptionChoice> pensionNbDaysChoices();
// "Map": the value is the label.
QStringList mapAppChoices();

// What the rows show of the current values.
QString echelleText(double calendarEchelle);      // "15min"
QString pensionEchelleText(int pensionCellEchelle); // "60min"
QString pensionNbDaysText(int pensionNbDays);     // "1 Jour"
QString mapRowText(const QString &mapApp);        // "Map :  Waze"
