/*
 * Reads the display preferences from the local store into one value, key by key. An unreadable or
 * absent key keeps the member default. It also derives the boarding time label format and the list
 * of hidden weekdays from the stored values.
 */
#include "mainscreen/displaypreferences.h"

#include "platform/preferencestore.h"

QString pensionTimeFormat(int pensionCellEchelle)
{
    // The format switches at a full hour. An interval of 60 or 120 gives "HH", while 59 or 30
    // gives "HH:mm".
    return pensionCellEchelle > 59 ? QStringLiteral("HH") : QStringLiteral("HH:mm");
}

QList<int> nonWorkingDays(bool monday, bool tuesday, bool wednesday, bool thursday, bool friday,
                          bool saturday, bool sunday)
{
    const bool hidden[] = {monday, tuesday, wednesday, thursday, friday, saturday, sunday};
    QList<int> days;
    for (int i = 0; i < 7; ++i) {
        // Index i is Monday-based, so i + 1 is the weekday number. With only saturday and sunday
        // set, the result is {6, 7}. With none set, the list is empty.
        if (hidden[i])
            days.append(i + 1);
    }
    return days;
}

QString DisplayPreferences::pensionCellTimeFormat() const
{
    return pensionTimeFormat(pensionCellEchelle);
}

QList<int> DisplayPreferences::nonWorkingDays() const
{
    // The :: prefix reaches the free function. Without it, the call resolves to this member of the
    // same name, which takes no arguments.
    return ::nonWorkingDays(hideMonday, hideTuesday, hideWednesday, hideThursday, hideFriday,
                            hideSaturday, hideSunday);
}

DisplayPreferences readDisplayPreferences(const PreferenceStore &store)
{
    DisplayPreferences p;
    // The optional text is kept as it is, so an absent key leaves the field empty rather than
    // defaulted.
    p.nomToiletteur = store.text(kPrefNomToiletteur);
    p.calendarFontSize = store.decimal(kPrefCalendarFontSize).value_or(p.calendarFontSize);
    p.calendarEchelle = store.decimal(kPrefCalendarEchelle).value_or(p.calendarEchelle);
    p.cellHeight = store.decimal(kPrefCellHeight).value_or(p.cellHeight);
    p.groupRdvWeek = store.flag(kPrefGroupRdvWeek).value_or(p.groupRdvWeek);
    p.groupRdvDay = store.flag(kPrefGroupRdvDay).value_or(p.groupRdvDay);
    p.infoAbrege = store.flag(kPrefInfoAbrege).value_or(p.infoAbrege);
    p.mapApp = store.text(kPrefMapApp).value_or(p.mapApp);
    // The literal false equals the member default, so an absent hide key always shows the day.
    p.hideMonday = store.flag(kPrefHideMonday).value_or(false);
    p.hideTuesday = store.flag(kPrefHideTuesday).value_or(false);
    p.hideWednesday = store.flag(kPrefHideWednesday).value_or(false);
    p.hideThursday = store.flag(kPrefHideThursday).value_or(false);
    p.hideFriday = store.flag(kPrefHideFriday).value_or(false);
    p.hideSaturday = store.flag(kPrefHideSaturday).value_or(false);
    p.hideSunday = store.flag(kPrefHideSunday).value_or(false);
    p.pensionCellHeight = store.decimal(kPrefPensionCellHeight).value_or(p.pensionCellHeight);
    p.pensionCellWidth = store.decimal(kPrefPensionCellWidth).value_or(p.pensionCellWidth);
    p.pensionCellEchelle = store.integer(kPrefPensionCellEchelle).value_or(p.pensionCellEchelle);
    p.pensionNbDays = store.integer(kPrefPensionNbDays).value_or(p.pensionNbDays);
    return p;
}
