// The Infos and Notes tabs of the appointment editor: every row, top to
// bottom, with what each control shows and calls.
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/editorwidgets.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/clientpartwidget.h"
#include "pages/common/numberfieldrules.h"
#include "pages/common/picturetilebutton.h"
#include "util/colors.h"
#include "util/langue.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/swatchbutton.h"
#include "widgets/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lays the widgets side by side, 8 px apart, each with its own stretch factor, and returns a
// layout that has no parent yet; the caller owns it once it adds it. The stretch factors share out
// the row's spare width: {{nomAnimal, 3}, {tarifExtra, 2}, {tempsExtra, 2}} gives 3/7, 2/7 and
// 2/7.
QHBoxLayout *rowOf(const QList<QPair<QWidget *, int>> &widgets)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (const auto &[widget, stretch] : widgets)
        row->addWidget(widget, stretch);
    return row;
}

} // namespace

// Adds a leading icon drawn in couleurClient and records the field, the index returned by
// addLeadingIcon and the icon's kind in m_clientIcons. When icon is non-null, the same index is
// also written through it, as buildPhoneRow does for each phone's buttons.
void CaseHorairePage::addClientIcon(FormFieldWidget *field, FrameIcon kind, int *icon)
{
    const int added = field->addLeadingIcon(frameIconPixmap(kind, couleurClient, 20));
    m_clientIcons.append({field, added, kind});
    if (icon)
        *icon = added;
}

// Any edit of a field built here sets isModified. Fields made with a plain FormFieldWidget (the
// phones, race, address, care code, date) do not mark the page this way and need their own
// handling.
FormFieldWidget *CaseHorairePage::markingField(const QString &caption, bool multiLine)
{
    auto *field = new FormFieldWidget(caption, multiLine ? FormFieldWidget::Kind::MultiLine
                                                         : FormFieldWidget::Kind::Line);
    connect(field, &FormFieldWidget::edited, this, [this] { isModified = true; });
    return field;
}

