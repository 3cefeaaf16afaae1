// The client, animal, breed and service parts of the waiting-list entry
// page: finding a client or typing a new one, the client's animals and the
// animal chosen, the breed and the services it is offered.
#include "pages/waitinglist/attentepage.h"

#include "pages/appointment/casehorairerequests.h"
#include "pages/client/clientrequests.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/clientpartwidget.h"
#include "pages/common/numberfieldrules.h"
#include "util/langue.h"
#include "util/numbers.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background of the breed suggestion popup, shown with black text.
const QColor kLightBlue(0xBB, 0xDE, 0xFB);
// Grey of the phone fields' clear buttons and of the expand buttons of the animal and service
// menus.
const QColor kGreyIcon(0x61, 0x61, 0x61);

// A band label with its text set; used for the client, animal and appointment titles.
QLabel *bandText(const QString &objectName, const QString &text)
{
    QLabel *line = formBandText(objectName);
    line->setText(text);
    return line;
}

// Puts the widgets side by side with an equal stretch of 1 each, no margins and 8 px between them.
QWidget *rowOf(const QList<QWidget *> &widgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 1);
    return row;
}

// Installs the column on holder with 16 px side margins and 4 px top and bottom margins; each
// part's fields go in one.
QVBoxLayout *paddedColumn(QWidget *holder)
{
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 4, 16, 4);
    column->setSpacing(8);
    return column;
}

} // namespace

// Builds the client half: a band with the title and the search field, then the two phones, first
// and last names, the client note, the address and the email. Each icon that shows the client's
// state is built in m_clientColor as it stands now and kept in m_clientIcons with the others.
QWidget *AttentePage::buildClientPart()
{
    auto *part = new QWidget;
    auto *outer = new QVBoxLayout(part);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    // fillClientFieldsByClientInfo and clearClientFields replace this text to tell a found client
    // from a new one.
    m_titreClient = bandText(QStringLiteral("titreClient"), QStringLiteral(" INFO CLIENT"));
    m_recherche = new QLineEdit;
    m_recherche->setObjectName(QStringLiteral("rechercheClient"));
    m_recherche->setPlaceholderText(Langue::rechercheClient());
    m_recherche->setAccessibleName(Langue::rechercheClient());
    m_recherche->setFrame(false);
    m_recherche->setAlignment(Qt::AlignRight);
    whiteOnFormBand(m_recherche, 13);
    // The icon is a button on the accessibility bus: it needs a name.
    m_recherche->addAction(frameIcon(FrameIcon::Search, Qt::white, 20), QLineEdit::TrailingPosition)
        ->setText(Langue::rechercheClient());
    m_recherche->setMinimumWidth(180);
    outer->addWidget(formBand({m_titreClient, m_recherche}));

    auto *fields = new QWidget;
    QVBoxLayout *column = paddedColumn(fields);
    m_telMaison = new FormFieldWidget(Langue::telMaison());
    m_telMaison->setObjectName(QStringLiteral("telMaison"));
    m_telCell = new FormFieldWidget(Langue::telCell());
    m_telCell->setObjectName(QStringLiteral("telCell"));
    // Each phone gets the same three widgets: a swap button, an icon in the client's color and a
    // clear button. The loop stores each button in the member for its own phone so
    // connectClientPart can wire both.
    for (FormFieldWidget *phone : {m_telMaison, m_telCell}) {
        const bool maison = phone == m_telMaison;
        const FrameIcon icon = maison ? FrameIcon::Phone : FrameIcon::Smartphone;
        phone->setValueInputHints(Qt::ImhDialableCharactersOnly);
        QToolButton *swap = fieldIconButton(icon, Theme::primary(), Langue::inverserTel());
        QLabel *look = fieldIconLabel(icon, m_clientColor);
        look->setProperty("phoneIcon", true);
        m_clientIcons.append(look);
        QToolButton *clear = fieldIconButton(FrameIcon::Close, kGreyIcon, QStringLiteral("Effacer le client"));
        // Two of them, one in each phone: each is named by its own.
        clear->setAccessibleName(
            QStringLiteral("Effacer le client (%1)").arg(maison ? Langue::telMaison() : Langue::telCell()));
        phone->addLeading(swap);
        phone->addLeading(look);
        phone->addTrailing(clear);
        (maison ? m_swapMaison : m_swapCell) = swap;
        (maison ? m_clearMaison : m_clearCell) = clear;
    }
    column->addWidget(rowOf({m_telMaison, m_telCell}));

    m_prenom = markingField(Langue::prenom());
    m_prenom->setObjectName(QStringLiteral("prenomClient"));
    m_nom = markingField(Langue::nom());
    m_nom->setObjectName(QStringLiteral("nomClient"));
    for (FormFieldWidget *name : {m_prenom, m_nom}) {
        QLabel *person = fieldIconLabel(FrameIcon::Person, m_clientColor);
        m_clientIcons.append(person);
        name->addLeading(person);
    }
    column->addWidget(rowOf({m_prenom, m_nom}));

    // The caption comes from labelNote1 when settings were given, and is empty otherwise.
    m_noteClient = markingField(m_paramApp ? orEmpty(m_paramApp->labelNote1) : QString(), true);
    m_noteClient->setObjectName(QStringLiteral("noteClient"));
    column->addWidget(m_noteClient);

    m_adresse = buildAdresseField();
    m_adresse->setObjectName(QStringLiteral("adresseDep"));
    column->addWidget(m_adresse);

    m_courriel = markingField(Langue::courriel());
    m_courriel->setObjectName(QStringLiteral("courriel"));
    m_courriel->setValueInputHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    QLabel *mail = fieldIconLabel(FrameIcon::Mail, m_clientColor);
    m_clientIcons.append(mail);
    m_courriel->addLeading(mail);
    column->addWidget(m_courriel);
    outer->addWidget(fields);
    return part;
}

