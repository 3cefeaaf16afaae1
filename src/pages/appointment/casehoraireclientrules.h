#pragma once

#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "model/raceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What the appointment editor's client, animal and breed fields decide: the
// client and breed look-ups, the phone checks and the animal chosen after a
// load.

// The clients as the search compares them: each text folded (accents
// removed, lower case) once, so that each keystroke only compares.
class ClientSearchIndex
{
public:
    ClientSearchIndex() = default;
    explicit ClientSearchIndex(const QList<ClientInfo> &clients);

    // Positions of the matching clients, in list order, every match. Phone
    // mode looks at the two phones only, and only for a new appointment.
    QList<qsizetype> matches(const QString &text, bool phoneMode, bool nouveauRdv) const;
    qsizetype size() const { return qsizetype(m_texts.size()); }

private:
    // First name, last name, animals, note 1, both names, home phone, mobile.
    std::vector<std::array<QString, 7>> m_texts;
};

QList<ClientInfo> getFilteredListClientInfo(const QList<ClientInfo> &list, const QString &text, bool phoneMode,
                                            bool nouveauRdv);

// The breeds whose French name holds the text, accents and case aside; an
// empty text matches nothing.
QList<RaceInfo> getFilteredListRaceInfo(const QList<RaceInfo> &list, const QString &text);

// The check of one phone field: "au moins un numéro doit être spécifié"
// when both are empty, else validateTel's message, its "est vide" accepted.
QString phoneError(const QString &own, const QString &other);

// The animal a load selects: the last one with the name asked for, else the first.
qsizetype animalIndexToSelect(const QStringList &listNomAnimal, const QString &nomAnimal);
// The animal's extra time in whole minutes; 0 when it does not read.
qint64 tempsExtraMinutes(const OptionalText &soinsTempsExtra);
