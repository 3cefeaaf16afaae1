/*
 * A waiting-list entry page built on RecordPage: client and animal fields, a groomer menu in the
 * app bar and a busy veil. pageOpened chooses the load from attenteKind. A new entry fetches the
 * client list. An entry made from an appointment fetches the appointment and the client list
 * together and applies the list only after the appointment. An existing entry fetches the entry.
 * The breed list is fetched in every case. A counter of running loads drives the veil. prepareSave
 * checks the form, resolves the groomer and builds the posted fields; saveReplyRules tells
 * RecordPage how to read the reply.
 */
#include "pages/waitinglist/attentepage.h"

#include "pages/appointment/casehorairerequests.h"
#include "pages/common/recordappbar.h"
#include "pages/waitinglist/attenterequests.h"
#include "util/langue.h"
#include "util/numbers.h"
#include "widgets/appbar.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/tabrowbar.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QString saveErrorToast()
{
    return QStringLiteral("save error");
}

} // namespace

AttentePage::AttentePage(const QString &idAttente, const QList<ClientInfo> &listClient,
                         const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                         const QString &idToiletteurSelected, const QString &license,
                         const PageFactory::Settings &paramApp, const QString &idCaseHoraire, QWidget *parent)
    : RecordPage(QString(), parent)
    , m_license(license)
    , m_paramApp(paramApp)
    , m_idAttente(idAttente)
    , m_idCaseHoraire(idCaseHoraire)
    , m_listNomToiletteur(listNomToiletteur)
    , m_listIdToiletteur(listIdToiletteur)
    , m_idToiletteurSelected(idToiletteurSelected)
    , m_listClient(listClient)
    , m_clientIndex(listClient)
    , m_clientColor(Theme::primary())
{
    setObjectName(QStringLiteral("attentePage"));
    m_nomToiletteur = nomToiletteurFor(m_listIdToiletteur, m_listNomToiletteur, m_idToiletteurSelected);
    // The address and email fields show only when settings exist and afficherAdresse is "1".
    m_afficherAdresse = m_paramApp && m_paramApp->afficherAdresse == QLatin1String("1");
    buildForm();
    // Only an existing entry announces a record load to RecordPage.
    if (attenteKind(m_idAttente, m_idCaseHoraire) == AttenteKind::Existante)
        expectRecordLoad();
    redraw();
}

void AttentePage::pageOpened()
{
    switch (attenteKind(m_idAttente, m_idCaseHoraire)) {
    case AttenteKind::Nouvelle:
        fetchDataClientInfo();
        break;
    case AttenteKind::NouvelleDepuisRdv:
        // The client list travels beside the appointment whose client it
        // fills, and is read once the appointment is in.
        m_clientListWaits = true;
        getCaseHoraireInfo();
        fetchDataClientInfo();
        break;
    case AttenteKind::Existante:
        fillInfoAttente();
        break;
    }
    // The breed list is fetched whatever the entry kind.
    getData_fillListRace();
}

void AttentePage::buildForm()
{
    m_groomerMenu = appBarIconButton(FrameIcon::Account, Langue::listeDesEmployes());
    m_groomerMenu->setObjectName(QStringLiteral("groomerMenu"));
    appBar()->addTitleLeading(m_groomerMenu);
    connect(m_groomerMenu, &QToolButton::clicked, this, [this] {
        ChoiceMenu::open(m_groomerMenu, m_listNomToiletteur, [this](const QString &nom) { onSelectToiletteuse(nom); });
    });
    appBar()->setBottom(new TabRowBar({QStringLiteral("Liste d'attente")}));

    auto *column = new QVBoxLayout;
    column->addWidget(buildClientPart());
    column->addWidget(buildAnimalPart());
    column->addStretch(1);
    setScrollingForm(column);
    // The form's own margins would frame the bands: they run edge to edge.
    column->setContentsMargins(0, 0, 0, 0);

    m_loadingOverlay = new BusyOverlay(body());
    m_loadingOverlay->setVeilColor(QColor(0x42, 0x42, 0x42, 102));
    m_loadingOverlay->setIndicatorColor(Theme::primary());

    connectClientPart();
    connectAnimalPart();
}

