/*
 * Runs the breed editor page. It builds the form, fills it blank for id "0" or from the loaded
 * record, and asks the server for the size classes, the breed and the services of the chosen
 * species. Picking a size class sets the species text, may clear the linked services, and reloads
 * the service choices. The linked-services dialog writes the ticked codes back as bracketed text.
 * prepareSave checks the required and numeric fields and, once all pass, posts the insert with the
 * size class that the species text names.
 */
#include "pages/breed/racepage.h"

#include "pages/breed/racerequests.h"
#include "pages/common/formrules.h"
#include "util/langue.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/multiselectdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString pageTitle(const QString &idRace)
{
    // Id "0" means a new breed and picks the creation title. Each title ends in a run of spaces,
    // 14 or 15 of them.
    return idRace == QLatin1String("0") ? QStringLiteral("Nouvelle race") + QString(14, QLatin1Char(' '))
                                        : QStringLiteral("Modif. race") + QString(15, QLatin1Char(' '));
}

} // namespace

RacePage::RacePage(const QString &idRace, const QString &license, QWidget *parent)
    : RecordPage(pageTitle(idRace), parent)
    , m_idRace(idRace)
    , m_license(license)
{
    setObjectName(QStringLiteral("racePage"));
    buildForm();
    // A new breed is filled at once. A stored one waits for the record that pageOpened asks for.
    if (m_idRace == QLatin1String("0"))
        fill(newRaceForm());
    else
        expectRecordLoad();
}

void RacePage::pageOpened()
{
    ::fillListTailleInfo(this, m_license, [this](SizeClasses sizes) {
        // The callback checks isClosed because a closed page may still exist when the reply
        // arrives.
        if (!isClosed())
            m_sizes = std::move(sizes);
    });
    // Only a stored breed has a record to load. Its species' services are asked once that record
    // is read.
    if (m_idRace != QLatin1String("0"))
        fillRaceInfo();
}

void RacePage::buildForm()
{
    m_inactif = makeCheckBox(QStringLiteral("Inactif"));
    m_nom = new FormFieldWidget(Langue::race());
    m_espece = new FormFieldWidget(QStringLiteral("Espèce"));
    m_prix = new FormFieldWidget(Langue::prix());
    m_minutes = new FormFieldWidget(Langue::dureeMinute());
    m_soins = new FormFieldWidget(Langue::soins());
    // Species and services are read-only, so they change only through their buttons.
    m_espece->setReadOnly(true);
    m_soins->setReadOnly(true);
    m_prix->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    m_minutes->setValueInputHints(Qt::ImhDigitsOnly);
    m_tailleMenu = addFieldButton(m_espece, FrameIcon::ExpandMore, QStringLiteral("Espèce"));
    m_soinsButton = addFieldButton(m_soins, FrameIcon::ExpandMore, QStringLiteral("Soins associés à la race"));

    auto *column = new QVBoxLayout;
    column->addWidget(m_inactif, 0, Qt::AlignLeft);
    column->addWidget(m_nom);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(m_espece, 2);
    row->addWidget(m_prix, 1);
    row->addWidget(m_minutes, 1);
    column->addLayout(row);
    column->addWidget(m_soins);
    column->addStretch(1);
    setScrollingForm(column);

    const auto modifies = [this] { setModified(); };
    connect(m_inactif, &QCheckBox::clicked, this, modifies);
    // Only the check box and the typed fields mark the page modified here. The species and the
    // services mark it in onSelectTaille and in the dialog's callback.
    for (FormFieldWidget *typed : {m_nom, m_prix, m_minutes})
        connect(typed, &FormFieldWidget::edited, this, modifies);
    formatMoneyWhenLeft(m_prix);
    formatWholeWhenEntered(m_minutes);
    connect(m_tailleMenu, &QToolButton::clicked, this, [this] {
        // The menu lists the loaded size-class names, which stay empty until the size classes
        // arrive.
        ChoiceMenu::open(m_tailleMenu, m_sizes.names, [this](const QString &name) { onSelectTaille(name); });
    });
    connect(m_soinsButton, &QToolButton::clicked, this, &RacePage::showMultiSelectSoins);
}

RaceForm RacePage::form() const
{
    RaceForm form;
    form.nomRace = m_nom->text();
    form.espece = m_espece->text();
    form.prix = m_prix->text();
    form.minutes = m_minutes->text();
    form.soins = m_soins->text();
    form.inactif = m_inactif->isChecked();
    return form;
}

void RacePage::fill(const RaceForm &form)
{
    m_nom->setText(form.nomRace);
    m_espece->setText(form.espece);
    m_prix->setText(form.prix);
    m_minutes->setText(form.minutes);
    m_soins->setText(form.soins);
    m_inactif->setChecked(form.inactif);
}

