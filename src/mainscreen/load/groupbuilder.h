#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/statutInfo.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The fields of one group entry: appointments that start together shown as
// one entry. The entry builder copies subject, idCaseHoraire, typeCase,
// background and to into the entry of the group's first appointment.
struct GroupInfos
{
    QString subject;
    QDateTime from;
    QDateTime to; // the latest end among the appointments
    QColor background;
    QString idCaseHoraire; // every id followed by ";": 12;15;
    QString typeCase;      // "-2001" one client, "-2000" several
};

inline constexpr QLatin1StringView kTypeGroupe{"-2000"};
inline constexpr QLatin1StringView kTypeGroupeClient{"-2001"};

// A group built one appointment at a time, in time linear in its size: the
// entry builder adds each appointment as it joins and reads the fields once,
// when the group is complete.
class GroupBuilder
{
public:
    // EachJoin: an appointment that would leave the group without a readable
    // colour does not join (the entry builder shows it on its own); AtTheEnd:
    // only the complete group's colour counts.
    enum class ColourCheck { EachJoin, AtTheEnd };
    explicit GroupBuilder(const QList<StatutInfo> &listStatut,
                          ColourCheck check = ColourCheck::EachJoin);

    // The next appointment (the first began the group). Nothing is added, and
    // the reason is given, when the status list is empty, its status is not a
    // whole number, or its date, hour or colour cannot be read.
    std::optional<QString> add(const CaseHoraire &cell);
    qsizetype size() const { return m_size; }
    // The group's fields; nothing, with *error set, when nothing was added or
    // a status colour the group needs cannot be read.
    std::optional<GroupInfos> infos(QString *error = nullptr) const;

private:
    // What decides the group's kind and colour.
    struct Look
    {
        bool clientGroup = true;
        bool sameStatut = true;
        bool has1 = false, has2 = false, has3 = false, has6 = false;
        int highest = 1;
        QColor highestColour;
    };
    QColor background(const Look &look) const;

    const QList<StatutInfo> &m_listStatut;
    const ColourCheck m_check;
    QColor m_couleur101, m_couleur102, m_couleur2, m_couleur3, m_couleur6;
    qsizetype m_size = 0;
    Look m_look;
    QDateTime m_from;
    std::optional<QString> m_firstIdClient;
    QString m_client;
    QString m_firstStatut;
    QColor m_firstStatutColour; // of the status list, group statuses applied
    bool m_firstStatutIs1 = false;
    QStringList m_codes;
    QList<int> m_counts;
    QHash<QString, qsizetype> m_codeIndex;
    QString m_ids;
    qint64 m_end = 0; // the latest end, in minutes by the clock since the Julian epoch
    QDate m_endDay;
    qint64 m_endMinutes = 0;
};

// getInfosFromListCaseHoraire: the group of `cells` (the first began it), its
// colours from the status list (with the group statuses "101" and "102").
// Nothing, with *error set, when the status list is empty, a status is not a
// whole number, or a date, hour or colour cannot be read.
std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<const CaseHoraire *> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error = nullptr);
std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<CaseHorairePtr> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error = nullptr);