FormFieldWidget *AttentePage::markingField(const QString &caption, bool multiLine)
{
    auto *field =
        new FormFieldWidget(caption, multiLine ? FormFieldWidget::Kind::MultiLine : FormFieldWidget::Kind::Line);
    // Every field made here marks the page modified when edited.
    connect(field, &FormFieldWidget::edited, this, [this] { setModified(); });
    return field;
}

QString AttentePage::clientHeader() const
{
    return m_titreClient->text();
}

AttenteForm AttentePage::form() const
{
    AttenteForm form;
    form.telMaison = m_telMaison->text();
    form.telCell = m_telCell->text();
    form.prenomClient = m_prenom->text();
    form.nomClient = m_nom->text();
    form.noteClient = m_noteClient->text();
    form.adresse = m_adresse->text();
    form.courriel = m_courriel->text();
    form.nomAnimal = m_nomAnimal->text();
    form.tarifExtra = m_tarifExtra->text();
    form.tempsExtra = m_tempsExtra->text();
    form.race = m_race->text();
    form.noteAnimal = m_noteAnimal->text();
    form.soins = m_soins->text();
    form.noteDispo = m_noteDispo->text();
    return form;
}

void AttentePage::fill(const AttenteForm &form)
{
    m_telMaison->setText(form.telMaison);
    m_telCell->setText(form.telCell);
    m_prenom->setText(form.prenomClient);
    m_nom->setText(form.nomClient);
    m_noteClient->setText(form.noteClient);
    m_adresse->setText(form.adresse);
    m_courriel->setText(form.courriel);
    m_nomAnimal->setText(form.nomAnimal);
    m_tarifExtra->setText(form.tarifExtra);
    m_tempsExtra->setText(form.tempsExtra);
    m_race->setText(form.race);
    m_noteAnimal->setText(form.noteAnimal);
    m_soins->setText(form.soins);
    m_noteDispo->setText(form.noteDispo);
}

void AttentePage::loadStarted()
{
    // Loads can overlap. The veil stays up while m_loads is above zero, and loadEnded stops the
    // count at 0.
    ++m_loads;
    redraw();
}

void AttentePage::loadEnded()
{
    m_loads = std::max(0, m_loads - 1);
    redraw();
}

void AttentePage::fetchDataClientInfo()
{
    // A plain new entry is ready for typing while the clients come.
    const bool veiled = m_idCaseHoraire != QLatin1String("0");
    // Only the veiled fetch raises the count. The reply carries that flag, so applyClientList
    // lowers the count only for a fetch that raised it.
    if (veiled)
        loadStarted();
    post(CaseHoraireRequests::searchClient, CaseHoraireRequests::clientListFields(m_license),
         [this, veiled](const WebReply &reply) {
             // The reply is stored, not applied at once. If the appointment is still pending, it
             // waits in m_clientListReply. If the appointment came first, m_clientListWaits is
             // already false and the list applies here.
             m_clientListReply = ClientListReply{reply, veiled};
             if (!m_clientListWaits)
                 applyClientList();
         });
}

void AttentePage::applyClientList()
{
    if (!m_clientListReply)
        return;
    // exchange empties the slot, so each stored reply is applied once, and a second call returns
    // at the check above.
    const ClientListReply list = *std::exchange(m_clientListReply, std::nullopt);
    // An unreadable list leaves the previous clients in place; the veil is still lowered below.
    if (const auto clients = CaseHoraireRequests::recordsOfOkReply<ClientInfo>(list.reply)) {
        m_listClient = *clients;
        m_clientIndex = ClientSearchIndex(m_listClient);
        // The client fields are filled only when an appointment was read and its client is in the
        // list.
        if (m_idCaseHoraire != QLatin1String("0") && m_caseHoraire) {
            if (const auto client = clientForAppointment(m_listClient, orEmpty(m_caseHoraire->idClient)))
                fillClientFieldsByClientInfo(*client);
        }
    }
    if (list.veiled)
        loadEnded();
}

