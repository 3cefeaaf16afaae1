// The opening of the appointment editor: its arguments, the loads each kind
// of opening starts, the form filled from the appointment, and the small
// choosers of the app bar, the animal part, the history tab and the border.
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/casehorairerequests.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/savereply.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <utility>

using namespace CaseHoraireRequests;

void CaseHorairePage::initState()
{
    isLoading = true;
    clearClientFields();

    idCaseHoraire = arguments.idCaseHoraire;
    license = arguments.license;
    idToiletteur = arguments.idToiletteur;
    paramApp = arguments.paramApp;
    setListClient(arguments.listClient);
    const GroomerLists groomers = withoutTous(arguments.listNomToiletteur, arguments.listIdToiletteur);
    listNomToiletteur = groomers.noms;
    listIdToiletteur = groomers.ids;
    // A groomer the lists lack leaves the title empty and keeps its id.
    nomToiletteur = nomToiletteurOf(groomers, idToiletteur);
    listItemBordure = borderMenuItems(paramApp);
    redraw();

    idAttente = arguments.idAttente;
    idClientDemande = arguments.idClient;
    nomAnimalDemande = arguments.nomAnimal;
    // The booking bar's service serves new appointments: an existing one
    // keeps its own service, price and length.
    codeSoinsDemande = idCaseHoraire == QLatin1String("0") ? arguments.codeSoins : QString();
    tauxTPS = paramApp ? orEmpty(paramApp->tauxTPS) : QString();
    tauxTVQ = paramApp ? orEmpty(paramApp->tauxTVQ) : QString();
    titreClientController->setText(QStringLiteral(" INFO CLIENT"));
    titreAnimalController->setText(QStringLiteral(" INFO ANIMAL"));

    const CaseHoraireOpening opening =
        caseHoraireOpening(idCaseHoraire, idAttente, idClientDemande, nomAnimalDemande, codeSoinsDemande);
    switch (opening) {
    case CaseHoraireOpening::WaitingListBooking:
    case CaseHoraireOpening::ClientInHand:
        // The client list travels beside the entry or the client, and is
        // read once that one is in: it fills the client they name.
        m_clientListWaits = true;
        if (opening == CaseHoraireOpening::WaitingListBooking)
            getAttenteInfo();
        else
            getClientInfo();
        fetchDataClientInfo();
        break;
    case CaseHoraireOpening::PlainNew:
        fetchDataClientInfo();
        break;
    case CaseHoraireOpening::Existing:
        if (idAttente != QLatin1String("0"))
            getAttenteInfo();
        break;
    }
    // The client list loads behind the form: the overlay waits only for the
    // appointment, or for the entry or client that the list is read to fill.
    isLoading = m_clientListWaits;

    if (idCaseHoraire == QLatin1String("0")) {
        telCellController->setText(QString());
        nomClientController->setText(QString());
        prenomClientController->setText(QString());
        dateHeureController->setText(slotDateText(arguments.dateHeure));
    } else {
        fillInfoCaseHoraire();
        // Named by the page's own id: it travels with the appointment.
        getData_fillListSoinsExtraInfo();
    }
    getData_fillListRace();
}

void CaseHorairePage::fillInfoCaseHoraire()
{
    isCaseHoraireLoaded = false;
    isLoading = true;
    redraw();
    post(getCaseHoraireById, caseHoraireFields(license, idCaseHoraire), [this](const WebReply &reply) {
        const auto rows = recordsOfOkReply<CaseHoraire>(reply);
        if (!rows) {
            // No reply, or no list: what the form holds stays, and so does the
            // question on leaving when something was typed. The save waits
            // for a load that is read: it would post this form over the
            // stored appointment.
            isLoading = false;
            redraw();
            showRetryAlert(this, recordLoadFailureText(reply), [page = QPointer<CaseHorairePage>(this)] {
                if (page && !page->isClosed()) {
                    page->fillInfoCaseHoraire();
                    // The extras asked beside the failed load likely failed too.
                    page->getData_fillListSoinsExtraInfo();
                }
            });
            return;
        }
        isCaseHoraireLoaded = true;
        if (rows->isEmpty()) {
            // The service no longer knows it: a new appointment at the slot,
            // whose client search needs the clients.
            idCaseHoraire = QStringLiteral("0");
            caseHoraire.reset();
            m_extrasReply.reset();
            dateHeureController->setText(slotDateText(arguments.dateHeure));
            fetchDataClientInfo();
        } else {
            caseHoraire = rows->first();
            closeKeyboard(this);
            applyFill(fillFromCaseHoraire(*caseHoraire, idAttente, arguments.dateHeure));
            getData_fillListAnimal(license, idClient, nomAnimalController->text());
            applySoinsExtras();
            // The fields' texts are laid out while those replies travel,
            // not when the form is shown.
            QTimer::singleShot(0, this, [this] {
                for (FormFieldWidget *field : std::as_const(m_formFields))
                    field->prepareText();
            });
        }
        isLoading = false;
        isModified = false;
        redraw();
    });
}