// Builds the animal half and the appointment part. The name field, with its menu, and the two
// extras share one row. Below come the breed, the animal note, a band, the read-only service field
// with its menu, and the availability note. An empty band closes the part.
QWidget *AttentePage::buildAnimalPart()
{
    auto *part = new QWidget;
    auto *outer = new QVBoxLayout(part);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    outer->addWidget(formBand({bandText(QStringLiteral("titreAnimal"), QStringLiteral(" INFO ANIMAL"))}));

    auto *animal = new QWidget;
    QVBoxLayout *column = paddedColumn(animal);
    m_nomAnimal = markingField(Langue::nomAnimal());
    m_nomAnimal->setObjectName(QStringLiteral("nomAnimal"));
    m_animalMenu = fieldIconButton(FrameIcon::ExpandMore, kGreyIcon, Langue::nomAnimal());
    m_nomAnimal->addTrailing(m_animalMenu);
    m_tarifExtra = markingField(QStringLiteral("prix sup"));
    m_tarifExtra->setObjectName(QStringLiteral("tarifExtra"));
    m_tempsExtra = markingField(QStringLiteral("min. sup"));
    m_tempsExtra->setObjectName(QStringLiteral("tempsExtra"));
    for (FormFieldWidget *number : {m_tarifExtra, m_tempsExtra})
        number->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    auto *names = new QWidget;
    auto *namesRow = new QHBoxLayout(names);
    namesRow->setContentsMargins(0, 0, 0, 0);
    namesRow->setSpacing(8);
    // Stretches of 2:1:1 give the name half the row and each extra a quarter.
    namesRow->addWidget(m_nomAnimal, 2);
    namesRow->addWidget(m_tarifExtra, 1);
    namesRow->addWidget(m_tempsExtra, 1);
    column->addWidget(names);

    // Typing a breed is no change until one is chosen.
    m_race = new FormFieldWidget(Langue::race());
    m_race->setObjectName(QStringLiteral("race"));
    m_breedGlyph = new QLabel;
    m_race->addLeading(m_breedGlyph);
    column->addWidget(m_race);

    m_noteAnimal = markingField(Langue::noteAnimal(), true);
    m_noteAnimal->setObjectName(QStringLiteral("noteAnimal"));
    column->addWidget(m_noteAnimal);
    outer->addWidget(animal);

    outer->addWidget(formBand({bandText(QStringLiteral("titreRdv"), QStringLiteral(" INFO RDV"))}));
    auto *rdv = new QWidget;
    QVBoxLayout *rdvColumn = paddedColumn(rdv);
    m_soins = new FormFieldWidget(Langue::soins());
    m_soins->setObjectName(QStringLiteral("soins"));
    // The service is set only by its menu or by a services load, never typed.
    m_soins->setReadOnly(true);
    m_soinsMenu = fieldIconButton(FrameIcon::ExpandMore, kGreyIcon, Langue::listeSoins());
    m_soins->addTrailing(m_soinsMenu);
    rdvColumn->addWidget(m_soins);
    m_noteDispo = markingField(QStringLiteral("Note sur disponibilité"), true);
    m_noteDispo->setObjectName(QStringLiteral("noteDispo"));
    rdvColumn->addWidget(m_noteDispo);
    outer->addWidget(rdv);
    outer->addWidget(formBand({}));
    return part;
}

