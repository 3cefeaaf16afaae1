#pragma once

#include "mainscreen/displaypreferences.h"
#include "mainscreen/session/displaystate.h"

#include <QObject>

#include <array>

class PreferenceStore;

// The only writer of the display preferences: each change lands in the
// state and in the preference store at once. What follows from a change (a
// redraw, entries built again) is the caller's.
class DisplaySettings : public QObject
{
    Q_OBJECT

public:
    explicit DisplaySettings(QObject *parent = nullptr);

    const DisplayState &state() const { return m_state; }
    // Tests start from values that no press reaches in one step.
    DisplayState &stateForTesting() { return m_state; }

    // Opened at its first use: on Windows it reads the whole store.
    PreferenceStore &store();
    // The stored preferences in place of the current ones, read once per
    // opening of the screen; preferencesLoaded then says what was read.
    void loadSharedPref();

    void setCalendarEchelle(int minutes);
    // False when the press changes nothing (and nothing is written).
    bool stepCalendarFontSize(int direction);
    bool stepCellHeight(int direction);
    void setHauteurAutomatique();
    void setAjusterEcran();
    void setInfoAbrege(bool value);
    void setGroupRdvDay(bool value);
    void setGroupRdvWeek(bool value);
    // Weekday 1 (Monday) to 7; false when refused (the last day shown).
    bool setWeekdayHidden(int weekday, bool hide);
    void setPensionNbDays(int days);
    void setPensionCellEchelle(int minutes);
    bool stepPensionCellWidth(int direction);
    void resetPensionCellWidth();
    void setMapApp(const QString &mapApp);
    void toggleDisplayOptions();
    // The groomer asked for, shown again at the next start.
    void saveNomToiletteur(const QString &nom);

    // Monday first.
    std::array<bool, 7> hiddenWeekdays() const;

signals:
    // What was read, for the groomer name the screen applies after it.
    void preferencesLoaded(const DisplayPreferences &read);

private:
    DisplayState m_state;
};
