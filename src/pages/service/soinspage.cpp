/*
 * Builds and drives the service editor. Index 0 of the stack holds the "Infos" form over a filter
 * band and the breed tick list; index 1 holds the groomer tick list, matching the tab indices.
 * Every user change calls setModified and then redraw, which sets visibility, rebuilds both lists
 * from SoinsBreedList and SoinsGroomerList, and lets checkLists post whatever is missing. Moving
 * to the second tab validates the form. prepareSave builds no request until the form is shown and
 * valid and both lists have loaded for the current species.
 */
#include "pages/service/soinspage.h"

#include "pages/common/formrules.h"
#include "pages/common/recordappbar.h"
#include "pages/service/soinsrequests.h"
#include "pages/service/ticklistwidget.h"
#include "util/langue.h"
#include "widgets/accessiblerole.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/multiselectdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString pageTitle(const QString &idSoins)
{
    // "0" marks a new service. Both titles come to 26 characters: 12 + 14 and 11 + 15.
    return idSoins == QLatin1String("0") ? QStringLiteral("Nouveau soin") + QString(14, QLatin1Char(' '))
                                         : QStringLiteral("Modif. soin") + QString(15, QLatin1Char(' '));
}

// Shown when a save is asked for from the "Toiletteur" tab.
const QString kTabToast = QStringLiteral("Revenez au 1er onglet pour sauvegarder");

} // namespace

SoinsPage::SoinsPage(const QString &idSoins, const QString &license, const QString &codeSoins,
                     const QString &nomEspece, QWidget *parent)
    : RecordPage(pageTitle(idSoins), parent)
    , m_idSoins(idSoins)
    , m_license(license)
    , m_codeSoinsCheck(codeSoins)
    , m_tabs(new TabRowBar({Langue::infos(), QStringLiteral("Toiletteur")}))
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("soinsPage"));
    // The caller's species name is what the breeds were last asked with:
    // the first query still goes out, with the empty "Espèce".
    Q_UNUSED(nomEspece)

    appBar()->setBottom(m_tabs);

    // Stack order sets the tab mapping: the infos page is index 0 and the groomers are index 1.
    // buildInfos creates m_breedList, so the rowTapped connection below must come after it.
    m_groomerList = new TickListWidget(Langue::listeDesEmployes());
    m_stack->addWidget(buildInfos());
    m_stack->addWidget(m_groomerList);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);
    setBodyLayout(column);

    connect(m_tabs, &TabRowBar::currentChanged, this, &SoinsPage::onTabChanged);
    // The index a row reports is the model index given with setRows, so toggling hits the right
    // breed even when filters hide rows.
    connect(m_breedList, &TickListWidget::rowTapped, this, [this](int index) {
        setModified();
        m_breeds.toggle(index);
        redraw();
    });
    connect(m_groomerList, &TickListWidget::rowTapped, this, [this](int index) {
        setModified();
        m_groomers.toggle(index);
        redraw();
    });

    // A new service starts from the default form. An existing one waits for its record, which
    // fillSoinsInfo fills in once it arrives.
    if (m_idSoins == QLatin1String("0")) {
        fill(newSoinsForm());
    } else {
        expectRecordLoad();
    }
}