void RacePage::fillRaceInfo()
{
    post(kGetRaceByIdEndpoint, getRaceByIdFields(m_license, m_idRace), [this](const WebReply &reply) {
        const auto races = readRaceByIdReply(reply);
        // recordLoadAnswered is handed a retry that reposts this load. An empty list leaves the
        // form as it was.
        recordLoadAnswered(reply, races.has_value(), [this] { fillRaceInfo(); });
        if (!races || races->isEmpty())
            return;
        const RaceInfo &race = races->first();
        fill(raceFormFromRecord(race));
        fillMultiListSoins(orEmpty(race.idEspece));
    });
}

void RacePage::fillMultiListSoins(const QString &idEspece)
{
    m_choicesEspece = idEspece;
    const FormFields fields = getSoinsByIdEspeceFields(m_license, idEspece);
    post(kGetSoinsByIdEspeceEndpoint, fields, [this, idEspece](const WebReply &reply) {
        // A reply for a species chosen before the last one is late.
        if (idEspece != m_choicesEspece)
            return;
        const auto services = readSoinsByEspeceReply(reply);
        if (!services)
            return;
        // The ticks come from the codes in the current services text, so the dialog opens with the
        // linked services ticked. A reply that fails to read keeps the previous choices.
        const ServiceChoices choices = ::serviceChoices(*services, m_soins->text());
        m_choices = choices.choices;
        m_ticked = choices.ticked;
    });
}

void RacePage::onSelectTaille(const QString &name)
{
    const qsizetype chosen = m_sizes.names.indexOf(name);
    // A name that is not among the loaded size classes is ignored.
    if (chosen < 0)
        return;
    setModified();
    // This is decided before setText, while the field still holds the previous size. Example:
    // moving between two sizes of species A keeps the services; moving to a size of species B
    // clears the text, the ticks and the choices.
    const bool keep = sizeChoiceKeepsServices(m_sizes, m_espece->text(), name);
    m_espece->setText(name);
    if (!keep) {
        m_soins->setText(QString());
        m_ticked.clear();
        m_choices.clear();
    }
    // The choices are reloaded for the chosen size's species in both cases.
    fillMultiListSoins(orEmpty(m_sizes.list.at(chosen).idEspece));
}

void RacePage::showMultiSelectSoins()
{
    QList<MultiSelectDialogItem> items;
    // The dialog lists a code and a description for each choice. It is empty until the service
    // list has arrived.
    for (const ServiceChoice &choice : m_choices)
        items.append({choice.codeSoins, choice.descSoins});
    MultiSelectDialog::ask(this, items, m_ticked, QStringLiteral("Soins associés à la race"),
                           [this](const std::optional<QStringList> &ticked) {
                               // Cancel gives no list. An answer that arrives after the page
                               // closed is ignored.
                               if (!ticked || isClosed())
                                   return;
                               const QString before = m_soins->text();
                               m_ticked = *ticked;
                               m_soins->setText(bracketCodes(m_ticked));
                               // The page is marked modified only when the bracket text changes,
                               // so confirming the same ticks leaves it unmodified.
                               if (m_soins->text() != before)
                                   setModified();
                           });
}

std::optional<RecordPage::SaveRequest> RacePage::prepareSave()
{
    m_nom->setErrorText(requiredFieldMessage(m_nom->text()));
    m_espece->setErrorText(especeMessage(m_sizes, m_espece->text()));
    m_prix->setErrorText(requiredFieldMessage(m_prix->text()));
    m_minutes->setErrorText(requiredFieldMessage(m_minutes->text()));
    // The number checks run only on a field that passed the required check, so each field shows at
    // most one message.
    if (m_prix->errorText().isEmpty())
        checkMoneyField(m_prix);
    if (m_minutes->errorText().isEmpty())
        checkMinutesField(m_minutes);
    for (FormFieldWidget *f : {m_nom, m_espece, m_prix, m_minutes}) {
        if (!f->errorText().isEmpty())
            return std::nullopt;
    }
    // especeMessage has passed, so the species text names a loaded size class and indexOf finds
    // it. With duplicate names, the first class wins.
    const TailleInfo &taille = m_sizes.list.at(m_sizes.names.indexOf(m_espece->text()));
    return SaveRequest{kInsertRaceEndpoint, insertRaceFields(m_license, m_idRace, form(), taille)};
}

SaveReplyRules RacePage::saveReplyRules() const
{
    // Empty rules: the page adds no special handling of the save reply.
    return {};
}
