/*
 * Builds the form that the appointment save posts, reads the service's answer and words the
 * waiting-list question. caseHoraireSave reads the date field through readDateHeure to get the
 * day, the start and the end as decimal hours. It looks up each id by its position in the parallel
 * name and record lists, then lays out the fields in a fixed order. readSaveReply turns the
 * answer's text into an outcome and an optional waiting-list id. waitingListQuestion puts a move
 * notice before the question for an appointment that already existed.
 */
#include "pages/appointment/casehorairesave.h"

#include "pages/appointment/casehorairerules.h"
#include "util/numbers.h"

namespace {

// Reads the date field as the save does: a time of day in decimal hours.
double hoursOf(const QDateTime &start)
{
    // Seconds are dropped: 09:20 gives 9 + 20/60 ≈ 9.3333.
    return start.time().hour() + start.time().minute() / 60.0;
}

} // namespace

CaseHoraireSave caseHoraireSave(const CaseHoraireSaveInput &in)
{
    CaseHoraireSave save;
    const QDateTime start = readDateHeure(in.dateHeure);
    const QString dateJour = dateHeureText(start).left(10);
    const QString hreDebut = doubleToTimeStrFormat(hoursOf(start));
    // The end counts from the four-decimal start, as the service always did.
    const double duree = getIntFormat(in.duree).toDouble();
    // The end uses the start read back from its text. For example, 09:30 (9.5) with a length of 45
    // gives (45 + 570) / 60 = 10.25. A length that does not read counts as 0, so the end equals
    // the start.
    const QString hreFin = doubleToTimeStrFormat((duree + hreDebut.toDouble() * 60) / 60);

    // Codes and service records pair up by position. A code not in the list, or a position past
    // listSoins, posts an empty idSoins.
    const qsizetype soinsAt = in.listCodeSoins.indexOf(in.codeSoins);
    const QString idSoins =
        soinsAt >= 0 && soinsAt < in.listSoins.size() ? orEmpty(in.listSoins.at(soinsAt).idSoins) : QString();

    QString idAnimal = QStringLiteral("0");
    // An animal not named in the list posts id "0" and keeps no stored record, meaning a new
    // animal. Otherwise the first record with that name is kept.
    if (in.listNomAnimal.contains(in.nomAnimal)) {
        idAnimal = getIdAnimalInList(in.listAnimal, in.nomAnimal);
        for (const AnimalInfo &animal : in.listAnimal) {
            if (animal.nomAnimal == in.nomAnimal) {
                save.animal = animal;
                break;
            }
        }
    }
    const QString idRace = getIdRaceInList(in.listRace, in.nomRace);

    // A groomer the lists lack keeps the id the page was opened with.
    const qsizetype groomerAt = in.listNomToiletteur.indexOf(in.nomToiletteur);
    save.idToiletteur = groomerAt >= 0 && groomerAt < in.listIdToiletteur.size()
                            ? in.listIdToiletteur.at(groomerAt)
                            : in.idToiletteur;

    // Minutes become hours: "30" gives 0.5. An unreadable value counts as 0.
    const QString soinsTempsExtra = doubleToText(strToDouble(in.tempsExtra).value_or(0) / 60);
    // White is the form's "no border", which the fill shows for an empty colour, so it is posted
    // back as empty.
    const QString borderColor =
        in.borderColor == QLatin1String("#ffffff") ? QString() : in.borderColor;

    // codeDifficulte and codeDeg are always posted empty and proprioPresent always "0". Only the
    // pictures' file names are posted, not their paths.
    save.fields = {
        {QStringLiteral("license"), in.license},
        {QStringLiteral("idCaseHoraire"), in.idCaseHoraire},
        {QStringLiteral("dateJour"), dateJour},
        {QStringLiteral("hreDebut"), hreDebut},
        {QStringLiteral("hreFin"), hreFin},
        {QStringLiteral("idAnimal"), idAnimal},
        {QStringLiteral("idRace"), idRace},
        {QStringLiteral("nomAnimal"), in.nomAnimal},
        {QStringLiteral("noteAnimal"), in.noteAnimal},
        {QStringLiteral("codeDifficulte"), QString()},
        {QStringLiteral("codeDeg"), QString()},
        {QStringLiteral("soinsTempsExtra"), soinsTempsExtra},
        {QStringLiteral("tarifExtra"), in.tarifExtra},
        {QStringLiteral("idClient"), in.idClient},
        {QStringLiteral("prenomClient"), in.prenomClient},
        {QStringLiteral("nomClient"), in.nomClient},
        {QStringLiteral("telMaison"), in.telMaison},
        {QStringLiteral("telCell"), in.telCell},
        {QStringLiteral("noteClient"), in.noteClient},
        {QStringLiteral("noteClient2"), in.noteClient2},
        {QStringLiteral("noteClient3"), in.noteClient3},
        {QStringLiteral("noteClient4"), in.noteClient4},
        {QStringLiteral("courriel"), in.courriel},
        {QStringLiteral("adresseDep"), in.adresseDep},
        {QStringLiteral("idToiletteur"), save.idToiletteur},
        {QStringLiteral("noteRDV"), in.noteRDV},
        {QStringLiteral("prixFinal"), in.prixFinal},
        {QStringLiteral("prixAvTx"), in.prixAvTx},
        {QStringLiteral("tauxTPS"), in.tauxTPS},
        {QStringLiteral("tauxTVQ"), in.tauxTVQ},
        {QStringLiteral("proprioPresent"), QStringLiteral("0")},
        {QStringLiteral("idSoins"), idSoins},
        {QStringLiteral("toiletteurPref"), in.toiletteurPref},
        {QStringLiteral("listSoinsExtra"), in.listSoinsExtra},
        {QStringLiteral("borderColor"), borderColor},
        {QStringLiteral("image1"), bareFileName(in.pathImage1)},
        {QStringLiteral("image2"), bareFileName(in.pathImage2)},
    };
    return save;
}

