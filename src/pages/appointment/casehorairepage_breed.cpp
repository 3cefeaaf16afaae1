// The breed field of the appointment editor and the services offered for
// the breed and the groomer.
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/casehorairerequests.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"
#include "widgets/theme.h"

#include <QLineEdit>

using namespace CaseHoraireRequests;

void CaseHorairePage::connectBreedAndServices()
{
    nomRaceController->whenLineEditMade([this](QLineEdit *line) {
        m_raceBox = new TypeAheadPopup(line, [this](const QString &text) {
            QList<Suggestion> tiles;
            for (const RaceInfo &race : getFilteredListRaceInfo(listRace, text))
                tiles.append({orEmpty(race.nomRaceFr), QString()});
            return tiles;
        });
        m_raceBox->setMinimumChars(0);
        m_raceBox->setHideWhenEmpty(false);
        m_raceBox->setNoResultText(QStringLiteral("Aucun résultat"));
        m_raceBox->setColors(QColor(0xBB, 0xDE, 0xFB), Qt::black);
        m_raceBox->setTitlePixelSize(14);
        connect(m_raceBox, &TypeAheadPopup::chosen, this, [this](int row) {
            const QList<RaceInfo> found = getFilteredListRaceInfo(listRace, nomRaceController->text());
            onSelectRace(row < found.size() ? std::optional<RaceInfo>(found.at(row)) : std::nullopt);
        });
        connect(line, &QLineEdit::returnPressed, this, [this] { onSubmitRace(nomRaceController->text()); });
    });
    // A partial name passes and is completed to the first breed holding it.
    nomRaceController->setCheck([this](const QString &text) {
        const QList<RaceInfo> found = getFilteredListRaceInfo(listRace, text);
        if (found.isEmpty())
            return QStringLiteral("Race inexistante");
        nomRaceController->setText(orEmpty(found.first().nomRaceFr));
        return QString();
    });
    // The code must be one the breed and groomer offer: the save posts its
    // id. Until the offered services are in, nobody can tell.
    codeSoinsController->setCheck([this](const QString &text) {
        return soinsCheckMessage(text, isLoading || soinsRequests > 0, listCodeSoins);
    });
}

namespace {

void alertRaceInexistante(QWidget *context, FormFieldWidget *field)
{
    showSimpleAlert(context, QString(), QStringLiteral("Race inexistante"), QStringLiteral("fermer"));
    field->editor()->setFocus(Qt::OtherFocusReason);
}

} // namespace

void CaseHorairePage::onSelectRace(const std::optional<RaceInfo> &race)
{
    if (nomRaceController->text().isEmpty())
        clearSoinsFields();
    if (nomAnimalController->text().isEmpty()) {
        clearSoinsFields();
        redraw();
        return;
    }
    if (race) {
        isModified = true;
        nomRaceController->setText(orEmpty(race->nomRaceFr));
        getData_fillListSoinsByRace(license, getIdRaceInList(listRace, nomRaceController->text()), idToiletteur);
        calculDuree();
        calculPrix();
    } else {
        const QList<RaceInfo> found = getFilteredListRaceInfo(listRace, nomRaceController->text());
        if (found.isEmpty() && !nomRaceController->text().isEmpty()) {
            alertRaceInexistante(this, nomRaceController);
        } else if (!found.isEmpty()) {
            isModified = true;
            nomRaceController->setText(orEmpty(found.first().nomRaceFr));
        }
    }
    redraw();
}

void CaseHorairePage::onSubmitRace(const QString &text)
{
    const QList<RaceInfo> found = getFilteredListRaceInfo(listRace, text);
    if (found.isEmpty()) {
        if (!text.isEmpty())
            alertRaceInexistante(this, nomRaceController);
        return;
    }
    nomRaceController->setText(orEmpty(found.first().nomRaceFr));
    isModified = true;
    getData_fillListSoinsByRace(license, getIdRaceInList(listRace, nomRaceController->text()), idToiletteur);
    redraw();
}

void CaseHorairePage::getData_fillListSoinsByRace(const QString &license, const QString &idRace,
                                                  const QString &idToiletteur)
{
    ++soinsRequests;
    post(getSoinsByRaceToiletteur, soinsByRaceFields(license, idRace, idToiletteur), [this](const WebReply &reply) {
        --soinsRequests;
        // No reply or no list: nothing is offered.
        listSoins = recordsOf<SoinsInfo>(reply).value_or(QList<SoinsInfo>());
        listCodeSoins.clear();
        listDescSoins.clear();
        for (const SoinsInfo &soins : std::as_const(listSoins)) {
            listCodeSoins.append(orEmpty(soins.codeDisplay));
            listDescSoins.append(orEmpty(soins.descSoins));
        }
        codeSoinsController->setText(codeSoinsOnceOffered(codeSoinsController->text(), listCodeSoins,
                                                          caseHoraire ? orEmpty(caseHoraire->codeDisplay)
                                                                      : QString()));
        // A service chosen for the user by the opening is no change of
        // theirs: leaving right after asks nothing.
        const bool modified = isModified;
        // The booking bar's service may be another animal's or groomer's: one
        // that this breed and groomer do not offer would be booked without a price.
        if (idAttente != QLatin1String("0") && idCaseHoraire == QLatin1String("0") && attenteInfo)
            onSelectSoins(orEmpty(attenteInfo->codeDisplay));
        else if (!codeSoinsDemande.isEmpty() && listCodeSoins.contains(codeSoinsDemande))
            onSelectSoins(codeSoinsDemande);
        isModified = modified;
        redraw();
    });
}

void CaseHorairePage::clearSoinsFields()
{
    listCodeSoins.clear();
    listSoins.clear();
    dureeController->setText(QStringLiteral("0"));
    prixFinalController->setText(QStringLiteral("0.00"));
    prixAvTxController->setText(QStringLiteral("0.00"));
    codeSoinsController->setText(QString());
}