// The address row: suggestions from the maps service; typing alone is no change.
FormFieldWidget *AttentePage::buildAdresseField()
{
    auto *field = new AddressFieldWidget(Langue::adresse());
    QLabel *home = fieldIconLabel(FrameIcon::Home, m_clientColor);
    // The home icon joins m_clientIcons so it takes the client's color with the others.
    m_clientIcons.append(home);
    field->addLeading(home);
    // Only the field's own changed signal marks the page modified.
    connect(field, &AddressFieldWidget::changed, this, [this] { setModified(); });
    return field;
}

// Each field is rewritten only when its check passes, so text that is not a number is left for the
// user to see and fix; for example "12.5" in prix sup becomes "12.50".
void AttentePage::formatNumberFields()
{
    if (checkMoneyField(m_tarifExtra))
        m_tarifExtra->setText(getMoneyFormat(m_tarifExtra->text()));
    if (checkMinutesField(m_tempsExtra))
        m_tempsExtra->setText(getIntFormat(m_tempsExtra->text()));
}

// Wires the search field and both phones to type-ahead popups over the client index, and wires the
// swap and clear buttons.
void AttentePage::connectClientPart()
{
    m_clientBox =
        clientSearchPopup(m_recherche, [this](const QString &text) { return clientSuggestions(text, false); });
    // The popup reports only a row, so the suggestions are computed again from the current text to
    // map that row to a client; a row past the end is ignored.
    connect(m_clientBox, &TypeAheadPopup::chosen, this, [this](int row) {
        const QList<ClientInfo> found = clientSuggestions(m_recherche->text(), false);
        if (row < found.size())
            fillClientFieldsByClientInfo(found.at(row));
    });
    // Enter fills the first match, or only marks the page changed when nothing matches.
    connect(m_recherche, &QLineEdit::returnPressed, this, [this] { onSubmitClientSearch(m_recherche->text(), false); });

    for (FormFieldWidget *phone : {m_telMaison, m_telCell}) {
        TypeAheadPopup *box =
            clientPhonePopup(phone->lineEdit(), [this](const QString &text) { return clientSuggestions(text, true); });
        // The same row-to-client mapping as the search field, in phone mode, on this phone's own
        // text.
        connect(box, &TypeAheadPopup::chosen, this, [this, phone](int row) {
            const QList<ClientInfo> found = clientSuggestions(phone->text(), true);
            if (row < found.size())
                fillClientFieldsByClientInfo(found.at(row));
        });
        // A new entry's phones look clients up: typing there is no change yet.
        connect(phone, &FormFieldWidget::edited, this, [this] {
            // On an existing entry a phone edit is a change. On a new entry ("0") it is a lookup,
            // and only the fill or miss that follows sets the flag.
            if (m_idAttente != QLatin1String("0"))
                setModified();
        });
        // Enter in a phone searches only on a new entry; on an existing one it does nothing.
        connect(phone->lineEdit(), &QLineEdit::returnPressed, this, [this, phone] {
            if (m_idAttente == QLatin1String("0"))
                onSubmitClientSearch(phone->text(), true);
        });
        (phone == m_telMaison ? m_maisonBox : m_cellBox) = box;
    }
    // Either swap button exchanges the two numbers, and either clear button clears the whole
    // client, not just its own phone.
    for (QToolButton *swap : {m_swapMaison, m_swapCell})
        connect(swap, &QToolButton::clicked, this, &AttentePage::swapPhones);
    for (QToolButton *clear : {m_clearMaison, m_clearCell})
        connect(clear, &QToolButton::clicked, this, &AttentePage::clearClientFields);
}