// The form sits inside a borderless scroll area that resizes it, so the tab can be taller than the
// page. Top to bottom the form holds the client band, the client block, the animal band and rows,
// the appointment rows, and a closing empty band. A final stretch pushes everything upward.
QWidget *CaseHorairePage::buildInfosTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("infosTab"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // The scroll area takes no keyboard focus, so Tab moves only between the fields inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    tabLayout->addWidget(scroll);

    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("infosForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    column->addWidget(buildClientHeader());
    auto *client = new QVBoxLayout;
    client->setContentsMargins(8, 4, 8, 4);
    client->addWidget(buildPhoneRow());

    prenomClientController = markingField(Langue::prenom());
    prenomClientController->setObjectName(QStringLiteral("prenomClient"));
    nomClientController = markingField(Langue::nom());
    nomClientController->setObjectName(QStringLiteral("nomClient"));
    // Both name fields are required through requiredError and show the person icon in the client
    // colour.
    for (FormFieldWidget *field : {prenomClientController, nomClientController}) {
        addClientIcon(field, FrameIcon::Person);
        field->setCheck(&requiredError);
    }
    client->addLayout(rowOf({{prenomClientController, 1}, {nomClientController, 1}}));

    // The client note has no caption and spans several lines.
    noteClientController = markingField(QString(), true);
    noteClientController->setObjectName(QStringLiteral("noteClient"));
    client->addWidget(noteClientController);

    // A type-ahead field: typing alone is no change of the appointment.
    adresseDepController = new AddressFieldWidget(Langue::adresse());
    adresseDepController->setObjectName(QStringLiteral("adresseDep"));
    adresseDepController->setTextPixelSize(13);
    addClientIcon(adresseDepController, FrameIcon::Home);
    m_adresseRow = adresseDepController;
    client->addWidget(adresseDepController);

    courrielController = markingField(Langue::courriel());
    courrielController->setObjectName(QStringLiteral("courriel"));
    courrielController->setValueInputHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The mail icon uses the theme colour and goes through addLeadingIcon directly, so unlike the
    // other client icons it is not recorded in m_clientIcons.
    courrielController->addLeadingIcon(frameIconPixmap(FrameIcon::Mail, Theme::primary(), 20));
    m_courrielRow = courrielController;
    client->addWidget(courrielController);
    column->addLayout(client);

    titreAnimalController = formBandText(QStringLiteral("titreAnimal"));
    column->addWidget(formBand({titreAnimalController}));
    column->addWidget(buildAnimalRows());

    column->addWidget(buildAppointmentRows());
    column->addWidget(formBand({}));
    column->addStretch(1);
    scroll->setWidget(form);

    // This list must be set after all three builders have run, because it reads pointers that
    // buildPhoneRow, buildAnimalRows and buildAppointmentRows assign. It names 19 fields, from the
    // phones through to the appointment note.
    m_formFields = {telMaisonController,  telCellController,    prenomClientController, nomClientController,
                    noteClientController, adresseDepController, courrielController,     nomAnimalController,
                    tarifExtraController, tempsExtraController, nomRaceController,      toiletteurPrefController,
                    noteAnimalController, codeSoinsController,  prixFinalController,    prixAvTxController,
                    dateHeureController,  dureeController,      noteRDVController};
    // Runs last, once every client and animal field it may connect to exists.
    connectClientAnimalParts();
    return tab;
}

QWidget *CaseHorairePage::buildClientHeader()
{
    // The header band holds the title on the left and the client search on the right, in white
    // text on the band colour.
    titreClientController = formBandText(QStringLiteral("titreClient"));

    rechercheClientController = new QLineEdit;
    rechercheClientController->setObjectName(QStringLiteral("rechercheClient"));
    rechercheClientController->setPlaceholderText(Langue::rechercheClient());
    rechercheClientController->setAccessibleName(Langue::rechercheClient());
    rechercheClientController->setFrame(false);
    rechercheClientController->setAlignment(Qt::AlignRight);
    whiteOnFormBand(rechercheClientController, 13);
    // The icon is a button on the accessibility bus: it needs a name.
    rechercheClientController->addAction(frameIcon(FrameIcon::Search, Qt::white, 20), QLineEdit::TrailingPosition)
        ->setText(Langue::rechercheClient());
    // m_clientSearch and rechercheClientController point to the same line edit.
    m_clientSearch = rechercheClientController;

    QWidget *bar = formBand({titreClientController, rechercheClientController});
    rechercheClientController->setMinimumWidth(180);
    return bar;
}

QWidget *CaseHorairePage::buildPhoneRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    telMaisonController = new FormFieldWidget(Langue::telMaison());
    telMaisonController->setObjectName(QStringLiteral("telMaison"));
    telCellController = new FormFieldWidget(Langue::telCell());
    telCellController->setObjectName(QStringLiteral("telCell"));
    telCellController->setHint(Langue::telCell());

    // Each phone gets identical setup from its own tuple: the field, the PhoneButtons that will
    // hold its swap, clear and icon index, and the icon to show.
    const QList<std::tuple<FormFieldWidget *, PhoneButtons *, FrameIcon>> phones{
        {telMaisonController, &m_telMaisonButtons, FrameIcon::Phone},
        {telCellController, &m_telCellButtons, FrameIcon::Smartphone}};
    for (const auto &[field, buttons, icon] : phones) {
        field->setTextPixelSize(13);
        field->setValueInputHints(Qt::ImhDialableCharactersOnly);
        // An existing appointment's phones are plain fields; a new one's look
        // clients up, and typing there is no change yet.
        connect(field, &FormFieldWidget::edited, this, [this] {
            // An idCaseHoraire of "0" marks a new appointment, so typing in its phones leaves
            // isModified unchanged.
            if (idCaseHoraire != QLatin1String("0"))
                isModified = true;
        });
        // Both swap buttons call the same swapPhones slot, whichever phone they sit in.
        buttons->swap = fieldIconButton(icon, Theme::primary(), Langue::inverserTel());
        connect(buttons->swap, &QToolButton::clicked, this, &CaseHorairePage::swapPhones);
        // Both clear buttons share one label, so they would be indistinguishable to a screen
        // reader without the per-phone accessible name set next.
        buttons->clear = fieldIconButton(FrameIcon::Close, QColor(0x61, 0x61, 0x61), QStringLiteral("Effacer le client"));
        // Two of them, one in each phone: each is named by its own.
        buttons->clear->setAccessibleName(QStringLiteral("Effacer le client (%1)")
                                              .arg(field == telMaisonController ? Langue::telMaison() : Langue::telCell()));
        // Clearing empties every client field, not just this phone, and then redraws the page.
        connect(buttons->clear, &QToolButton::clicked, this, [this] {
            clearClientFields();
            redraw();
        });
        field->addLeading(buttons->swap);
        // The icon's index is kept in buttons->icon as well as in m_clientIcons.
        addClientIcon(field, icon, &buttons->icon);
        field->addTrailing(buttons->clear);
        layout->addWidget(field, 1);
    }
    return row;
}

