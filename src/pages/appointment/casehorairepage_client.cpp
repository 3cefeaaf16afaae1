// The client and animal part of the appointment editor: the client search
// and the phone look-ups, filling it from a client found or starting a new
// client, the client's animals and the animal chosen, the address
// suggestions and the animal's extra price and minutes.
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/casehorairerequests.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/clientpartwidget.h"
#include "pages/common/numberfieldrules.h"
#include "pages/common/picturetilebutton.h"
#include "util/numbers.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace CaseHoraireRequests;

// The phone popups are made only when each phone field builds its line edit, so m_telMaisonBox and
// m_telCellBox are set later than the client search box; the breed and service wiring is done here
// too, through connectBreedAndServices.
void CaseHorairePage::connectClientAnimalParts()
{
    // Name mode: suggestions come from clientIndex with phoneMode false, recomputed from the typed
    // text on each query.
    m_clientBox = clientSearchPopup(rechercheClientController,
                                    [this](const QString &text) { return clientSuggestions(text, false); });
    connect(m_clientBox, &TypeAheadPopup::chosen, this, [this](int row) {
        // The popup reports only a row, so the list is rebuilt from the current search text; this
        // relies on the same text giving the same order as the tiles shown, and a row past the end
        // is ignored.
        const QList<ClientInfo> found = clientSuggestions(rechercheClientController->text(), false);
        if (row < found.size())
            fillClientFieldsByClientInfo(found.at(row));
    });
    connect(rechercheClientController, &QLineEdit::returnPressed, this,
            [this] { onSubmitClientSearch(rechercheClientController->text(), false); });

    // Both phone fields share one set-up; the captured phone tells the handlers which field's text
    // to search and which member gets the popup.
    for (FormFieldWidget *phone : {telMaisonController, telCellController}) {
        phone->whenLineEditMade([this, phone](QLineEdit *line) {
            TypeAheadPopup *box =
                clientPhonePopup(line, [this](const QString &text) { return clientSuggestions(text, true); });
            connect(box, &TypeAheadPopup::chosen, this, [this, phone](int row) {
                const QList<ClientInfo> found = clientSuggestions(phone->text(), true);
                if (row < found.size())
                    fillClientFieldsByClientInfo(found.at(row));
            });
            connect(line, &QLineEdit::returnPressed, this, [this, phone] {
                // Enter searches by phone only while idCaseHoraire is "0"; otherwise the key does
                // nothing here, though the popup still offers matches.
                if (idCaseHoraire == QLatin1String("0"))
                    onSubmitClientSearch(phone->text(), true);
            });
            (phone == telMaisonController ? m_telMaisonBox : m_telCellBox) = box;
        });
    }
    // Each phone is checked together with the other's current text, so the message for one can
    // depend on what the other holds.
    telMaisonController->setCheck([this](const QString &text) { return phoneError(text, telCellController->text()); });
    telCellController->setCheck([this](const QString &text) { return phoneError(text, telMaisonController->text()); });

    connect(adresseDepController, &AddressFieldWidget::changed, this, [this] { isModified = true; });

    // The menu offers listNomAnimal as it stands when clicked, so it follows each reload by
    // getData_fillListAnimal.
    m_animalMenu->setEnabled(true);
    connect(m_animalMenu, &QToolButton::clicked, this, [this] {
        ChoiceMenu::open(m_animalMenu, listNomAnimal, [this](const QString &nom) { onSelectAnimal(nom); });
    });
    // Price and minutes are recomputed only when focus leaves with a new valid value; see
    // leftWithNewValue.
    connect(tarifExtraController, &FormFieldWidget::focusChanged, this, &CaseHorairePage::onTarifExtraFocusChanged);
    connect(tempsExtraController, &FormFieldWidget::focusChanged, this, &CaseHorairePage::onTempsExtraFocusChanged);

    connectBreedAndServices();
    connect(m_tile1, &PictureTileButton::clicked, this, [this] { onTapImage(1); });
    connect(m_tile2, &PictureTileButton::clicked, this, [this] { onTapImage(2); });
    connect(m_remove1, &QToolButton::clicked, this, [this] { askRemoveImage(1); });
    connect(m_remove2, &QToolButton::clicked, this, [this] { askRemoveImage(2); });
}