QWidget *SoinsPage::buildInfos()
{
    m_inactif = makeCheckBox(QStringLiteral("Inactif"));
    m_desc = new FormFieldWidget(QStringLiteral("Desc. soin"));
    m_code = new FormFieldWidget(QStringLiteral("Code"));
    m_espece = new FormFieldWidget(QStringLiteral("Espèce"));
    m_prix = new FormFieldWidget(Langue::prix());
    m_minutes = new FormFieldWidget(Langue::dureeMinute());
    m_isExtra = makeCheckBox(QStringLiteral("est Extra"));
    m_parents = new FormFieldWidget(QStringLiteral("Soins parents"));
    m_tarifAbsolu = makeCheckBox(QStringLiteral("Tarif fixe"));
    m_tempsAbsolu = makeCheckBox(QStringLiteral("Temps fixe"));
    m_allRaces = makeCheckBox(QStringLiteral("Pour toutes races"));
    m_dispoWeb = makeCheckBox(QStringLiteral("Dispo. RDV web"));
    m_breedList = new TickListWidget(QStringLiteral("Races"));

    m_code->setValueInputHints(Qt::ImhUppercaseOnly);
    // Typing can't change the species; its text comes from the menu, the loaded record or the
    // first species name.
    m_espece->setReadOnly(true);
    m_especeMenu = addFieldButton(m_espece, FrameIcon::ExpandMore, QStringLiteral("Espèce"));
    for (FormFieldWidget *number : {m_prix, m_minutes})
        number->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    // The parents text is set only through the multi-select dialog, as bracketed codes.
    m_parents->setReadOnly(true);
    m_parentsButton = addFieldButton(m_parents, FrameIcon::ExpandMore, QStringLiteral("Soins parents"));

    auto *form = new QWidget;
    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(16, 8, 16, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->addWidget(m_inactif, 0, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(m_desc, 1, 0, 1, 3);
    grid->addWidget(m_code, 1, 3);
    grid->addWidget(m_espece, 2, 0, 1, 2);
    grid->addWidget(m_prix, 2, 2);
    grid->addWidget(m_minutes, 2, 3);
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    setAccessibleRole(separator, QAccessible::Separator);
    separator->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
    grid->addWidget(separator, 3, 0, 1, 4);
    grid->addWidget(m_isExtra, 4, 0, Qt::AlignLeft);
    grid->addWidget(m_parents, 4, 1, 1, 3);
    grid->addWidget(m_tarifAbsolu, 5, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_tempsAbsolu, 5, 2, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_allRaces, 6, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_dispoWeb, 6, 2, 1, 2, Qt::AlignLeft);
    // All four grid columns take equal width, so the spans above divide the row into quarters.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);

    auto *infos = new QWidget;
    auto *column = new QVBoxLayout(infos);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(form);
    column->addWidget(buildFilters());
    column->addWidget(m_breedList, 1);
    column->addStretch(0);

    // Check boxes: each change is a change of the service.
    for (QCheckBox *box : {m_inactif, m_isExtra, m_tarifAbsolu, m_tempsAbsolu, m_allRaces, m_dispoWeb}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            setModified();
            redraw();
        });
    }
    // Typed fields only mark the page modified. None of them affects visibility or a list, so no
    // redraw is needed.
    for (FormFieldWidget *typed : {m_desc, m_code, m_prix, m_minutes})
        connect(typed, &FormFieldWidget::edited, this, [this] { setModified(); });
    formatMoneyWhenLeft(m_prix);
    formatWholeWhenEntered(m_minutes);
    connect(m_especeMenu, &QToolButton::clicked, this, [this] {
        // The menu offers m_nomEspeces as it stands, which is empty until the species reply
        // arrives.
        ChoiceMenu::open(m_especeMenu, m_nomEspeces, [this](const QString &name) { onSelectEspece(name); });
    });
    connect(m_parentsButton, &QToolButton::clicked, this, &SoinsPage::showMultiSelectSoins);
    return infos;
}

QWidget *SoinsPage::buildFilters()
{
    m_filters = new QWidget;
    m_filters->setObjectName(QStringLiteral("breedFilters"));
    m_filters->setAttribute(Qt::WA_StyledBackground);
    // The style is scoped by object name, so only the band and its check boxes take the primary
    // colour.
    m_filters->setStyleSheet(QStringLiteral("#breedFilters { background: %1; } #breedFilters QCheckBox { color: white; }")
                                 .arg(Theme::primary().name()));
    m_recherche = new FormFieldWidget(QStringLiteral("Recherche race"));
    m_taille = new FormFieldWidget(QStringLiteral("Taille"));
    // On the band, the hints inside the fields name them.
    m_recherche->setLabel(QString());
    m_taille->setLabel(QString());
    m_racesCochees = makeCheckBox(QStringLiteral("Races cochées"));
    QToolButton *search = addFieldButton(m_recherche, FrameIcon::Search, QStringLiteral("Recherche race"));
    QToolButton *searchTaille = addFieldButton(m_taille, FrameIcon::Search, QStringLiteral("Recherche taille"));
    // The size field carries two buttons: search, which focuses the field, and a menu of the
    // loaded size names.
    m_tailleMenu = addFieldButton(m_taille, FrameIcon::ExpandMore, QStringLiteral("Taille"));
    auto *grid = new QGridLayout(m_filters);
    grid->setContentsMargins(16, 4, 16, 8);
    grid->setHorizontalSpacing(16);
    grid->addWidget(m_recherche, 0, 0, 1, 2);
    grid->addWidget(m_taille, 1, 0);
    grid->addWidget(m_racesCochees, 1, 1, Qt::AlignLeft | Qt::AlignBottom);

    connect(search, &QToolButton::clicked, m_recherche->lineEdit(), [this] { m_recherche->lineEdit()->setFocus(); });
    connect(searchTaille, &QToolButton::clicked, m_taille->lineEdit(), [this] { m_taille->lineEdit()->setFocus(); });
    // A new race search clears the size filter. Only the breed rows are rebuilt, since no request
    // depends on the filters.
    connect(m_recherche, &FormFieldWidget::edited, this, [this] {
        m_taille->setText(QString());
        showBreeds();
    });
    connect(m_taille, &FormFieldWidget::edited, this, &SoinsPage::showBreeds);
    // Showing only ticked breeds clears the race search so no text hides a ticked row.
    connect(m_racesCochees, &QCheckBox::clicked, this, [this] {
        m_recherche->setText(QString());
        redraw();
    });
    connect(m_tailleMenu, &QToolButton::clicked, this, [this] {
        ChoiceMenu::open(m_tailleMenu, m_sizes.names, [this](const QString &name) { onSelectTaille(name); });
    });
    return m_filters;
}

