/*
 * Holds the editor's week model and the rules that fill and check it. withHours builds seven empty
 * days at the given hours, and decodeModeleHoraireItems then lays the stored rows over them.
 * addBlock, removeBlock and confirmedBloc change blocks as the user edits, keeping each day's
 * block list and tag list the same length. timeOfField, stepTime and blocFinError read and move
 * "HH:MM" texts for the pickers and the block dialog.
 */
#include "pages/schedule/modelehorairerules.h"

#include "util/datetimes.h"

#include <QDateTime>

namespace {

// The weekday of a row, nothing when it names none.
std::optional<int> jourOf(const ModeleHoraireItemInfo &row)
{
    const QString jour = orEmpty(row.jourSemaine);
    // Only a single character from '0' to '6' names a weekday: "3" gives 3, while "7", "10" or an
    // empty text give nothing.
    if (jour.size() != 1 || jour.at(0) < u'0' || jour.at(0) > u'6')
        return std::nullopt;
    return jour.at(0).unicode() - u'0';
}

const QString kAvantOuverture = QStringLiteral("-1");
const QString kApresFermeture = QStringLiteral("-2");
const QString kConge = QStringLiteral("-5");

} // namespace

QString jourLabel(int jour)
{
    static const QStringList labels{QStringLiteral("DIM"), QStringLiteral("LUN"), QStringLiteral("MAR"),
                                    QStringLiteral("MER"), QStringLiteral("JEU"), QStringLiteral("VEN"),
                                    QStringLiteral("SAM")};
    // value() gives an empty label for a day outside 0 to 6.
    return labels.value(jour);
}

QString editerLabel()
{
    return QStringLiteral("éditer");
}

QString blocLabel(const QString &descFr, const QString &debut, const QString &fin)
{
    return descFr + QLatin1Char(' ') + debut + QLatin1Char('-') + fin;
}

ModeleHoraireWeek ModeleHoraireWeek::withHours(const QString &hreOuverture, const QString &hreFermeture)
{
    ModeleHoraireWeek week;
    for (int jour = 0; jour < kJoursSemaine; ++jour) {
        week.hreOuvertureJour << hreOuverture;
        week.hreFermetureJour << hreFermeture;
        week.congeJour << false;
        // Every list gets seven entries, which the other methods index by day without checking.
        week.listHoraireItem << QList<ModeleHoraireItemInfo>();
        week.listTagHoraireItem << QStringList();
    }
    return week;
}

void ModeleHoraireWeek::addBlock(int jour)
{
    ModeleHoraireItemInfo bloc;
    // A placeholder with ids "0" and no kind or hours; its "éditer" tag keeps it out of the save
    // until its dialog confirms it.
    bloc.idModeleHoraireItem = QStringLiteral("0");
    bloc.idModeleHoraire = QStringLiteral("0");
    bloc.typeCase = QString();
    bloc.hreDebut = QString();
    bloc.hreFin = QString();
    bloc.descFr = QString();
    listHoraireItem[jour].append(bloc);
    listTagHoraireItem[jour].append(editerLabel());
}

void ModeleHoraireWeek::removeBlock(int jour, int index)
{
    // An index out of range is ignored; the day itself is not checked.
    if (index < 0 || index >= listHoraireItem.at(jour).size())
        return;
    listHoraireItem[jour].removeAt(index);
    listTagHoraireItem[jour].removeAt(index);
}

