#include "pages/client/clientpage.h"

#include "app/pagefactory.h"
#include "net/replyreaders.h"
#include "pages/animal/animalrules.h"
#include "pages/client/clientrequests.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/formrules.h"
#include "pages/common/recordappbar.h"
#include "util/langue.h"
#include "widgets/busyoverlay.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"
#include "widgets/theme.h"
#include "widgets/toast.h"
#include "widgets/windowpainthold.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Two widgets side by side, each taking half the width, 16 px apart.
QWidget *pair(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

QString noteCaption(const PageFactory::Settings &paramApp, OptionalText ParamAppInfo::*label)
{
    // With no settings the note caption is empty.
    return paramApp ? orEmpty((*paramApp).*label) : QString();
}

} // namespace

ClientPage::ClientPage(const QString &idClient, const QString &license, const QString &typeCompte,
                       const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                       const QStringList &listNomToiletteurPension, const QStringList &listIdToiletteurPension,
                       const PageFactory::Settings &paramApp, QWidget *parent)
    : RecordPage(idClient == QLatin1String("0") ? newClientTitle() : editClientTitle(), parent)
    , m_idClient(idClient)
    , m_license(license)
    , m_typeCompte(typeCompte)
    , m_listIdToiletteur(listIdToiletteur)
    , m_listNomToiletteur(listNomToiletteur)
    , m_listNomToiletteurPension(listNomToiletteurPension)
    , m_listIdToiletteurPension(listIdToiletteurPension)
    , m_paramApp(paramApp)
    , m_animalMerge(AnimalInfo::empty())
    , m_tabs(new TabRowBar({Langue::infos(), QStringLiteral("Animaux"), QStringLiteral("RDV")}))
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("clientPage"));
    appBar()->setBottom(m_tabs);
    m_stack->addWidget(buildInfos());
    // The other tabs are made when they first show, a stand-in in their
    // place: the page opens on "Infos", and the appointments' rows are its
    // costliest widgets.
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(new QWidget);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_stack, 1);
    setBodyLayout(m_column);
    buildFab();
    connect(m_tabs, &TabRowBar::currentChanged, this, &ClientPage::onTabTapped);

    // A new client gets a hidden id of "0". A stored one leaves it empty until its record arrives.
    if (m_idClient == QLatin1String("0")) {
        ClientForm blank;
        blank.idClient = QStringLiteral("0");
        fill(blank);
    } else {
        // The hidden id field stays empty until the record fills it.
        m_idClientField.clear();
        expectRecordLoad();
    }
}

void ClientPage::pageOpened()
{
    // The filter needs only the client's id: it travels with the record
    // rather than after it, and the appointments wait for it alone.
    if (m_idClient != QLatin1String("0")) {
        // The record and the animals are asked for together.
        fillInfoClient();
        getData_fillListAnimal();
        // From a near service the client shows filled at once, not empty
        // under the veil and filled a moment later.
        settleLayouts();
        // Painting is held for this window until revealForm or pageClosed deletes the hold.
        m_paintHold = new WindowPaintHold(this, this);
        // The timer reveals the form after kFormPaintHoldMs even when the answers are slow.
        // revealWhenFilled can reveal it sooner.
        QTimer::singleShot(kFormPaintHoldMs, this, &ClientPage::revealForm);
    }
    // redraw also runs for a new client, fetching its animals and appointments.
    redraw();
}

void ClientPage::pageClosed()
{
    // Drops a hold that is still standing, so the window paints again after the page closes.
    delete std::exchange(m_paintHold, nullptr);
}

void ClientPage::revealWhenFilled()
{
    // The record's reply sets m_recordAnswered, and the filter must no longer be loading.
    if (m_recordAnswered && !m_filterLoading)
        revealForm();
}

void ClientPage::revealForm()
{
    // The timer and revealWhenFilled can both arrive. The second call finds no hold and does
    // nothing.
    if (!m_paintHold)
        return;
    // The layouts settle before the hold goes, so the first painted frame is already final.
    settleLayouts();
    delete std::exchange(m_paintHold, nullptr);
}