void AttentePage::connectAnimalPart()
{
    // Each menu entry is keyed by the animal's position, so two animals of one name stay apart;
    // the key is parsed back into a position.
    connect(m_animalMenu, &QToolButton::clicked, this, [this] {
        QList<ChoiceMenuEntry> entries;
        for (qsizetype i = 0; i < m_listNomAnimal.size(); ++i)
            entries.append({QString::number(i), m_listNomAnimal.at(i)});
        ChoiceMenu::open(m_animalMenu, entries, [this](const QString &at) { onSelectAnimal(at.toLongLong()); });
    });
    // Leaving either extra field formats both of them.
    for (FormFieldWidget *number : {m_tarifExtra, m_tempsExtra}) {
        connect(number, &FormFieldWidget::focusChanged, this, [this](bool focused) {
            if (!focused)
                formatNumberFields();
        });
    }

    // Breed suggestions filter m_listRace by the typed text and show only the French name.
    m_raceBox = new TypeAheadPopup(m_race->lineEdit(), [this](const QString &text) {
        QList<Suggestion> tiles;
        for (const RaceInfo &race : ::getFilteredListRaceInfo(m_listRace, text))
            tiles.append({orEmpty(race.nomRaceFr), QString()});
        return tiles;
    });
    // Suggestions start at the first character, and a "no result" line shows instead of the popup
    // closing.
    m_raceBox->setMinimumChars(1);
    m_raceBox->setHideWhenEmpty(false);
    m_raceBox->setNoResultText(QStringLiteral("Aucun résultat"));
    m_raceBox->setColors(kLightBlue, Qt::black);
    // The row is mapped back through the same filter on the current text; a row past the end is
    // ignored.
    connect(m_raceBox, &TypeAheadPopup::chosen, this, [this](int row) {
        const QList<RaceInfo> found = ::getFilteredListRaceInfo(m_listRace, m_race->text());
        if (row < found.size())
            onSelectRace(found.at(row));
    });
    connect(m_race->lineEdit(), &QLineEdit::returnPressed, this, &AttentePage::onSubmitRace);
    // Editing the breed only redraws: a change is marked only once a breed is chosen.
    connect(m_race, &FormFieldWidget::edited, this, &AttentePage::redraw);

    // Each code is paired with its description, in the order of the last services load.
    connect(m_soinsMenu, &QToolButton::clicked, this, [this] {
        ChoiceMenu::open(m_soinsMenu, describedEntries(m_listCodeSoins, m_listDescSoins),
                         [this](const QString &code) { onSelectSoins(code); });
    });
    // Activating the read-only field opens the menu, as a click on its button would.
    connect(m_soins, &FormFieldWidget::activated, m_soinsMenu, &QToolButton::click);
}

// Turns the index's positions into clients of m_listClient, in the index's order. The last
// argument is true only for a new entry.
QList<ClientInfo> AttentePage::clientSuggestions(const QString &text, bool phoneMode) const
{
    QList<ClientInfo> found;
    for (qsizetype at : m_clientIndex.matches(text, phoneMode, m_idAttente == QLatin1String("0")))
        found.append(m_listClient.at(at));
    return found;
}

// With no match, the typed text stays as a new client's and the page counts as changed; otherwise
// the first match is filled.
void AttentePage::onSubmitClientSearch(const QString &text, bool phoneMode)
{
    const QList<ClientInfo> found = clientSuggestions(text, phoneMode);
    if (found.isEmpty()) {
        setModified();
        return;
    }
    // The client's animal load settles the flag: Enter itself typed nothing
    // that leaving would lose.
    fillClientFieldsByClientInfo(found.first());
}

// Marks the client as known, tints and retitles the part, empties the search, puts the client into
// the current form values, then loads the client's animals. The animal to preselect is the
// appointment's when the entry comes from a loaded appointment, otherwise the name already typed.
void AttentePage::fillClientFieldsByClientInfo(const ClientInfo &client)
{
    m_isNewClient = false;
    m_clientColor = Theme::accent();
    m_titreClient->setText(QStringLiteral(" CLIENT TROUVÉ"));
    m_recherche->setText(QString());
    m_idClient = orEmpty(client.idClient);
    // Starting from form() keeps every value that fillClientFields does not set.
    AttenteForm filled = form();
    fillClientFields(filled, client);
    fill(filled);
    const bool fromAppointment = m_idCaseHoraire != QLatin1String("0") && m_caseHoraire;
    getData_fillListAnimal(m_idClient, fromAppointment ? orEmpty(m_caseHoraire->nomAnimal) : m_nomAnimal->text());
    redraw();
}

