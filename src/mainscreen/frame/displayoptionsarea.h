#pragma once

#include <QWidget>

class DisplaySettings;
class QCheckBox;
class QLabel;
class QToolButton;

// The rows of the drawer's "Options d'affichage" under its title row: scale,
// font size, slot height, fitting, short texts, grouping, hidden weekdays,
// boarding days, interval and cell width, and the map application. Every
// control says what the user chose, and the setting is written at once;
// refresh() shows the settings' values.
class DisplayOptionsArea : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayOptionsArea(const DisplaySettings &display, QWidget *parent = nullptr);

    void refresh();

    // The check box of weekday 1 (Monday) to 7.
    QCheckBox *hideBox(int weekday) const { return m_hide[weekday - 1]; }

signals:
    void echelleChosen(int minutes);
    // -1 or 1.
    void fontSizeStepped(int direction);
    void cellHeightStepped(int direction);
    void hauteurAutomatiqueChosen();
    void ajusterEcranChosen();
    void infoAbregeToggled(bool on);
    void groupRdvDayToggled(bool on);
    void groupRdvWeekToggled(bool on);
    // Weekday 1 (Monday) to 7; the box shows the setting again right after.
    void weekdayHiddenToggled(int weekday, bool hide);
    void pensionNbDaysChosen(int days);
    void pensionCellEchelleChosen(int minutes);
    void pensionCellWidthStepped(int direction);
    void pensionCellWidthReset();
    void mapAppChosen(const QString &mapApp);

private:
    QWidget *row(const QString &label, const QList<QWidget *> &controls, QLabel **value = nullptr);
    QToolButton *smallButton(int icon, const QString &tooltip, const QString &name);
    QCheckBox *checkRow(const QString &label, const QString &name);

    const DisplaySettings &m_display;
    QLabel *m_echelle = nullptr;
    QLabel *m_pensionNbDays = nullptr;
    QLabel *m_pensionEchelle = nullptr;
    QLabel *m_map = nullptr;
    QCheckBox *m_infoAbrege = nullptr;
    QCheckBox *m_groupRdvDay = nullptr;
    QCheckBox *m_groupRdvWeek = nullptr;
    QCheckBox *m_hide[7] = {};
    QList<QWidget *> m_checkRows;
};