QWidget *ClientPage::buildInfos()
{
    m_inactif = makeCheckBox(QStringLiteral("Inactif"));
    m_disableWeb = makeCheckBox(QStringLiteral("Bloquer rdv web"));
    m_prenom = new FormFieldWidget(Langue::prenom());
    m_nom = new FormFieldWidget(Langue::nom());
    m_telMaison = new FormFieldWidget(Langue::telMaison());
    m_telCell = new FormFieldWidget(Langue::telCell());
    m_courriel = new FormFieldWidget(Langue::courriel());
    m_anniversaire = new FormFieldWidget(QStringLiteral("anniversaire"));
    m_adresse = new AddressFieldWidget(Langue::adresse());
    m_note1 = new FormFieldWidget(noteCaption(m_paramApp, &ParamAppInfo::labelNote1), FormFieldWidget::Kind::MultiLine);
    m_note2 = new FormFieldWidget(noteCaption(m_paramApp, &ParamAppInfo::labelNote2), FormFieldWidget::Kind::MultiLine);
    m_note3 = new FormFieldWidget(noteCaption(m_paramApp, &ParamAppInfo::labelNote3), FormFieldWidget::Kind::MultiLine);
    m_note4 = new FormFieldWidget(noteCaption(m_paramApp, &ParamAppInfo::labelNote4), FormFieldWidget::Kind::MultiLine);
    m_prenom->setObjectName(QStringLiteral("prenom"));
    m_nom->setObjectName(QStringLiteral("nom"));
    m_telMaison->setObjectName(QStringLiteral("telMaison"));
    m_telCell->setObjectName(QStringLiteral("telCell"));
    m_courriel->setObjectName(QStringLiteral("courriel"));
    m_anniversaire->setObjectName(QStringLiteral("anniversaire"));
    m_adresse->setObjectName(QStringLiteral("adresseDep"));
    for (FormFieldWidget *note : {m_note1, m_note2, m_note3, m_note4}) {
        // Unnamed notes still need a name for screen readers.
        if (note->label().isEmpty())
            note->setAccessibleName(QStringLiteral("Note client"));
    }

    for (FormFieldWidget *name : {m_prenom, m_nom})
        name->setValueInputHints(Qt::ImhNoPredictiveText);
    for (FormFieldWidget *phone : {m_telMaison, m_telCell})
        phone->setValueInputHints(Qt::ImhDialableCharactersOnly);
    m_courriel->setValueInputHints(Qt::ImhEmailCharactersOnly);
    m_anniversaire->setReadOnly(true);
    // The birthday is read-only: it changes only through the date picker or "Effacer".
    QToolButton *clear = addFieldButton(m_anniversaire, FrameIcon::Cancel, QStringLiteral("Effacer"));
    QToolButton *swapFixe = addFieldButton(m_telMaison, FrameIcon::Phone, Langue::inverserTel());
    QToolButton *swapCell = addFieldButton(m_telCell, FrameIcon::Smartphone, Langue::inverserTel());

    auto *column = new QVBoxLayout;
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    column->addWidget(pair(m_inactif, m_disableWeb));
    column->addWidget(pair(m_prenom, m_nom));
    column->addWidget(pair(m_telMaison, m_telCell));
    column->addWidget(pair(m_courriel, m_anniversaire));
    column->addWidget(m_adresse);
    auto *notesBar = new QLabel(QStringLiteral("  NOTES CLIENT"));
    notesBar->setObjectName(QStringLiteral("notesBar"));
    notesBar->setTextFormat(Qt::PlainText);
    notesBar->setAutoFillBackground(true);
    QPalette barPalette = notesBar->palette();
    barPalette.setColor(QPalette::Window, Theme::primary());
    barPalette.setColor(QPalette::WindowText, Qt::white);
    notesBar->setPalette(barPalette);
    notesBar->setMinimumHeight(28);
    column->addWidget(notesBar);
    for (FormFieldWidget *note : {m_note1, m_note2, m_note3, m_note4})
        column->addWidget(note);
    column->addStretch(1);

    auto *content = new QWidget;
    content->setLayout(column);
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *infos = new QWidget;
    auto *infosColumn = new QVBoxLayout(infos);
    infosColumn->setContentsMargins(0, 0, 0, 0);
    infosColumn->addWidget(scroll);
    // The busy overlay covers only the Infos tab.
    m_infosBusy = new BusyOverlay(infos);

    const auto modifies = [this] { setModified(); };
    connect(m_inactif, &QCheckBox::clicked, this, modifies);
    connect(m_disableWeb, &QCheckBox::clicked, this, modifies);
    // The address changes the client only when chosen or entered.
    for (FormFieldWidget *typed : {m_prenom, m_nom, m_telMaison, m_telCell, m_courriel, m_note1, m_note2, m_note3, m_note4})
        connect(typed, &FormFieldWidget::edited, this, modifies);
    connect(m_adresse, &AddressFieldWidget::changed, this, modifies);
    connect(swapFixe, &QToolButton::clicked, this, &ClientPage::swapPhones);
    connect(swapCell, &QToolButton::clicked, this, &ClientPage::swapPhones);
    connect(m_anniversaire, &FormFieldWidget::activated, this, &ClientPage::onBirthdayTap);
    connect(clear, &QToolButton::clicked, this, &ClientPage::clearBirthday);
    return infos;
}