void CaseHorairePage::applyFill(const CaseHoraireFill &fill)
{
    nomToiletteur = fill.nomToiletteur;
    telCellController->setText(fill.telCell);
    telMaisonController->setText(fill.telMaison);
    adresseDepController->setText(fill.adresseDep);
    nomClientController->setText(fill.nomClient);
    prenomClientController->setText(fill.prenomClient);
    noteClientController->setText(fill.noteClient);
    setNoteText(0, fill.noteClient2);
    setNoteText(1, fill.noteClient3);
    setNoteText(2, fill.noteClient4);
    idClient = fill.idClient;
    dureeController->setText(fill.duree);
    dateHeureController->setText(fill.dateHeure);
    courrielController->setText(fill.courriel);
    prixFinalController->setText(fill.prixFinal);
    prixAvTxController->setText(fill.prixAvTx);
    codeSoinsController->setText(fill.codeSoins);
    noteRDVController->setText(fill.noteRDV);
    nomAnimalController->setText(fill.nomAnimal);
    tarifExtraController->setText(fill.tarifExtra);
    tarifExtraUnreadable = fill.tarifExtra.isEmpty();
    tempsExtraController->setText(fill.tempsExtra);
    borderColor = fill.borderColor;
}

void CaseHorairePage::getData_fillListRace()
{
    post(getRace, raceFields(license), [this](const WebReply &reply) {
        if (const auto races = breedsOf(reply)) {
            listRace = *races;
            redraw();
        }
    });
}

void CaseHorairePage::fetchDataClientInfo()
{
    isLoading = true;
    redraw();
    post(searchClient, clientListFields(license), [this](const WebReply &reply) {
        m_clientListReply = reply;
        if (!m_clientListWaits)
            applyClientList();
    });
}

void CaseHorairePage::clientListMayFollow()
{
    m_clientListWaits = false;
    applyClientList();
}

void CaseHorairePage::applyClientList()
{
    if (!m_clientListReply)
        return;
    const WebReply reply = *std::exchange(m_clientListReply, std::nullopt);
    const auto clients = recordsOfOkReply<ClientInfo>(reply);
    if (!clients) {
        isLoading = false;
        redraw();
        return;
    }
    setListClient(*clients);
    // Filling a client ends with its animals, which clear the overlay.
    bool filling = false;
    if (idAttente != QLatin1String("0") && idCaseHoraire == QLatin1String("0") && attenteInfo) {
        std::optional<ClientInfo> client;
        for (const ClientInfo &row : std::as_const(listClient)) {
            if (row.idClient == attenteInfo->idClient) {
                client = row;
                break;
            }
        }
        if (!client && !listClient.isEmpty())
            client = listClient.first();
        fillClientFieldsByClientInfo(client);
        filling = true;
    }
    if (!idClientDemande.isEmpty()) {
        fillClientFieldsByClientInfo(clientInfo);
        filling = true;
    }
    if (!filling)
        isLoading = false;
    redraw();
}

void CaseHorairePage::getClientInfo()
{
    post(getClientById, clientFields(license, idClientDemande), [this](const WebReply &reply) {
        if (const auto clients = recordsOf<ClientInfo>(reply)) {
            if (clients->isEmpty())
                idClientDemande.clear();
            else
                clientInfo = clients->first();
        }
        // Without the client the page still needs the client list.
        clientListMayFollow();
    });
}

void CaseHorairePage::getAttenteInfo()
{
    post(getAttenteById, attenteFields(license, idAttente), [this](const WebReply &reply) {
        if (const auto entries = recordsOf<AttenteInfo>(reply)) {
            if (entries->isEmpty())
                idAttente = QStringLiteral("0");
            else
                attenteInfo = entries->first();
        }
        if (arguments.idCaseHoraire == QLatin1String("0"))
            clientListMayFollow();
        else
            redraw();
    });
}

void CaseHorairePage::getData_fillListSoinsExtraInfo()
{
    post(getSoinsExtra, soinsExtraFields(license, idCaseHoraire), [this](const WebReply &reply) {
        m_extrasReply = reply;
        // Before the appointment, they wait for it: a service that no longer
        // knows it has no extras to show.
        if (caseHoraire)
            applySoinsExtras();
    });
}

void CaseHorairePage::applySoinsExtras()
{
    if (!m_extrasReply)
        return;
    const WebReply reply = *std::exchange(m_extrasReply, std::nullopt);
    m_extrasAnswered = true;
    if (const auto extras = recordsOf<SoinsExtraInfo>(reply)) {
        soinsExtras.load(*extras);
        redraw();
    } else if (!isLoading) {
        revealForm();
    }
}

void CaseHorairePage::onSelectToiletteuse(const QString &nom)
{
    nomToiletteur = nom;
    const qsizetype at = listNomToiletteur.indexOf(nom);
    if (at >= 0 && at < listIdToiletteur.size())
        idToiletteur = listIdToiletteur.at(at);
    redraw();
}

void CaseHorairePage::onSelectToiletteur(const QString &nom)
{
    toiletteurPrefController->setText(nom);
    isModified = true;
    redraw();
}

void CaseHorairePage::onSelectAnimalFilter(const QString &nom)
{
    closeKeyboard(this);
    nomAnimalFiltre = nom;
    isListCaseHoraireLoaded = false;
    const qsizetype at = listNomAnimalFiltre.indexOf(nom);
    if (at >= 0 && at < listAnimal.size())
        idAnimalFiltre = orEmpty(listAnimal.at(at).idAnimal);
    redraw();
}

void CaseHorairePage::onSelectBorder(int index)
{
    isModified = true;
    if (index >= 0 && index < listCouleurBordure.size())
        borderColor = listCouleurBordure.at(index);
    redraw();
}