QWidget *CaseHorairePage::buildAnimalRows()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(8, 4, 8, 4);

    nomAnimalController = markingField(Langue::nomAnimal());
    nomAnimalController->setObjectName(QStringLiteral("nomAnimal"));
    // The animal name is required; the trailing button only stores m_animalMenu here, and its
    // click is wired elsewhere.
    nomAnimalController->setCheck(&requiredError);
    m_animalMenu = fieldIconButton(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), Langue::nomAnimal());
    nomAnimalController->addTrailing(m_animalMenu);

    // These two short captions are literals, not Langue strings.
    tarifExtraController = markingField(QStringLiteral("prix sup"));
    tarifExtraController->setObjectName(QStringLiteral("tarifExtra"));
    tempsExtraController = markingField(QStringLiteral("min. sup"));
    tempsExtraController->setObjectName(QStringLiteral("tempsExtra"));
    for (FormFieldWidget *field : {tarifExtraController, tempsExtraController})
        field->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    // "champ obligatoire" would point at a field nobody emptied.
    tarifExtraController->setCheck(
        [this](const QString &text) { return tarifExtraMessage(text, tarifExtraUnreadable); });
    // Once any text is typed, tarifExtraUnreadable clears, so the unreadable-price message goes
    // away. Emptying the field again leaves the flag as it was.
    connect(tarifExtraController, &FormFieldWidget::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            tarifExtraUnreadable = false;
    });
    // The extra minutes use the required-minutes rule, unlike the extra price above.
    tempsExtraController->setCheck(&requiredMinutesMessage);
    column->addLayout(rowOf({{nomAnimalController, 3}, {tarifExtraController, 2}, {tempsExtraController, 2}}));

    // A type-ahead field: typing alone is no change of the appointment.
    nomRaceController = new FormFieldWidget(Langue::race());
    nomRaceController->setObjectName(QStringLiteral("nomRace"));
    m_breedGlyph = new QLabel;
    m_breedGlyph->setObjectName(QStringLiteral("breedGlyph"));
    nomRaceController->addLeading(m_breedGlyph);
    // Runs on every keystroke; redrawBreedGlyph redraws the pixmap only when the cat/animal kind
    // actually changes.
    connect(nomRaceController, &FormFieldWidget::textChanged, this, [this] { redrawBreedGlyph(); });

    toiletteurPrefController = markingField(Langue::toiletteurPrefere());
    toiletteurPrefController->setObjectName(QStringLiteral("toiletteurPref"));
    // Named by its field, described by its list.
    QToolButton *groomers =
        fieldIconButton(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), Langue::listeDesEmployes());
    groomers->setAccessibleName(Langue::toiletteurPrefere());
    // The menu is anchored to the button, and choosing a name goes through onSelectToiletteur.
    connect(groomers, &QToolButton::clicked, this, [this, groomers] {
        ChoiceMenu::open(groomers, listNomToiletteur, [this](const QString &nom) { onSelectToiletteur(nom); });
    });
    toiletteurPrefController->addTrailing(groomers);
    column->addLayout(rowOf({{nomRaceController, 1}, {toiletteurPrefController, 1}}));

    noteAnimalController = markingField(Langue::noteAnimal(), true);
    noteAnimalController->setObjectName(QStringLiteral("noteAnimal"));
    column->addWidget(noteAnimalController);

    // Two photo tiles sit side by side; a stretch keeps them packed to the left.
    m_tile1 = new PictureTileButton(QStringLiteral("Photo 1"));
    m_tile2 = new PictureTileButton(QStringLiteral("Photo 2"));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(16);
    tiles->addWidget(m_tile1);
    tiles->addWidget(m_tile2);
    tiles->addStretch(1);
    column->addLayout(tiles);

    m_removalRow = new QWidget;
    auto *removals = new QHBoxLayout(m_removalRow);
    removals->setContentsMargins(0, 0, 0, 0);
    removals->setSpacing(16);
    m_remove1 = fieldIconButton(FrameIcon::RemoveCircle, QColor(0xF4, 0x43, 0x36), QStringLiteral("Retirer l'image 1"));
    m_remove2 = fieldIconButton(FrameIcon::RemoveCircle, QColor(0xF4, 0x43, 0x36), QStringLiteral("Retirer l'image 2"));
    // Each remove button has a fixed 60 px width and keeps its space when hidden, so hiding one
    // does not shift the other or change the row height.
    for (QToolButton *remove : {m_remove1, m_remove2}) {
        remove->setFixedWidth(60);
        QSizePolicy policy = remove->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        remove->setSizePolicy(policy);
        removals->addWidget(remove);
    }
    removals->addStretch(1);
    column->addWidget(m_removalRow);
    return rows;
}

