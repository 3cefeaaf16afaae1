/*
 * Keeps the display state and writes each change through to a preference store that is opened at
 * its first use. loadSharedPref replaces the stored part of the state and signals what it read.
 * The step methods let calendarFontSizeStep, cellHeightStep and pensionCellWidthStep decide the
 * next value, and write only when those return one. toggleDisplayOptions changes the state alone
 * and writes nothing.
 */
#include "mainscreen/session/displaysettings.h"

#include "mainscreen/frame/displayoptions.h"
#include "platform/preferencestore.h"

DisplaySettings::DisplaySettings(QObject *parent)
    : QObject(parent)
{
}

PreferenceStore &DisplaySettings::store()
{
    // The first call from any setter or from loadSharedPref creates the store. Every later call
    // reuses it.
    if (!m_state.prefs)
        m_state.prefs = std::make_unique<PreferenceStore>();
    return *m_state.prefs;
}

void DisplaySettings::loadSharedPref()
{
    const DisplayPreferences p = readDisplayPreferences(store());
    // Only the DisplayPreferences part of the state is replaced. Any field that DisplayState adds
    // beyond it keeps its current value.
    static_cast<DisplayPreferences &>(m_state) = p;
    emit preferencesLoaded(p);
}

void DisplaySettings::setCalendarEchelle(int minutes)
{
    m_state.calendarEchelle = minutes;
    store().setDecimal(kPrefCalendarEchelle, m_state.calendarEchelle);
}

bool DisplaySettings::stepCalendarFontSize(int direction)
{
    // An empty result leaves both the state and the store as they were.
    const std::optional<double> size = calendarFontSizeStep(m_state.calendarFontSize, direction);
    if (!size)
        return false;
    m_state.calendarFontSize = *size;
    store().setDecimal(kPrefCalendarFontSize, m_state.calendarFontSize);
    return true;
}

bool DisplaySettings::stepCellHeight(int direction)
{
    const std::optional<double> height = cellHeightStep(m_state.cellHeight, direction);
    if (!height)
        return false;
    m_state.cellHeight = *height;
    store().setDecimal(kPrefCellHeight, m_state.cellHeight);
    return true;
}

void DisplaySettings::setHauteurAutomatique()
{
    // Both values are written, so the fixed 15 and 25 also apply at the next load.
    m_state.calendarEchelle = 15;
    m_state.cellHeight = 25;
    store().setDecimal(kPrefCalendarEchelle, m_state.calendarEchelle);
    store().setDecimal(kPrefCellHeight, m_state.cellHeight);
}

void DisplaySettings::setAjusterEcran()
{
    // Only the height changes, to -1. The scale is written again with its current value.
    m_state.cellHeight = -1;
    store().setDecimal(kPrefCalendarEchelle, m_state.calendarEchelle);
    store().setDecimal(kPrefCellHeight, m_state.cellHeight);
}

void DisplaySettings::setInfoAbrege(bool value)
{
    m_state.infoAbrege = value;
    store().setFlag(kPrefInfoAbrege, value);
}

void DisplaySettings::setGroupRdvDay(bool value)
{
    m_state.groupRdvDay = value;
    store().setFlag(kPrefGroupRdvDay, value);
}

void DisplaySettings::setGroupRdvWeek(bool value)
{
    m_state.groupRdvWeek = value;
    store().setFlag(kPrefGroupRdvWeek, value);
}

std::array<bool, 7> DisplaySettings::hiddenWeekdays() const
{
    return {m_state.hideMonday, m_state.hideTuesday, m_state.hideWednesday, m_state.hideThursday,
            m_state.hideFriday, m_state.hideSaturday, m_state.hideSunday};
}

bool DisplaySettings::setWeekdayHidden(int weekday, bool hide)
{
    // These pointers point into this object's own state, so the array is rebuilt on each call. The
    // keys are constants and can be static.
    bool *flags[] = {&m_state.hideMonday, &m_state.hideTuesday, &m_state.hideWednesday,
                     &m_state.hideThursday, &m_state.hideFriday, &m_state.hideSaturday,
                     &m_state.hideSunday};
    static const QString *keys[] = {&kPrefHideMonday, &kPrefHideTuesday, &kPrefHideWednesday,
                                    &kPrefHideThursday, &kPrefHideFriday, &kPrefHideSaturday,
                                    &kPrefHideSunday};
    // The range check comes first so that weekday - 1 stays between 0 and 6. Monday, weekday 1, is
    // index 0. canSetWeekdayHidden judges the change against the days hidden now.
    if (weekday < 1 || weekday > 7 || !canSetWeekdayHidden(hiddenWeekdays(), weekday, hide))
        return false;
    *flags[weekday - 1] = hide;
    store().setFlag(*keys[weekday - 1], hide);
    return true;
}

void DisplaySettings::setPensionNbDays(int days)
{
    m_state.pensionNbDays = days;
    store().setInteger(kPrefPensionNbDays, days);
}

void DisplaySettings::setPensionCellEchelle(int minutes)
{
    m_state.pensionCellEchelle = minutes;
    store().setInteger(kPrefPensionCellEchelle, minutes);
    // The time format is worked out from the scale just set, so this write has to follow the
    // assignment above.
    store().setText(kPrefPensionCellTimeFormat, m_state.pensionCellTimeFormat());
}

bool DisplaySettings::stepPensionCellWidth(int direction)
{
    const std::optional<double> width = pensionCellWidthStep(m_state.pensionCellWidth, direction);
    if (!width)
        return false;
    m_state.pensionCellWidth = *width;
    store().setDecimal(kPrefPensionCellWidth, m_state.pensionCellWidth);
    return true;
}

void DisplaySettings::resetPensionCellWidth()
{
    // This is the same -1 as the calendar's fitted height, written through to the store.
    m_state.pensionCellWidth = -1;
    store().setDecimal(kPrefPensionCellWidth, m_state.pensionCellWidth);
}

void DisplaySettings::setMapApp(const QString &mapApp)
{
    m_state.mapApp = mapApp;
    store().setText(kPrefMapApp, mapApp);
}

void DisplaySettings::toggleDisplayOptions()
{
    m_state.showDisplayOptions = !m_state.showDisplayOptions;
}

void DisplaySettings::saveNomToiletteur(const QString &nom)
{
    m_state.nomToiletteur = nom;
    store().setText(kPrefNomToiletteur, nom);
}