// clientIndex answers with positions into listClient, so both must be replaced together; an index
// built from another list would pick the wrong clients in clientSuggestions and
// onSubmitClientSearch.
void CaseHorairePage::setListClient(const QList<ClientInfo> &clients)
{
    listClient = clients;
    clientIndex = ClientSearchIndex(listClient);
}

QList<ClientInfo> CaseHorairePage::clientSuggestions(const QString &text, bool phoneMode) const
{
    QList<ClientInfo> found;
    // The third argument is true only while idCaseHoraire is "0".
    for (qsizetype at : clientIndex.matches(text, phoneMode, idCaseHoraire == QLatin1String("0")))
        found.append(listClient.at(at));
    return found;
}

void CaseHorairePage::onSubmitClientSearch(const QString &text, bool phoneMode)
{
    // The page counts as changed even when the text matches no client, in which case no field is
    // filled.
    isModified = true;
    const QList<qsizetype> found = clientIndex.matches(text, phoneMode, idCaseHoraire == QLatin1String("0"));
    if (!found.isEmpty())
        fillClientFieldsByClientInfo(listClient.at(found.first()));
}

// With no client, the typed fields stay and only the title, colour and new-client flag change;
// idClient keeps its value, so if it is still "0" or empty, the animal list comes back empty
// without a request.
void CaseHorairePage::fillClientFieldsByClientInfo(const std::optional<ClientInfo> &client)
{
    if (!client) {
        isNouveauClient = true;
        couleurClient = Theme::primary();
        titreClientController->setText(QStringLiteral(" NOUVEAU CLIENT"));
    } else {
        isNouveauClient = false;
        couleurClient = Theme::accent();
        titreClientController->setText(QStringLiteral(" CLIENT TROUVÉ"));
        rechercheClientController->setText(QString());
        idClient = orEmpty(client->idClient);
        telMaisonController->setText(orEmpty(client->telMaison));
        telCellController->setText(orEmpty(client->telCell));
        prenomClientController->setText(orEmpty(client->prenomClient));
        nomClientController->setText(orEmpty(client->nomClient));
        adresseDepController->setText(orEmpty(client->adresseDep));
        courrielController->setText(orEmpty(client->courriel));
        noteClientController->setText(orEmpty(client->note));
        // Notes 2 to 4 go into note slots 0 to 2.
        setNoteText(0, orEmpty(client->note2));
        setNoteText(1, orEmpty(client->note3));
        setNoteText(2, orEmpty(client->note4));
    }
    // The animal to pick after loading: the waiting entry's animal when idAttente is not "0",
    // idCaseHoraire is "0" and attenteInfo is set; otherwise nomAnimalDemande if given; otherwise
    // the name already in the field.
    QString nomAnimal = nomAnimalController->text();
    if (idAttente != QLatin1String("0") && idCaseHoraire == QLatin1String("0") && attenteInfo)
        nomAnimal = orEmpty(attenteInfo->nomAnimal);
    else if (!nomAnimalDemande.isEmpty())
        nomAnimal = nomAnimalDemande;
    getData_fillListAnimal(license, idClient, nomAnimal);
    redraw();
}

// Returns the client part to the new-client state with idClient "0" and empties the animal part as
// well.
void CaseHorairePage::clearClientFields()
{
    rechercheClientController->setText(QString());
    const std::initializer_list<FormFieldWidget *> clientFields{
        telMaisonController,  telCellController,     prenomClientController, nomClientController,
        adresseDepController, courrielController,    noteClientController};
    for (FormFieldWidget *field : clientFields)
        field->setText(QString());
    for (int note = 0; note < 3; ++note)
        setNoteText(note, QString());
    isNouveauClient = true;
    idClient = QStringLiteral("0");
    couleurClient = Theme::primary();
    titreClientController->setText(QStringLiteral(" NOUVEAU CLIENT"));
    clearAnimalFields();
}