QWidget *CaseHorairePage::buildAppointmentRows()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);

    QLabel *infoRdv = formBandText(QStringLiteral("titreRdv"));
    // The leading space pads the title away from the band's edge.
    infoRdv->setText(QLatin1Char(' ') + Langue::infoRdv());
    auto *bordure = new QLabel(Langue::border());
    whiteOnFormBand(bordure, 14);
    m_borderSquare = new SwatchButton(40);
    m_borderSquare->setObjectName(QStringLiteral("borderSquare"));
    QToolButton *borders = bandIconButton(FrameIcon::ExpandMore, Qt::white, Langue::border());
    borders->setObjectName(QStringLiteral("borderMenuButton"));
    // The border menu opens from either the expand button or the colour swatch, and is anchored to
    // the expand button in both cases. The chosen index goes to onSelectBorder.
    const auto openBorders = [this, borders] {
        openBorderMenu(borders, listItemBordure, [this](int index) { onSelectBorder(index); });
    };
    connect(borders, &QToolButton::clicked, this, openBorders);
    connect(m_borderSquare, &QAbstractButton::clicked, this, openBorders);
    column->addWidget(formBand({infoRdv, bordure, m_borderSquare, borders}));

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(8, 4, 8, 4);
    // The care code is read-only and changes only through the menu below. onSelectSoins then
    // recomputes the duration and the price, and the price in turn recomputes the pre-tax amount.
    codeSoinsController = new FormFieldWidget(Langue::soins());
    codeSoinsController->setObjectName(QStringLiteral("codeSoins"));
    codeSoinsController->setReadOnly(true);
    codeSoinsController->setCheck(&requiredError);
    QToolButton *soins = fieldIconButton(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), Langue::listeSoins());
    connect(soins, &QToolButton::clicked, this, [this, soins] {
        // describedEntries pairs each code in listCodeSoins with its description for display, and
        // the callback receives the code.
        ChoiceMenu::open(soins, describedEntries(listCodeSoins, listDescSoins),
                         [this](const QString &code) { onSelectSoins(code); });
    });
    codeSoinsController->addTrailing(soins);

    prixFinalController = markingField(Langue::prix());
    prixFinalController->setObjectName(QStringLiteral("prixFinal"));
    prixFinalController->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    prixFinalController->setCheck(&requiredMoneyMessage);
    // When the price loses focus, a valid price is reformatted and the pre-tax amount is
    // recomputed; an invalid one only shows its error.
    connect(prixFinalController, &FormFieldWidget::focusChanged, this, &CaseHorairePage::onPrixFocusChanged);

    // Read-only and greyed, this field is written only by calculTaxes.
    prixAvTxController = new FormFieldWidget(Langue::prixAvTx());
    prixAvTxController->setObjectName(QStringLiteral("prixAvTx"));
    prixAvTxController->setReadOnly(true);
    prixAvTxController->setValueLook(QColor(0x75, 0x75, 0x75), true);
    fields->addLayout(rowOf({{codeSoinsController, 1}, {prixFinalController, 1}, {prixAvTxController, 1}}));

    m_extraTags = new SoinsExtraTagsWidget;
    connect(m_extraTags, &SoinsExtraTagsWidget::chipTapped, this, &CaseHorairePage::openSoinsExtra);
    connect(m_extraTags, &SoinsExtraTagsWidget::removeTapped, this, &CaseHorairePage::askRemoveSoinsExtraTag);
    fields->addWidget(m_extraTags);
    auto *ajouter = new QPushButton(Langue::ajouterExtra());
    ajouter->setObjectName(QStringLiteral("ajouterExtra"));
    ajouter->setFlat(true);
    ajouter->setCursor(Qt::PointingHandCursor);
    QPalette link = ajouter->palette();
    link.setColor(QPalette::ButtonText, QColor(0x19, 0x76, 0xD2));
    ajouter->setPalette(link);
    QFont linkFont = ajouter->font();
    linkFont.setPixelSize(14);
    linkFont.setUnderline(true);
    ajouter->setFont(linkFont);
    connect(ajouter, &QPushButton::clicked, this, &CaseHorairePage::addSoinsExtraTag);
    fields->addWidget(ajouter, 0, Qt::AlignLeft);

    dateHeureController = new FormFieldWidget(Langue::dateRdv());
    dateHeureController->setObjectName(QStringLiteral("dateHeure"));
    dateHeureController->setReadOnly(true);
    dateHeureController->addLeadingIcon(frameIconPixmap(FrameIcon::Calendar, Theme::primary(), 20));
    // The date can only be set through the picker that opens when the field is activated.
    connect(dateHeureController, &FormFieldWidget::activated, this, &CaseHorairePage::showDateHeurePicker);

    dureeController = markingField(Langue::dureeMinute());
    dureeController->setObjectName(QStringLiteral("duree"));
    dureeController->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    // The duration can be typed, or derived from an end time chosen with the timer button: the end
    // picker turns the chosen end into minutes after the start date.
    dureeController->setCheck(&dureeError);
    QToolButton *fin = fieldIconButton(FrameIcon::Timer, Theme::primary(), Langue::saisirHeureFin());
    fin->setObjectName(QStringLiteral("heureFinButton"));
    connect(fin, &QToolButton::clicked, this, &CaseHorairePage::showDateHeureFinPicker);
    dureeController->addLeading(fin);
    // When the duration loses focus, a valid number is reformatted; any other text is left as
    // typed.
    connect(dureeController, &FormFieldWidget::focusChanged, this, &CaseHorairePage::onDureeFocusChanged);
    fields->addLayout(rowOf({{dateHeureController, 3}, {dureeController, 2}}));

    noteRDVController = markingField(Langue::noteRdv(), true);
    noteRDVController->setObjectName(QStringLiteral("noteRDV"));
    fields->addWidget(noteRDVController);
    column->addLayout(fields);
    return rows;
}