// Back to a new client: id "0", the primary color and the new-client title. The animal fields go
// too, as they belonged to the old client; the services are kept.
void AttentePage::clearClientFields()
{
    m_recherche->setText(QString());
    for (FormFieldWidget *field : {m_telMaison, m_telCell, m_prenom, m_nom, m_adresse, m_courriel, m_noteClient})
        field->setText(QString());
    m_isNewClient = true;
    m_idClient = QStringLiteral("0");
    m_clientColor = Theme::primary();
    m_titreClient->setText(QStringLiteral(" NOUVEAU CLIENT"));
    clearAnimalFields();
    redraw();
}

// The extras go back to "0.00" and "0", not to empty text.
void AttentePage::clearAnimalFields()
{
    // The animals of a client being loaded no longer belong here.
    ++m_animalRun;
    m_listAnimal.clear();
    m_listNomAnimal.clear();
    m_animalChoisi.reset();
    m_nomAnimal->setText(QString());
    m_noteAnimal->setText(QString());
    m_race->setText(QString());
    m_tarifExtra->setText(QStringLiteral("0.00"));
    m_tempsExtra->setText(QStringLiteral("0"));
}

// A swap always counts as a change, even of two empty fields.
void AttentePage::swapPhones()
{
    m_telMaison->swapTextWith(*m_telCell);
    setModified();
}

// Each call bumps m_animalRun, so only the latest call's reply is applied. On that reply the lists
// are rebuilt and the animal that animalToChoose finds for nomAnimal is selected. The flag is then
// put back to what it was before the fill.
void AttentePage::getData_fillListAnimal(const QString &idClient, const QString &nomAnimal)
{
    loadStarted();
    const int run = ++m_animalRun;
    // What the user typed before the client was filled still counts as a
    // change: leaving without a question would lose it.
    const bool typedBefore = isModified();
    const auto done = [this, nomAnimal, typedBefore](const QList<AnimalInfo> &animals) {
        m_listAnimal = animals;
        m_animalChoisi.reset();
        m_listNomAnimal.clear();
        for (const AnimalInfo &animal : std::as_const(m_listAnimal))
            m_listNomAnimal.append(orEmpty(animal.nomAnimal));
        // onSelectAnimal marks the page changed; the setModified(typedBefore) just below undoes
        // that.
        if (const std::optional<qsizetype> chosen = animalToChoose(m_listNomAnimal, nomAnimal))
            onSelectAnimal(*chosen);
        // Filling the client and choosing its animal is no change of the user's.
        setModified(typedBefore);
    };
    // An empty client or "0" sends no request: the lists are emptied at once and the overlay taken
    // down, which keeps loadStarted and loadEnded paired.
    if (idClient.isEmpty() || idClient == QLatin1String("0")) {
        m_animalChoisi.reset();
        m_listAnimal.clear();
        m_listNomAnimal.clear();
        setModified(typedBefore);
        loadEnded();
        return;
    }
    // loadEnded runs for every reply, stale or unreadable, so the overlay never stays up. done
    // runs only for the current run and a reply that parses.
    post(kGetAnimalFromClientEndpoint, getAnimalFromClientFields(m_license, idClient, true),
         [this, run, done](const WebReply &reply) {
             // A reply for a client since replaced or cleared fills nothing.
             if (run == m_animalRun) {
                 if (const auto animals = CaseHoraireRequests::recordsOf<AnimalInfo>(reply))
                     done(*animals);
             }
             loadEnded();
         });
}