void decodeModeleHoraireItems(ModeleHoraireWeek &week, const QList<ModeleHoraireItemInfo> &rows)
{
    // The first pass sets every day's hours before any block is read, so the "-5" test below
    // compares against the stored hours whatever order the rows come in.
    for (const ModeleHoraireItemInfo &row : rows) {
        const std::optional<int> jour = jourOf(row);
        if (!jour)
            continue;
        const QString type = orEmpty(row.typeCase);
        if (type == kAvantOuverture)
            week.hreOuvertureJour[*jour] = floatToTimeFormat(orEmpty(row.hreFin));
        else if (type == kApresFermeture)
            week.hreFermetureJour[*jour] = floatToTimeFormat(orEmpty(row.hreDebut));
    }
    for (const ModeleHoraireItemInfo &row : rows) {
        const std::optional<int> jour = jourOf(row);
        if (!jour)
            continue;
        const QString type = orEmpty(row.typeCase);
        if (type == kAvantOuverture || type == kApresFermeture)
            continue;
        const QString debut = floatToTimeFormat(orEmpty(row.hreDebut));
        const QString fin = floatToTimeFormat(orEmpty(row.hreFin));
        // A "-5" row marks the day off only when its span equals the day's opening to closing
        // exactly; any other "-5" row stays a block.
        if (type == kConge && debut == week.hreOuvertureJour.at(*jour) && fin == week.hreFermetureJour.at(*jour)) {
            week.congeJour[*jour] = true;
            continue;
        }
        ModeleHoraireItemInfo bloc;
        bloc.idModeleHoraireItem = QStringLiteral("0");
        bloc.idModeleHoraire = QStringLiteral("0");
        bloc.typeCase = row.typeCase;
        bloc.descFr = row.descFr;
        bloc.hreDebut = debut;
        bloc.hreFin = fin;
        // Block and tag are appended together so their indexes stay aligned.
        week.listHoraireItem[*jour].append(bloc);
        week.listTagHoraireItem[*jour].append(blocLabel(orEmpty(row.descFr), debut, fin));
    }
}

QTime timeOfField(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    return time.isValid() ? time : QTime(12, 0);
}

QString stepTime(const QString &text, int minutes)
{
    // Seconds of the day, so that the step wraps at midnight both ways.
    const int day = 24 * 60 * 60;
    // The remainder is made positive before the second modulo. 00:05 minus 10 minutes gives -300,
    // then 86100, read as 23:55; 23:50 plus 15 minutes gives 86700, then 300, read as 00:05.
    const int seconds = ((timeOfField(text).msecsSinceStartOfDay() / 1000 + minutes * 60) % day + day) % day;
    return QTime::fromMSecsSinceStartOfDay(seconds * 1000).toString(QStringLiteral("HH:mm"));
}

std::optional<ModeleHoraireItemInfo> confirmedBloc(const QList<TypeCaseInfo> &kinds, const QString &descBloc,
                                                   const QString &hreDebut, const QString &hreFin)
{
    for (const TypeCaseInfo &kind : kinds) {
        // A kind matches by name and must carry a non-empty id; the first such kind wins.
        if (kind.typeCase && *kind.typeCase == descBloc && !orEmpty(kind.idTypeCase).isEmpty()) {
            ModeleHoraireItemInfo bloc;
            bloc.idModeleHoraireItem = QStringLiteral("0");
            bloc.idModeleHoraire = QStringLiteral("0");
            // typeCase takes the kind's id, not its name, which stays in descFr for the label.
            bloc.typeCase = orEmpty(kind.idTypeCase);
            bloc.descFr = descBloc;
            bloc.hreDebut = hreDebut;
            bloc.hreFin = hreFin;
            return bloc;
        }
    }
    return std::nullopt;
}

QString blocFinError(const QString &hreDebut, const QString &hreFin)
{
    const auto minutes = [](const QString &text) -> std::optional<int> {
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
        return time.isValid() ? std::optional<int>(time.hour() * 60 + time.minute()) : std::nullopt;
    };
    const std::optional<int> debut = minutes(hreDebut);
    const std::optional<int> fin = minutes(hreFin);
    // Times compare as minutes since midnight, and an end equal to the start is refused too: 10:00
    // to 10:00 gives 600 <= 600.
    if (debut && fin && *fin <= *debut)
        return QStringLiteral("doit suivre l'heure de début");
    return QString();
}

QString chooseKindMessage()
{
    return QStringLiteral("Choisissez un type dans la liste");
}