void SoinsPage::pageOpened()
{
    // The species list and the size classes are asked for on every opening. The breed and groomer
    // queries go out from the redraw below through checkLists.
    fillListEspeceInfo();
    ::fillListTailleInfo(this, m_license, [this](SizeClasses sizes) {
        // The reply can come after the page has closed, and is then ignored.
        if (!isClosed())
            m_sizes = std::move(sizes);
    });
    // A new service gets its empty record later, when the groomers' reply finds no record and
    // calls fillSoinsInfo.
    if (m_idSoins != QLatin1String("0"))
        fillSoinsInfo();
    redraw();
}

SoinsForm SoinsPage::form() const
{
    SoinsForm form;
    form.descSoins = m_desc->text();
    form.codeSoins = m_code->text();
    form.espece = m_espece->text();
    form.prix = m_prix->text();
    form.minutes = m_minutes->text();
    form.soinsParents = m_parents->text();
    form.inactif = m_inactif->isChecked();
    form.tempsAbsolu = m_tempsAbsolu->isChecked();
    form.tarifAbsolu = m_tarifAbsolu->isChecked();
    form.dispoWeb = m_dispoWeb->isChecked();
    form.isExtra = m_isExtra->isChecked();
    form.allRaces = m_allRaces->isChecked();
    return form;
}

void SoinsPage::fill(const SoinsForm &form)
{
    m_desc->setText(form.descSoins);
    m_code->setText(form.codeSoins);
    m_espece->setText(form.espece);
    m_prix->setText(form.prix);
    m_minutes->setText(form.minutes);
    m_parents->setText(form.soinsParents);
    m_inactif->setChecked(form.inactif);
    m_tempsAbsolu->setChecked(form.tempsAbsolu);
    m_tarifAbsolu->setChecked(form.tarifAbsolu);
    m_dispoWeb->setChecked(form.dispoWeb);
    m_isExtra->setChecked(form.isExtra);
    m_allRaces->setChecked(form.allRaces);
}

void SoinsPage::redraw()
{
    // Replies that arrive after closing reach here and must not touch the widgets or post again.
    if (isClosed())
        return;
    // Parents apply only to extras. "Pour toutes races" hides the breed filters and the breed
    // list, but their ticks are kept and still posted.
    m_parents->setVisible(m_isExtra->isChecked());
    m_filters->setVisible(!m_allRaces->isChecked());
    m_breedList->setVisible(!m_allRaces->isChecked());
    showBreeds();
    showGroomers();
    // checkLists runs last, so it judges the state just shown.
    checkLists();
}

void SoinsPage::showBreeds()
{
    // Every breed is tested, and indices record the model index of each row shown. For example, if
    // breeds 0 and 2 pass, indices is [0, 2] and a tap on the second row toggles breed 2.
    const BreedFilter filter{m_recherche->text(), m_taille->text(), m_racesCochees->isChecked()};
    QList<TickRow> rows;
    QList<int> indices;
    const QList<RaceInfo> &races = m_breeds.races();
    for (int i = 0; i < races.size(); ++i) {
        const bool ticked = m_breeds.ticks().at(i);
        if (breedShown(races.at(i), ticked, filter)) {
            rows << breedRow(races.at(i), ticked);
            indices << i;
        }
    }
    m_breedList->setRows(rows, indices);
    // The list shows progress until a first breed reply is in, even while a later query is out.
    m_breedList->setWaiting(!m_breeds.hasList());
}

