#pragma once

#include "model/modeleHoraireItemInfo.h"
#include "model/typeCaseInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// The weekly schedule template as the editor holds it: per weekday (0 Sunday
// to 6 Saturday) its opening and closing times as "HH:MM" texts, its day off,
// its blocks and their tag labels, index-aligned. A block in memory carries
// its kind's id in typeCase and "HH:MM" texts in hreDebut and hreFin.

inline constexpr int kJoursSemaine = 7;

// "DIM" to "SAM".
QString jourLabel(int jour);

// A block added with "[+]" and not yet confirmed in its dialog; never sent.
QString editerLabel(); // "éditer"

// "<descFr> <debut>-<fin>".
QString blocLabel(const QString &descFr, const QString &debut, const QString &fin);

struct ModeleHoraireWeek
{
    QStringList hreOuvertureJour;
    QStringList hreFermetureJour;
    QList<bool> congeJour;
    QList<QList<ModeleHoraireItemInfo>> listHoraireItem;
    QList<QStringList> listTagHoraireItem;

    // Every day at the salon's hours, as they stand, nothing off, no block.
    static ModeleHoraireWeek withHours(const QString &hreOuverture, const QString &hreFermeture);

    // A new block at the end of the day, labelled "éditer".
    void addBlock(int jour);
    void removeBlock(int jour, int index);
};

// The stored rows read into the week: the "-1" rows give the days' opening
// times (their end), the "-2" rows the closing times (their start); then a
// "-5" row spanning a day's whole opening marks it off, and every other row
// but "-1" and "-2" becomes a block after the day's blocks. Rows of no
// weekday "0" to "6" are left out.
void decodeModeleHoraireItems(ModeleHoraireWeek &week, const QList<ModeleHoraireItemInfo> &rows);

// The time a picker or a step starts from: the "HH:MM" text, 12:00 when the
// text holds no such time.
QTime timeOfField(const QString &text);
// "HH:MM" of the text moved by `minutes`, wrapping at midnight both ways.
QString stepTime(const QString &text, int minutes);

// The block the "Extra" dialog confirms: the first kind of that name gives
// its id. Nothing when no kind bears the name: a block never goes without one.
std::optional<ModeleHoraireItemInfo> confirmedBloc(const QList<TypeCaseInfo> &kinds, const QString &descBloc,
                                                   const QString &hreDebut, const QString &hreFin);
QString chooseKindMessage(); // "Choisissez un type dans la liste"
// The message under "Heure fin" of the "Extra" dialog, as the slot editor
// words it: a block must end after it starts. Empty when the block is in order or a time cannot be read.
QString blocFinError(const QString &hreDebut, const QString &hreFin);