// An out-of-range position is ignored. The last row is the new-animal row: it empties the name and
// clears m_animalChoisi, while any other row copies its animal's name and keeps its position.
// Either way, the note, breed and extras come from that row, and the services load for the breed
// (its id found by name) and the groomer.
void AttentePage::onSelectAnimal(qsizetype position)
{
    if (position < 0 || position >= m_listAnimal.size())
        return;
    setModified();
    // With three rows, two animals and the new-animal row, position 2 is the new animal.
    const bool nouvelAnimal = position == m_listAnimal.size() - 1;
    if (nouvelAnimal) {
        m_nomAnimal->setText(QString());
        m_isAnimalExisting = false;
        m_animalChoisi.reset();
    } else {
        m_nomAnimal->setText(m_listNomAnimal.at(position));
        m_isAnimalExisting = true;
        m_animalChoisi = position;
    }
    // The row for a new animal gives the service's defaults.
    const AnimalInfo &animal = m_listAnimal.at(position);
    m_noteAnimal->setText(orEmpty(animal.note));
    m_race->setText(orEmpty(animal.nomRace));
    m_tarifExtra->setText(serviceMoneyText(animal.tarifExtra));
    m_tempsExtra->setText(animalMinutesText(animal.soinsTempsExtra));
    getData_fillListSoinsByRace(getIdRaceInList(m_listRace, m_race->text()), m_idToiletteurSelected);
    m_focusNomAnimal = nouvelAnimal;
    redraw();
}

// A chosen breed counts only when an animal is named: without a name the services are cleared and
// nothing else happens. An empty breed field also clears the services before the new breed
// applies.
void AttentePage::onSelectRace(const RaceInfo &race)
{
    if (m_race->text().isEmpty())
        clearSoinsFields();
    if (m_nomAnimal->text().isEmpty()) {
        clearSoinsFields();
        redraw();
        return;
    }
    setModified();
    m_race->setText(orEmpty(race.nomRaceFr));
    getData_fillListSoinsByRace(orEmpty(race.idRace), m_idToiletteurSelected);
    redraw();
}

// Enter takes the first breed matching the text. Unknown non-empty text raises an alert and gives
// the field its focus back, and empty text does nothing.
void AttentePage::onSubmitRace()
{
    const QString text = m_race->text();
    const QList<RaceInfo> found = ::getFilteredListRaceInfo(m_listRace, text);
    if (found.isEmpty()) {
        if (!text.isEmpty()) {
            showSimpleAlert(this, QString(), QStringLiteral("Race inexistante"), QStringLiteral("fermer"));
            m_race->editor()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    m_race->setText(orEmpty(found.first().nomRaceFr));
    setModified();
    getData_fillListSoinsByRace(orEmpty(found.first().idRace), m_idToiletteurSelected);
    redraw();
}

// Each call numbers itself in m_soinsRun. A reply from an older call, one that comes after
// clearSoinsFields, or one that does not parse leaves the list unchanged. No overlay covers this
// load.
void AttentePage::getData_fillListSoinsByRace(const QString &idRace, const QString &idToiletteur)
{
    const int run = ++m_soinsRun;
    post(CaseHoraireRequests::getSoinsByRaceToiletteur,
         CaseHoraireRequests::soinsByRaceFields(m_license, idRace, idToiletteur), [this, run](const WebReply &reply) {
             // Only the services of the breed last asked for.
             if (run != m_soinsRun)
                 return;
             const auto soins = CaseHoraireRequests::recordsOf<SoinsInfo>(reply);
             if (!soins)
                 return;
             m_listSoins = *soins;
             m_listCodeSoins.clear();
             m_listDescSoins.clear();
             for (const SoinsInfo &s : std::as_const(m_listSoins)) {
                 m_listCodeSoins.append(orEmpty(s.codeDisplay));
                 m_listDescSoins.append(orEmpty(s.descSoins));
             }
             // For an entry from a loaded appointment, soinsAfterLoad gets the appointment's code
             // and its result goes through onSelectSoins, which marks a change. Otherwise the
             // result only replaces the field's text.
             const bool fromAppointment = m_idCaseHoraire != QLatin1String("0") && m_caseHoraire;
             const QString soinsText = soinsAfterLoad(
                 m_soins->text(), m_listCodeSoins,
                 fromAppointment ? std::optional<QString>(orEmpty(m_caseHoraire->codeDisplay)) : std::nullopt);
             if (fromAppointment)
                 onSelectSoins(soinsText);
             else
                 m_soins->setText(soinsText);
             redraw();
         });
}

// Empties the services list, the menu's codes and names, and the field.
void AttentePage::clearSoinsFields()
{
    // A services reply still on its way is for a breed no longer chosen.
    ++m_soinsRun;
    m_listSoins.clear();
    m_listCodeSoins.clear();
    m_listDescSoins.clear();
    m_soins->setText(QString());
}

// Any choice counts as a change, even the code already shown.
void AttentePage::onSelectSoins(const QString &code)
{
    m_soins->setText(code);
    setModified();
    redraw();
}
