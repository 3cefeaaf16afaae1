#pragma once

#include "platform/preferencestore.h"

#include <QList>
#include <QString>

#include <memory>

// The display preferences, read at start-up by loadSharedPref and each
// written to the preference store as the user changes it.
struct DisplayState
{
    // The preference store's handle, taken by loadSharedPref and used by
    // every later preference write. On Windows it reads the whole store once.
    std::unique_ptr<PreferenceStore> prefs;
    // Height of one time slot; -1 fits the day to the screen.
    double cellHeight = 35.0;
    // Boarding timeline: row height and interval width (-1 automatic), its
    // interval in minutes with its time labels, and the days it shows.
    double pensionCellHeight = -1;
    double pensionCellWidth = -1;
    int pensionCellEchelle = 60;
    QString pensionCellTimeFormat = QStringLiteral("HH");
    int pensionNbDays = 1;
    double calendarFontSize = 10.0;
    double calendarEchelle = 15.0;
    bool groupRdvWeek = true;
    bool groupRdvDay = true;
    bool infoAbrege = true;
    QString mapApp;
    bool hideMonday = false;
    bool hideTuesday = false;
    bool hideWednesday = false;
    bool hideThursday = false;
    bool hideFriday = false;
    bool hideSaturday = false;
    bool hideSunday = false;
    // Weekday numbers (Monday 1 to Sunday 7) left out of the work week.
    QList<int> nonWorkingDays;
    // The drawer's display options are expanded.
    bool showDisplayOptions = false;
};
