#pragma once

#include <QList>
#include <QString>

#include <optional>

class PreferenceStore;

// Keys of the display preferences in the local store. They are stored data:
// "sfCalendarFontSize" and "sfCalendarEchelle" keep their odd names.
inline const QString kPrefNomToiletteur = QStringLiteral("nomToiletteur");
inline const QString kPrefCalendarFontSize = QStringLiteral("sfCalendarFontSize");
inline const QString kPrefCalendarEchelle = QStringLiteral("sfCalendarEchelle");
inline const QString kPrefCellHeight = QStringLiteral("cellHeight");
inline const QString kPrefGroupRdvWeek = QStringLiteral("groupRdvWeek");
inline const QString kPrefGroupRdvDay = QStringLiteral("groupRdvDay");
inline const QString kPrefInfoAbrege = QStringLiteral("infoAbrege");
inline const QString kPrefMapApp = QStringLiteral("mapApp");
inline const QString kPrefHideMonday = QStringLiteral("hideMonday");
inline const QString kPrefHideTuesday = QStringLiteral("hideTuesday");
inline const QString kPrefHideWednesday = QStringLiteral("hideWednesday");
inline const QString kPrefHideThursday = QStringLiteral("hideThursday");
inline const QString kPrefHideFriday = QStringLiteral("hideFriday");
inline const QString kPrefHideSaturday = QStringLiteral("hideSaturday");
inline const QString kPrefHideSunday = QStringLiteral("hideSunday");
inline const QString kPrefPensionCellHeight = QStringLiteral("pensionCellHeight");
inline const QString kPrefPensionCellWidth = QStringLiteral("pensionCellWidth");
inline const QString kPrefPensionCellEchelle = QStringLiteral("pensionCellEchelle");
inline const QString kPrefPensionNbDays = QStringLiteral("pensionNbDays");
// Written beside the boarding interval by the drawer; the load derives the
// format from the interval instead of reading it.
inline const QString kPrefPensionCellTimeFormat = QStringLiteral("pensionCellTimeFormat");

// The display preferences as the main screen applies them. The member
// defaults are those of a key that is absent (or holds a value of another
// type), and the screen's own until the store has been read.
struct DisplayPreferences
{
    std::optional<QString> nomToiletteur; // nothing: the own groomer
    double calendarFontSize = 12.5;
    double calendarEchelle = 15.0;
    double cellHeight = 25.0;
    bool groupRdvWeek = false;
    bool groupRdvDay = false;
    bool infoAbrege = false;
    QString mapApp = QStringLiteral("Google Maps");
    bool hideMonday = false;
    bool hideTuesday = false;
    bool hideWednesday = false;
    bool hideThursday = false;
    bool hideFriday = false;
    bool hideSaturday = false;
    bool hideSunday = false;
    double pensionCellHeight = -1;
    double pensionCellWidth = -1;
    int pensionCellEchelle = 60;
    int pensionNbDays = 1;

    // "HH" above 59 minutes, else "HH:mm".
    QString pensionCellTimeFormat() const;
    // Weekday numbers of the hidden days, Monday 1 first, Sunday 7 last.
    QList<int> nonWorkingDays() const;

    bool operator==(const DisplayPreferences &) const = default;
};

DisplayPreferences readDisplayPreferences(const PreferenceStore &store);

QString pensionTimeFormat(int pensionCellEchelle);
QList<int> nonWorkingDays(bool monday, bool tuesday, bool wednesday, bool thursday, bool friday,
                          bool saturday, bool sunday);