ClientForm ClientPage::form() const
{
    ClientForm form;
    // The id comes from the hidden field, not from m_idClient. It is "0" for a new client and the
    // stored id after a load or a save.
    form.idClient = m_idClientField;
    form.prenom = m_prenom->text();
    form.nom = m_nom->text();
    form.telMaison = m_telMaison->text();
    form.telCell = m_telCell->text();
    form.courriel = m_courriel->text();
    form.anniversaire = m_anniversaire->text();
    form.adresseDep = m_adresse->text();
    form.note1 = m_note1->text();
    form.note2 = m_note2->text();
    form.note3 = m_note3->text();
    form.note4 = m_note4->text();
    form.inactif = m_inactif->isChecked();
    form.disableWeb = m_disableWeb->isChecked();
    return form;
}

void ClientPage::fill(const ClientForm &form)
{
    m_idClientField = form.idClient;
    m_prenom->setText(form.prenom);
    m_nom->setText(form.nom);
    m_telMaison->setText(form.telMaison);
    m_telCell->setText(form.telCell);
    m_courriel->setText(form.courriel);
    m_anniversaire->setText(form.anniversaire);
    m_adresse->setText(form.adresseDep);
    m_note1->setText(form.note1);
    m_note2->setText(form.note2);
    m_note3->setText(form.note3);
    m_note4->setText(form.note4);
    m_inactif->setChecked(form.inactif);
    m_disableWeb->setChecked(form.disableWeb);
}

void ClientPage::fillInfoClient()
{
    post(kGetClientByIdEndpoint, getClientByIdFields(m_license, m_idClient), [this](const WebReply &reply) {
        // The guard runs on every return from this callback, error or not, so the reveal never
        // waits on a reply that has already come back.
        const auto answered = qScopeGuard([this] {
            m_recordAnswered = true;
            revealWhenFilled();
        });
        // An error status is no answer: its "[]" would turn the stored
        // client into a new one at the save.
        const auto clients = recordsFromReply<ClientInfo>(reply, NonOkStatus::Fails);
        // recordLoadAnswered is handed a retry that reposts this load.
        recordLoadAnswered(reply, clients.has_value(), [this] { fillInfoClient(); });
        if (!clients)
            return;
        if (clients->isEmpty()) {
            // No such client: the page saves a new one, and its filter,
            // asked beside the record, stays empty.
            m_idClient = QStringLiteral("0");
            // The filter's wait ends here: its loading flag and overlay clear, and the
            // appointments are fetched.
            if (m_filterLoading) {
                m_filterLoading = false;
                m_infosBusy->setBusy(false);
                fetchCaseHoraires();
            }
            return;
        }
        m_clientInfo = clients->first();
        // After filling, the address's change mark and the modified flag are cleared, so the
        // loaded values do not count as edits.
        leaveForm();
        fill(clientFormFromRecord(*m_clientInfo));
        m_adresse->clearChanged();
        setModified(false);
    });
}

void ClientPage::swapPhones()
{
    m_telMaison->swapTextWith(*m_telCell);
    setModified();
}

// The tap right after "Effacer" opens nothing, as on the animal page.
void ClientPage::onBirthdayTap()
{
    // std::exchange reads the flag and resets it in one step: one tap is skipped, then the picker
    // opens again.
    if (!std::exchange(m_skipNextDatePicker, false))
        pickDateInto(m_anniversaire, birthdayPickerStart(m_anniversaire->text()));
}

void ClientPage::clearBirthday()
{
    m_anniversaire->setText(QString());
    setModified();
    // This is set last so that only the next tap opens no picker.
    m_skipNextDatePicker = true;
}

// ---- save and tabs