// The breed is cleared, but the offered services are not; clearSoinsFields does that.
void CaseHorairePage::clearAnimalFields()
{
    listAnimal.clear();
    listNomAnimal.clear();
    nomAnimalController->setText(QString());
    noteAnimalController->setText(QString());
    tarifExtraController->setText(QStringLiteral("0.00"));
    tempsExtraController->setText(QStringLiteral("0"));
    nomRaceController->setText(QString());
}

void CaseHorairePage::getData_fillListAnimal(const QString &license, const QString &idClient,
                                             const QString &nomAnimal)
{
    // isLoading also holds the service code check pending in connectBreedAndServices, and the
    // redraw shows the loading state before the request goes.
    isLoading = true;
    redraw();
    const auto done = [this, nomAnimal](const QList<AnimalInfo> &animals) {
        listAnimal = animals;
        listNomAnimal.clear();
        for (const AnimalInfo &animal : std::as_const(listAnimal))
            listNomAnimal.append(orEmpty(animal.nomAnimal));
        // Same length as listNomAnimal, with the last entry replaced by "Tous", matching the last
        // position that onSelectAnimal treats as a new animal; names A, B, C give filters A, B,
        // Tous.
        listNomAnimalFiltre = listNomAnimal;
        if (!listNomAnimalFiltre.isEmpty())
            listNomAnimalFiltre.last() = QStringLiteral("Tous");
        // onSelectAnimal sets isModified and starts a services request; the reset below comes
        // after it, and the services reply restores the value it finds then.
        if (!listNomAnimal.isEmpty())
            onSelectAnimal(listNomAnimal.at(animalIndexToSelect(listNomAnimal, nomAnimal)));
        // The part counts as unchanged once the client's animals are in place.
        isModified = false;
        isLoading = false;
        m_animalsAnswered = true;
        redraw();
    };
    // With no client to ask about, the same completion runs at once with an empty list, so loading
    // ends and no animal is selected.
    if (idClient.isEmpty() || idClient == QLatin1String("0")) {
        done({});
        return;
    }
    post(getAnimalFromClient, animalFields(license, idClient), [done](const WebReply &reply) {
        // No reply or no list: no animals, and the overlay goes.
        done(recordsOf<AnimalInfo>(reply).value_or(QList<AnimalInfo>()));
    });
}

void CaseHorairePage::onSelectAnimal(const QString &nomAnimal)
{
    isModified = true;
    ++animalChoice;
    const qsizetype position = listNomAnimal.indexOf(nomAnimal);
    // The last name stands for a new animal: with names A, B, C, choosing C (position 2, size 3)
    // clears the animal fields and sets the filter to "Tous", while B puts B in the field.
    const bool nouvelAnimal = position >= 0 && position == listNomAnimal.size() - 1;
    const QString filtre = nouvelAnimal ? QStringLiteral("Tous") : nomAnimal;
    if (nouvelAnimal) {
        nomAnimalController->setText(QString());
        isAnimalExistant = false;
        tarifExtraController->setText(QStringLiteral("0.00"));
        tempsExtraController->setText(QStringLiteral("0"));
        noteAnimalController->setText(QString());
        nomRaceController->setText(QString());
        toiletteurPrefController->setText(QString());
        setImageSlot(1, QString(), cameraAddImage());
        setImageSlot(2, QString(), cameraAddImage());
    } else {
        nomAnimalController->setText(nomAnimal);
        isAnimalExistant = true;
    }
    nomAnimalFiltre = filtre;
    isListCaseHoraireLoaded = false;
    // The filter's position in listNomAnimalFiltre picks idAnimalFiltre from listAnimal, both
    // lists being the same length; a filter not in the list leaves idAnimalFiltre as it was.
    const qsizetype filtreAt = listNomAnimalFiltre.indexOf(filtre);
    if (filtreAt >= 0 && filtreAt < listAnimal.size())
        idAnimalFiltre = orEmpty(listAnimal.at(filtreAt).idAnimal);
    // A new animal keeps the two camera placeholders set above instead of loading a picture.
    if (!nouvelAnimal)
        loadAnimalImage();

    // Runs for any name found in the list; a name not in it (position -1) leaves the animal fields
    // and the offered services as they are.
    if (position >= 0) {
        const AnimalInfo &row = listAnimal.at(position);
        noteAnimalController->setText(orEmpty(row.note));
        nomRaceController->setText(orEmpty(row.nomRace));
        toiletteurPrefController->setText(orEmpty(row.toiletteurPref));
        tarifExtraController->setText(serviceMoneyText(row.tarifExtra));
        // An extra price that serviceMoneyText renders as empty is flagged here.
        tarifExtraUnreadable = tarifExtraController->text().isEmpty();
        tempsExtraController->setText(QString::number(tempsExtraMinutes(row.soinsTempsExtra)));
        // Services are asked for the breed now in the field and the current groomer; duration and
        // price are computed at once, before the reply comes.
        getData_fillListSoinsByRace(license, getIdRaceInList(listRace, nomRaceController->text()), idToiletteur);
        calculDuree();
        calculPrix();
    }
    redraw();
    // Focus goes to the name field after the redraw, so a new animal can be typed straight away.
    if (nouvelAnimal)
        nomAnimalController->editor()->setFocus(Qt::OtherFocusReason);
}

