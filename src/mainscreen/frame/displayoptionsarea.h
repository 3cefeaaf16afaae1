#pragma once

#include <QWidget>

class MainCalendar;
class QCheckBox;
class QLabel;
class QToolButton;

// The rows of the drawer's "Options d'affichage" under its title row: scale,
// font size, slot height, fitting, short texts, grouping, hidden weekdays,
// boarding days, interval and cell width, and the map application. Every
// control calls the main screen, which writes the preference at once;
// refresh() shows the main screen's values.
class DisplayOptionsArea : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayOptionsArea(MainCalendar &main, QWidget *parent = nullptr);

    void refresh();

    // The check box of weekday 1 (Monday) to 7.
    QCheckBox *hideBox(int weekday) const { return m_hide[weekday - 1]; }

private:
    QWidget *row(const QString &label, const QList<QWidget *> &controls, QLabel **value = nullptr);
    QToolButton *smallButton(int icon, const QString &tooltip, const QString &name);
    QCheckBox *checkRow(const QString &label, const QString &name);

    MainCalendar &m_main;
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