QWidget *CaseHorairePage::buildNotesTab()
{
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setObjectName(QStringLiteral("notesTab"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *title = formBandText(QStringLiteral("titreNotes"));
    title->setText(QStringLiteral("NOTES CLIENT"));
    column->addWidget(formBand({title}));
    auto *notes = new QVBoxLayout;
    notes->setContentsMargins(8, 4, 8, 4);
    // With no settings loaded, a default ParamAppInfo is used, so the captions come from its
    // defaults.
    const ParamAppInfo settings = paramApp.value_or(ParamAppInfo());
    const std::array<OptionalText, 3> captions{settings.labelNote2, settings.labelNote3, settings.labelNote4};
    // The three extra notes are numbered 2 to 4. Each note takes over the text kept in m_notesKept
    // while the tab was unbuilt. That copy is then cleared, because from now on noteText and
    // setNoteText use the widget.
    for (int index = 0; index < 3; ++index) {
        FormFieldWidget *note = markingField(QString(), true);
        note->setObjectName(QStringLiteral("noteClient%1").arg(index + 2));
        labelNote(note, captions.at(index), index + 2);
        note->setText(m_notesKept.at(index));
        m_notesKept.at(index).clear();
        m_notes.at(index) = note;
        notes->addWidget(note);
    }
    column->addLayout(notes);
    column->addWidget(formBand({}));
    column->addStretch(1);
    scroll->setWidget(form);
    return scroll;
}

void CaseHorairePage::labelNote(FormFieldWidget *note, const OptionalText &caption, int number)
{
    // Without a caption, the label is left empty and the field gets a numbered value name instead,
    // for example "Note client 3" for the second note.
    note->setLabel(orEmpty(caption));
    // A note the salon left without a caption still has a name.
    if (orEmpty(caption).isEmpty())
        note->setValueName(QStringLiteral("Note client %1").arg(number));
}

void CaseHorairePage::ensureTab(int index)
{
    QWidget *tab = nullptr;
    // Only the first note pointer is checked, because buildNotesTab fills all three together.
    if (index == kNotesTab && !m_notes.front())
        tab = buildNotesTab();
    else if (index == kHistoryTab && !m_history)
        tab = buildHistoryTab();
    if (!tab)
        return;
    // In the stand-in's place, so that the tab bar's indexes stay.
    QWidget *standIn = m_tabs->widget(index);
    m_tabs->insertWidget(index, tab);
    m_tabs->removeWidget(standIn);
    delete standIn;
}

FormFieldWidget *CaseHorairePage::noteField(int index)
{
    // Builds the Notes tab on demand, so the returned pointer is never null for an index from 0 to
    // 2.
    ensureTab(kNotesTab);
    return m_notes.at(index);
}

void CaseHorairePage::setNoteText(int index, const QString &text)
{
    // Before the Notes tab exists, the text is kept in m_notesKept, and buildNotesTab moves it
    // into the field.
    if (FormFieldWidget *note = m_notes.at(index))
        note->setText(text);
    else
        m_notesKept.at(index) = text;
}

QString CaseHorairePage::noteText(int index) const
{
    const FormFieldWidget *note = m_notes.at(index);
    // Reads from the same place setNoteText last wrote to: the field once it exists, the kept text
    // before that.
    return note ? note->text() : m_notesKept.at(index);
}

void CaseHorairePage::redrawBreedGlyph()
{
    // The kind is cached in the label's glyph property. The pixmap is rebuilt only when the kind
    // changes, so typing one non-cat breed after another keeps "animal" and redraws nothing.
    const bool chat = nomRaceController->text() == Langue::chat();
    const QString kind = chat ? QStringLiteral("chat") : QStringLiteral("animal");
    if (m_breedGlyph->property("glyph").toString() == kind)
        return;
    m_breedGlyph->setProperty("glyph", kind);
    m_breedGlyph->setPixmap(frameIconPixmap(chat ? FrameIcon::Cat : FrameIcon::Paw, Theme::primary(), 20));
}
