#pragma once

#include "model/toiletteurInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// "1001" stands for every groomer ("Tous"); "-1" means the groomer list has
// not arrived yet.
inline constexpr QLatin1StringView kIdTous{"1001"};
inline constexpr QLatin1StringView kIdToiletteurAucun{"-1"};

// The parallel groomer lists every part of the main screen indexes: first
// names and ids in the service's order. The calendar's lists end with the
// pseudo-groomer "Tous" / "1001"; the boarding lists have no such entry.
struct GroomerLists
{
    QStringList noms;
    QStringList ids;

    bool operator==(const GroomerLists &) const = default;
};
GroomerLists calendarGroomerLists(const QList<ToiletteurInfo> &toiletteurs);
GroomerLists boardingGroomerLists(const QList<ToiletteurInfo> &toiletteurs);

// One groomer of the lists, by position.
struct GroomerChoice
{
    int position = 0;
    QString nom;
    QString id;
    bool found = true; // false: what was asked for is not in the lists, the first was taken

    bool operator==(const GroomerChoice &) const = default;
};

// The user's own groomer by id (exact text, first match), else the first of
// the lists. Nothing when the lists are empty.
std::optional<GroomerChoice> ownGroomer(const GroomerLists &lists, const QString &idToiletteurSession);

// A groomer by first name (exact text, first match), else the first of the
// lists. Nothing when the lists are empty: the groomer load failed, there is
// nobody to select.
std::optional<GroomerChoice> groomerByName(const GroomerLists &lists, const QString &nom);