void SoinsPage::showGroomers()
{
    QList<TickRow> rows;
    QList<int> indices;
    const QList<ToiletteurInfo> &groomers = m_groomers.groomers();
    for (int i = 0; i < groomers.size(); ++i) {
        rows << groomerRow(groomers.at(i), m_groomers.ticks().at(i));
        indices << i;
    }
    m_groomerList->setRows(rows, indices);
    m_groomerList->setWaiting(!m_groomers.isPublished());
}

void SoinsPage::onTabChanged(int index)
{
    // showTab sets the bar's index itself, and this flag keeps that change from being taken as a
    // tap.
    if (m_switchingTab)
        return;
    // Only a tap towards "Toiletteur" checks the form it leaves.
    if (index == 1 && m_shownTab != 1 && !validateInfos()) {
        showTab(0);
        return;
    }
    showTab(index);
}

void SoinsPage::showTab(int index)
{
    m_switchingTab = true;
    m_tabs->setCurrentIndex(index);
    m_switchingTab = false;
    m_stack->setCurrentIndex(index);
    m_shownTab = index;
    redraw();
}

bool SoinsPage::validateInfos()
{
    bool valid = true;
    for (FormFieldWidget *required : {m_desc, m_code, m_espece, m_prix, m_minutes}) {
        // Every required field gets its message, so all the errors show at once.
        required->setErrorText(requiredFieldMessage(required->text()));
        valid = valid && required->errorText().isEmpty();
    }
    if (m_prix->errorText().isEmpty())
        valid = checkMoneyField(m_prix) && valid;
    if (m_minutes->errorText().isEmpty())
        valid = checkMinutesField(m_minutes) && valid;
    return valid;
}

void SoinsPage::onSelectEspece(const QString &name)
{
    setModified();
    // The new name reaches checkLists through redraw, which posts a breed query because
    // m_answeredFor no longer matches.
    m_espece->setText(name);
    // The parent choices stay those of the species shown when the species
    // arrived; the breeds follow the new name at once.
    redraw();
}

void SoinsPage::onSelectTaille(const QString &name)
{
    setModified();
    m_taille->setText(name);
    m_recherche->setText(QString());
    redraw();
}

void SoinsPage::showMultiSelectSoins()
{
    QList<MultiSelectDialogItem> items;
    // Each code serves as both key and label. The list stays empty until fillMultiListSoins has
    // answered.
    for (const QString &code : m_parentCodes)
        items.append({code, code});
    MultiSelectDialog::ask(this, items, m_parentChosen, QStringLiteral("Soins parents"),
                           [this](const std::optional<QStringList> &chosen) {
                               // A cancelled dialog or a closed page changes nothing.
                               if (!chosen || isClosed())
                                   return;
                               const QString before = m_parents->text();
                               m_parentChosen = *chosen;
                               m_parents->setText(bracketCodes(m_parentChosen));
                               // The page counts as modified only when the bracketed text differs,
                               // so confirming the same set is no change.
                               if (m_parents->text() != before)
                                   setModified();
                               redraw();
                           });
}

std::optional<RecordPage::SaveRequest> SoinsPage::prepareSave()
{
    // The form to check is not on screen under "Toiletteur".
    if (m_shownTab == 1) {
        showTab(0);
        textToast(this, kTabToast);
        return std::nullopt;
    }
    if (!validateInfos())
        return std::nullopt;
    // Before they arrive the save would post every breed unlinked and every
    // groomer allowed.
    if (!m_breeds.isLoadedFor(m_espece->text()) || !m_groomers.isPublished()) {
        textToast(this, stillLoadingToast());
        return std::nullopt;
    }
    // The breed ids and the groomer codes come from the ticks. A groomer text of "" means none
    // singled out.
    return SaveRequest{kUpdateSoinsEndpoint,
                       updateSoinsFields(m_license, m_idSoins, form(), idEspeceOf(m_especes, m_espece->text()),
                                         m_breeds.raceIds(), m_groomers.toiletteurs())};
}

SaveReplyRules SoinsPage::saveReplyRules() const
{
    // The reply text "doublon" is shown as the duplicate service code message.
    return {{{QStringLiteral("doublon"), QStringLiteral("doublon de code soin")}}};
}