void ClientPage::saveClientAndAddAnimal()
{
    // prepareSave copies this flag into m_saveAddsAnimal, which saveAccepted reads when the reply
    // comes. The flag is reset right after, so other saves do not open an animal page.
    m_addAnimalNext = true;
    save();
    m_addAnimalNext = false;
}

std::optional<RecordPage::SaveRequest> ClientPage::prepareSave()
{
    m_saveAddsAnimal = m_addAnimalNext;
    const ClientForm current = form();
    const ClientFormErrors errors = validateClientForm(current);
    m_prenom->setErrorText(errors.prenom);
    m_nom->setErrorText(errors.nom);
    m_telMaison->setErrorText(errors.telMaison);
    m_telCell->setErrorText(errors.telCell);
    if (!errors.ok()) {
        textToast(this, invalidFieldsToast());
        // This save came from leaving Infos, so the page returns to Infos to show the errors.
        if (m_saveAddsAnimal)
            showTab(InfosTab);
        return std::nullopt;
    }
    // The endpoint depends on the id, which tells a new client from a stored one.
    return SaveRequest{saveClientEndpoint(m_idClient), saveClientFields(m_license, current)};
}

SaveReplyRules ClientPage::saveReplyRules() const
{
    // A reply holding "doublon" shows the duplicate-phone message.
    return {{{QStringLiteral("doublon"), doublonTelephoneToast()}}};
}

void ClientPage::saveAccepted(const WebReply &reply)
{
    const ClientSaveResult result = clientSaveResult(reply, m_saveAddsAnimal);
    // Any result other than opening the animal page closes this page with "saved".
    if (result.action != ClientSaveResult::Action::OpenAnimalPage) {
        closePage(QStringLiteral("saved"));
        return;
    }
    // Saved under its new id: later saves update it.
    m_idClient = result.newId;
    m_idClientField = result.newId;
    // Id "0" asks for a new animal of this client.
    openAnimalPage(QStringLiteral("0"), m_idClient);
    redraw();
}

void ClientPage::openAnimalPage(const QString &idAnimal, const QString &idClient)
{
    if (isClosed())
        return;
    openPage(pageFactory().animalPage(idAnimal, idClient, m_license, m_paramApp, m_listNomToiletteur),
             [this](const std::optional<QString> &result) {
                 // Only a saved animal page shows the toast and refreshes the lists. Any other
                 // result does nothing.
                 if (result != QLatin1String("saved"))
                     return;
                 textToast(this, QStringLiteral("sauvegardé"));
                 redraw();
             });
}

void ClientPage::onTabTapped(int index)
{
    const int leaving = m_currentTab;
    // A new client is saved before its animals and appointments can be.
    if (m_idClient == QLatin1String("0") && leaving == InfosTab && index != InfosTab)
        saveClientAndAddAnimal();
    // The save above can close the page, and then nothing more is done.
    if (isClosed())
        return;
    // The index is read from the bar rather than taken from the argument, because a failed save
    // may already have put the bar back on Infos.
    m_currentTab = m_tabs->currentIndex();
    showingTab(m_currentTab);
    m_stack->setCurrentIndex(m_currentTab);
    placeFab();
    redraw();
}

void ClientPage::showTab(int index)
{
    m_currentTab = index;
    showingTab(index);
    m_tabs->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
    placeFab();
}

// What a tab shows is made as it first shows, or again when its list
// changed while it was hidden.
void ClientPage::showingTab(int index)
{
    if (index == RdvTab) {
        ensureRdvTab();
    } else if (index == AnimauxTab) {
        ensureAnimauxTab();
        // The animal rows are redrawn only when they were marked stale while the tab was hidden.
        if (m_animalRowsStale)
            drawAnimals();
    }
}

// A tab made late takes its stand-in's place, the tab shown unchanged.
void ClientPage::placeTab(int index, QWidget *tab)
{
    QWidget *standIn = m_stack->widget(index);
    m_stack->insertWidget(index, tab);
    m_stack->removeWidget(standIn);
    delete standIn;
}

void ClientPage::redraw()
{
    if (isClosed())
        return;
    // Each redraw refetches both the animals and the appointments.
    fetchAnimals();
    fetchCaseHoraires();
}

void ClientPage::resizeEvent(QResizeEvent *event)
{
    RecordPage::resizeEvent(event);
    // The floating button is placed again for the new size.
    placeFab();
}