QStringList replacedPictureNames(const std::optional<AnimalInfo> &animal, const QString &pathImage1,
                                 const QString &pathImage2)
{
    // Without a stored animal, such as a new animal, no stored picture is replaced.
    if (!animal)
        return {};
    return ::replacedPictureNames(orEmpty(animal->image1), orEmpty(animal->image2), pathImage1, pathImage2);
}

SaveReply readSaveReply(const QString &reply)
{
    SaveReply read;
    // "succes" is tested first, so an answer holding both words counts as saved. The id is the
    // second '~' part, trimmed: "succes~42" gives "42", while a bare "succes" keeps "0". Any other
    // answer stays Refused.
    if (reply.contains(QLatin1String("succes"))) {
        read.outcome = SaveOutcome::Saved;
        const QString item = reply.section(QLatin1Char('~'), 1, 1).trimmed();
        if (!item.isEmpty())
            read.idAttente = item;
    } else if (reply.contains(QLatin1String("doublon"))) {
        read.outcome = SaveOutcome::Duplicate;
    }
    return read;
}

QString waitingListQuestion(const std::optional<CaseHoraire> &former, const QString &postedIdCaseHoraire,
                            const QString &dateHeure)
{
    const QString question = QStringLiteral("Ce client figure sur la liste d'attente.\n\nVoulez-vous le retirer de la liste?");
    // A new appointment gets only the question. Without the former record, the "from" line of the
    // move notice is left blank.
    if (postedIdCaseHoraire == QLatin1String("0"))
        return question;
    const QString dashes(24, QLatin1Char('-'));
    const QString from = former ? dateHeureText(caseHoraireStart(*former)) : QString();
    return QStringLiteral("\nDÉPLACEMENT DE RDV\n") + dashes + QStringLiteral("\n  Le RDV de\n    ") + from
           + QStringLiteral("\n  a été MODIFIÉ pour\n    ") + dateHeure + QLatin1Char('\n') + dashes
           + QStringLiteral("\n\n") + question;
}