void AttentePage::getCaseHoraireInfo()
{
    loadStarted();
    post(AttenteRequests::getCaseHoraireById, AttenteRequests::caseHoraireFields(m_license, m_idCaseHoraire),
         [this](const WebReply &reply) {
             const auto cells = CaseHoraireRequests::recordsOf<CaseHoraire>(reply);
             // A failed reply changes nothing. An empty one turns the id to "0", so
             // applyClientList fills no client.
             if (cells) {
                 if (cells->isEmpty())
                     m_idCaseHoraire = QStringLiteral("0");
                 else
                     m_caseHoraire = cells->first();
             }
             // The wait is cleared before the apply, so a list reply arriving later applies itself
             // directly.
             m_clientListWaits = false;
             applyClientList();
             loadEnded();
         });
}

void AttentePage::fillInfoAttente()
{
    loadStarted();
    post(CaseHoraireRequests::getAttenteById, CaseHoraireRequests::attenteFields(m_license, m_idAttente),
         [this](const WebReply &reply) {
             const auto entries = CaseHoraireRequests::recordsOfOkReply<AttenteInfo>(reply);
             // RecordPage gets the reply, whether it was read and a retry that runs this load
             // again.
             recordLoadAnswered(reply, entries.has_value(), [this] { fillInfoAttente(); });
             if (!entries) {
                 loadEnded();
                 return;
             }
             if (entries->isEmpty()) {
                 // No such entry: the page shows and saves a new one.
                 m_idAttente = QStringLiteral("0");
             } else {
                 m_attenteInfo = entries->first();
                 leaveForm();
                 m_nomToiletteur = nomToiletteurFor(m_listIdToiletteur, m_listNomToiletteur,
                                                    orEmpty(m_attenteInfo->idToiletteur));
                 // tarifExtra, tempsExtra, race and noteAnimal are taken from the widgets, not
                 // from the entry, so fill() leaves those four fields as they are.
                 AttenteForm entryForm = attenteFormFromEntry(*m_attenteInfo);
                 entryForm.tarifExtra = m_tarifExtra->text();
                 entryForm.tempsExtra = m_tempsExtra->text();
                 entryForm.race = m_race->text();
                 entryForm.noteAnimal = m_noteAnimal->text();
                 fill(entryForm);
                 m_idClient = orEmpty(m_attenteInfo->idClient);
                 getData_fillListAnimal(m_idClient, orEmpty(m_attenteInfo->nomAnimal));
             }
             // After any readable reply, what the fields now hold is the unmodified state.
             setModified(false);
             loadEnded();
         });
}

void AttentePage::getData_fillListRace()
{
    post(CaseHoraireRequests::getRace, CaseHoraireRequests::raceFields(m_license), [this](const WebReply &reply) {
        if (const auto races = CaseHoraireRequests::breedsOf(reply))
            m_listRace = *races;
    });
}

void AttentePage::onSelectToiletteuse(const QString &nom)
{
    const std::optional<QString> id = idToiletteurFor(m_listNomToiletteur, m_listIdToiletteur, nom);
    // A name not in the groomer list changes nothing.
    if (!id)
        return;
    m_nomToiletteur = nom;
    m_idToiletteurSelected = *id;
    redraw();
}