void CaseHorairePage::swapPhones()
{
    telMaisonController->swapTextWith(*telCellController);
    isModified = true;
    redraw();
}

void CaseHorairePage::onTarifExtraFocusChanged(bool hasFocus)
{
    if (leftWithNewValue(tarifExtraController, hasFocus, [](const QString &t) { return getMoneyFormat(t); }, &moneyFieldMessage))
        calculPrix();
}

void CaseHorairePage::onTempsExtraFocusChanged(bool hasFocus)
{
    if (leftWithNewValue(tempsExtraController, hasFocus, [](const QString &t) { return getIntFormat(t); }, &minutesFieldMessage))
        calculDuree();
}

// On gaining focus, the text is stored per field in m_textOnFocus; on leaving, it is checked,
// rewritten in normalized form and compared with the stored text normalized the same way.
bool CaseHorairePage::leftWithNewValue(FormFieldWidget *field, bool hasFocus,
                                       QString (*normalize)(const QString &), QString (*message)(const QString &))
{
    if (hasFocus) {
        m_textOnFocus.insert(field, field->text());
        return false;
    }
    // A text that is no number stays as typed, its message under it.
    field->setErrorText(message(field->text()));
    // An invalid text returns false, so nothing is recomputed from it.
    if (!field->errorText().isEmpty())
        return false;
    const QString value = normalize(field->text());
    field->setText(value);
    const auto entered = m_textOnFocus.constFind(field);
    // True when nothing was stored for the field or the normalized texts differ; entering with "5"
    // and leaving with "05" gives false when normalize turns both into the same text.
    return entered == m_textOnFocus.cend() || normalize(*entered) != value;
}

TypeAheadPopup *CaseHorairePage::adresseSuggestionBox() const
{
    return adresseDepController->suggestionBox();
}

TypeAheadPopup *CaseHorairePage::telMaisonSuggestionBox() const
{
    // lineEdit() is called only for its effect; m_telMaisonBox is assigned only in the
    // whenLineEditMade callback set in connectClientAnimalParts.
    telMaisonController->lineEdit();
    return m_telMaisonBox;
}

TypeAheadPopup *CaseHorairePage::telCellSuggestionBox() const
{
    // As for the home phone: m_telCellBox is assigned only in that same callback.
    telCellController->lineEdit();
    return m_telCellBox;
}

TypeAheadPopup *CaseHorairePage::raceSuggestionBox() const
{
    // m_raceBox is assigned only in the whenLineEditMade callback of connectBreedAndServices.
    nomRaceController->lineEdit();
    return m_raceBox;
}