std::optional<RecordPage::SaveRequest> AttentePage::prepareSave()
{
    // "min. sup" may still hold the focus, its text not yet made a number; a
    // text that is no number stays as typed for the check to point at.
    formatNumberFields();

    AttenteForm checked = form();
    const AttenteFormMessages messages = checkAttenteForm(checked, m_listRace, m_listCodeSoins);
    // The race as it stands after the check is written back into its field.
    m_race->setText(checked.race);
    const QList<std::pair<FormFieldWidget *, QString>> shown{
        {m_telMaison, messages.telMaison},   {m_telCell, messages.telCell},     {m_prenom, messages.prenomClient},
        {m_nom, messages.nomClient},         {m_nomAnimal, messages.nomAnimal}, {m_tarifExtra, messages.tarifExtra},
        {m_tempsExtra, messages.tempsExtra}, {m_race, messages.race},           {m_soins, messages.soins}};
    // Each of the nine fields is given its message whether it passed or not, so a field that
    // passes now replaces its earlier message.
    for (const auto &[field, message] : shown)
        field->setErrorText(message);
    if (!messages.isValid()) {
        textToast(this, saveErrorToast());
        return std::nullopt;
    }

    // The groomer is posted only as the list names it.
    const std::optional<QString> idToiletteur = idToiletteurFor(m_listNomToiletteur, m_listIdToiletteur,
                                                                m_nomToiletteur);
    if (!idToiletteur) {
        textToast(this, choisissezToiletteur());
        return std::nullopt;
    }
    m_idToiletteurSelected = *idToiletteur;

    AttenteRequests::AttenteSaveContext context;
    context.license = m_license;
    context.idAttente = m_idAttente;
    context.idClient = m_idClient;
    context.idToiletteur = m_idToiletteurSelected;
    context.idCase = m_idCaseHoraire;
    context.listAnimal = m_listAnimal;
    context.listNomAnimal = m_listNomAnimal;
    // The chosen index is checked against the current animal list before use.
    if (m_animalChoisi && *m_animalChoisi < m_listAnimal.size())
        context.chosenAnimal = m_listAnimal.at(*m_animalChoisi);
    context.listRace = m_listRace;
    context.listSoins = m_listSoins;
    context.listCodeSoins = m_listCodeSoins;
    const std::optional<FormFields> fields = AttenteRequests::updateAttenteFields(checked, context);
    if (!fields) {
        textToast(this, saveErrorToast());
        return std::nullopt;
    }
    return SaveRequest{AttenteRequests::updateAttente, *fields};
}

SaveReplyRules AttentePage::saveReplyRules() const
{
    return AttenteRequests::attenteSaveReplyRules();
}

void AttentePage::redraw()
{
    appBar()->setTitle(m_nomToiletteur);
    // The id "0" is a new entry: the search shows, and the phones show clear buttons instead of
    // swap buttons.
    const bool nouvelle = m_idAttente == QLatin1String("0");
    m_recherche->setVisible(nouvelle);
    for (QToolButton *swap : {m_swapMaison, m_swapCell})
        swap->setVisible(!nouvelle);
    for (QToolButton *clear : {m_clearMaison, m_clearCell})
        clear->setVisible(nouvelle);
    for (QLabel *icon : std::as_const(m_clientIcons)) {
        const auto kind = static_cast<FrameIcon>(icon->property("frameIcon").toInt());
        // The "drawnColour" property remembers the colour last drawn, so a pixmap is redrawn only
        // when m_clientColor changes.
        if (icon->property("drawnColour").value<QColor>() != m_clientColor) {
            icon->setPixmap(frameIconPixmap(kind, m_clientColor, 20));
            icon->setProperty("drawnColour", m_clientColor);
        }
        // The phones show their icon on a new entry only; an existing one has its swap buttons there.
        if (icon->property("phoneIcon").toBool())
            icon->setVisible(nouvelle);
    }
    m_adresse->setVisible(m_afficherAdresse);
    m_courriel->setVisible(m_afficherAdresse);
    // The animal name is locked only for an existing animal of an existing client.
    m_nomAnimal->setReadOnly(m_isAnimalExisting && !m_isNewClient);
    // The breed icon is a cat only when the race is exactly Langue::chat(); any other text shows a
    // dog.
    const bool chat = m_race->text() == Langue::chat();
    m_breedGlyph->setPixmap(frameIconPixmap(chat ? FrameIcon::Cat : FrameIcon::Dog, Theme::primary(), 20));
    m_breedGlyph->setAccessibleName(chat ? QStringLiteral("chat") : QStringLiteral("chien"));
    m_loadingOverlay->setBusy(m_loads > 0);
    // Once the overlay is gone: it gives the focus back to where it was when it came.
    if (m_focusNomAnimal && m_loads == 0) {
        m_focusNomAnimal = false;
        m_nomAnimal->editor()->setFocus(Qt::OtherFocusReason);
    }
}
