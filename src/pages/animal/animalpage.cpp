/*
 * Builds and runs the page that creates or edits one animal. The constructor builds every widget
 * once and, for the id "0", fills the defaults of a new animal. pageOpened then posts the breed
 * list request and, for an existing animal, the record request, whose reply fills the form and the
 * stored pictures. Typing a breed drives the suggestion list, and choosing or submitting one
 * recomputes both totals from m_listRace. prepareSave checks the fields and returns the save
 * request, and the picture slots are uploaded in savePosted.
 */
#include "pages/animal/animalpage.h"

#include "pages/animal/animalrequests.h"
#include "pages/common/formrules.h"
#include "pages/common/pictureslotrules.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/suggestionlistwidget.h"
#include "util/langue.h"
#include "util/numbers.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The id "0" marks a new animal; each title is padded with trailing spaces, 14 or 15 of them.
QString pageTitle(const QString &idAnimal)
{
    return idAnimal == QLatin1String("0") ? QStringLiteral("Nouvel animal") + QString(14, QLatin1Char(' '))
                                          : QStringLiteral("Modif. animal") + QString(15, QLatin1Char(' '));
}

// Both widgets get stretch 1, so the row splits evenly between them; the returned row has no
// parent until a layout takes it.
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

} // namespace

AnimalPage::AnimalPage(const QString &idAnimal, const QString &idClient, const QString &license,
                       const PageFactory::Settings &paramApp, const QStringList &listNomToiletteur,
                       QWidget *parent)
    : RecordPage(pageTitle(idAnimal), parent)
    , m_idAnimal(idAnimal)
    , m_idClient(idClient)
    , m_license(license)
    , m_paramApp(paramApp)
    , m_listNomToiletteur(listNomToiletteur)
{
    setObjectName(QStringLiteral("animalPage"));
    // The last entry is "Tous", which no animal prefers.
    if (!m_listNomToiletteur.isEmpty())
        m_listNomToiletteur.removeLast();
    // The widgets must exist before fill writes to them; an existing animal is filled later, when
    // its record arrives after pageOpened.
    buildForm();
    if (m_idAnimal == QLatin1String("0"))
        fill(newAnimalForm(QDate::currentDate()));
}

void AnimalPage::pageOpened()
{
    // The breed reply and the record reply are separate requests and may arrive in either order,
    // so m_listRace can still be empty when the record fills the form.
    getData_fillListRace();
    if (m_idAnimal != QLatin1String("0"))
        fillInfoAnimal();
}

void AnimalPage::buildForm()
{
    m_inactif = makeCheckBox(QStringLiteral("Inactif"));
    m_nom = new FormFieldWidget(Langue::nomAnimal());
    m_race = new FormFieldWidget(Langue::race());
    m_tarifExtra = new FormFieldWidget(QStringLiteral("Tarif extra"));
    m_totalPrix = new FormFieldWidget(QStringLiteral("Total prix"));
    m_tempsExtra = new FormFieldWidget(QStringLiteral("Minutes extra"));
    m_totalDuree = new FormFieldWidget(QStringLiteral("Total duree"));
    m_anniversaire = new FormFieldWidget(QStringLiteral("anniversaire"));
    m_toiletteurPref = new FormFieldWidget(Langue::toiletteurPrefere());
    m_note = new FormFieldWidget(Langue::noteAnimal(), FormFieldWidget::Kind::MultiLine);
    m_rappelAutorise = makeCheckBox(QStringLiteral("Rappel autorisé"));
    m_rappelAEnvoyer = makeCheckBox(QStringLiteral("Rappel à envoyer"));
    m_dateRappel = new FormFieldWidget(QStringLiteral("Date de rappel"));

    // The totals are never typed; only calculPrix, calculDuree, submitRace and fill write them.
    showAsComputed(m_totalPrix);
    showAsComputed(m_totalDuree);
    for (FormFieldWidget *number : {m_tarifExtra, m_tempsExtra})
        number->setValueInputHints(Qt::ImhFormattedNumbersOnly);
    // The birthday changes only through the date picker or the clear button.
    m_anniversaire->setReadOnly(true);
    QToolButton *clear = addFieldButton(m_anniversaire, FrameIcon::Cancel, QStringLiteral("Effacer"));
    // Named by its field, described by its list.
    QToolButton *menu = addFieldButton(m_toiletteurPref, FrameIcon::ExpandMore, Langue::listeDesEmployes());
    menu->setAccessibleName(Langue::toiletteurPrefere());
    m_dateRappel->setReadOnly(true);
    // Kept as a member because showReminderState recolours this icon whenever a reminder box
    // changes.
    m_dateRappelIcon = addFieldButton(m_dateRappel, FrameIcon::Calendar, QStringLiteral("Date de rappel"));

    auto *column = new QVBoxLayout;
    column->addWidget(m_inactif, 0, Qt::AlignLeft);
    column->addWidget(pair(m_nom, m_race));
    column->addWidget(pair(m_tarifExtra, m_totalPrix));
    column->addWidget(pair(m_tempsExtra, m_totalDuree));
    column->addWidget(pair(m_anniversaire, m_toiletteurPref));
    column->addWidget(m_note);

    auto *rappelBar = new QWidget;
    rappelBar->setObjectName(QStringLiteral("rappelBar"));
    rappelBar->setAttribute(Qt::WA_StyledBackground);
    rappelBar->setStyleSheet(QStringLiteral("#rappelBar { background: %1; } QLabel, QCheckBox { color: white; }")
                                 .arg(Theme::primary().name()));
    auto *rappelRow = new QHBoxLayout(rappelBar);
    rappelRow->setContentsMargins(8, 4, 8, 4);
    auto *rappelText = new QLabel(QStringLiteral("  RAPPEL PROCHAIN RDV"));
    rappelText->setTextFormat(Qt::PlainText);
    rappelRow->addWidget(rappelText, 1);
    rappelRow->addWidget(m_rappelAutorise);
    column->addWidget(rappelBar);
    PictureSlotsOptions pictureOptions;
    pictureOptions.qualityOffsets[0] = pictureOptions.qualityOffsets[1] = kAnimalPictureOffset;
    // When the settings hold nothing, the slots get an empty salon id.
    m_pictures = new PictureSlotsArea(pictureOptions, m_paramApp ? orEmpty(m_paramApp->idSalon) : QString());
    column->addWidget(m_pictures);
    column->addWidget(m_rappelAEnvoyer, 0, Qt::AlignLeft);
    column->addWidget(m_dateRappel);
    column->addStretch(1);
    setScrollingForm(column);

    m_raceSuggestions = new SuggestionListWidget(m_race, body());

    const auto modifies = [this] { setModified(); };
    connect(m_pictures, &PictureSlotsArea::modified, this, modifies);
    connect(m_inactif, &QCheckBox::clicked, this, modifies);
    // The reminder boxes also refresh the date's look, because together they decide whether the
    // date can be picked.
    connect(m_rappelAutorise, &QCheckBox::clicked, this, [this] {
        setModified();
        showReminderState();
    });
    connect(m_rappelAEnvoyer, &QCheckBox::clicked, this, [this] {
        setModified();
        showReminderState();
    });
    // m_race is left out here: onRaceEdited marks the page modified as well as refreshing the
    // suggestions.
    for (FormFieldWidget *typed : {m_nom, m_tarifExtra, m_tempsExtra, m_toiletteurPref, m_note})
        connect(typed, &FormFieldWidget::edited, this, modifies);
    connect(m_race, &FormFieldWidget::edited, this, &AnimalPage::onRaceEdited);
    connect(m_race->lineEdit(), &QLineEdit::returnPressed, this, &AnimalPage::submitRace);
    connect(m_raceSuggestions, &SuggestionListWidget::chosen, this, [this](int row) {
        // value returns an empty string for a row outside the list, so such a choice empties the
        // breed.
        chooseRace(m_raceSuggestions->suggestions().value(row));
    });
    // Leaving either extra field formats it and recomputes its total.
    connect(m_tarifExtra, &FormFieldWidget::focusChanged, this, [this](bool focused) {
        if (!focused)
            onTarifExtraFocusChanged();
    });
    connect(m_tempsExtra, &FormFieldWidget::focusChanged, this, [this](bool focused) {
        if (!focused)
            onTempsExtraFocusChanged();
    });
    connect(m_anniversaire, &FormFieldWidget::activated, this, &AnimalPage::onBirthdayTap);
    connect(clear, &QToolButton::clicked, this, &AnimalPage::clearBirthday);
    connect(menu, &QToolButton::clicked, this, [this, menu] {
        ChoiceMenu::open(menu, m_listNomToiletteur, [this](const QString &name) { onSelectToiletteur(name); });
    });
    connect(m_dateRappel, &FormFieldWidget::activated, this, &AnimalPage::onReminderTap);
    connect(m_dateRappelIcon, &QToolButton::clicked, this, &AnimalPage::onReminderTap);
}

AnimalForm AnimalPage::form() const
{
    AnimalForm form;
    form.nomAnimal = m_nom->text();
    form.race = m_race->text();
    form.tarifExtra = m_tarifExtra->text();
    form.tempsExtra = m_tempsExtra->text();
    form.totalPrix = m_totalPrix->text();
    form.totalDuree = m_totalDuree->text();
    form.note = m_note->text();
    form.anniversaire = m_anniversaire->text();
    form.toiletteurPref = m_toiletteurPref->text();
    form.dateRappel = m_dateRappel->text();
    form.inactif = m_inactif->isChecked();
    form.rappelAutorise = m_rappelAutorise->isChecked();
    form.rappelAEnvoyer = m_rappelAEnvoyer->isChecked();
    return form;
}

// setChecked does not emit clicked, so the reminder look is refreshed here explicitly.
void AnimalPage::fill(const AnimalForm &form)
{
    m_nom->setText(form.nomAnimal);
    m_race->setText(form.race);
    m_tarifExtra->setText(form.tarifExtra);
    m_tempsExtra->setText(form.tempsExtra);
    m_totalPrix->setText(form.totalPrix);
    m_totalDuree->setText(form.totalDuree);
    m_note->setText(form.note);
    m_anniversaire->setText(form.anniversaire);
    m_toiletteurPref->setText(form.toiletteurPref);
    m_dateRappel->setText(form.dateRappel);
    m_inactif->setChecked(form.inactif);
    m_rappelAutorise->setChecked(form.rappelAutorise);
    m_rappelAEnvoyer->setChecked(form.rappelAEnvoyer);
    showReminderState();
}

void AnimalPage::getData_fillListRace()
{
    // A reply that did not arrive or cannot be read leaves m_listRace as it was, empty at first,
    // so suggestions and totals then find no breed.
    post(kGetRaceEndpoint, getRaceFields(m_license), [this](const WebReply &reply) {
        if (const auto races = readRaceListReply(reply))
            m_listRace = *races;
    });
}

void AnimalPage::fillInfoAnimal()
{
    loadRecord<AnimalInfo>(kGetAnimalByIdEndpoint, getAnimalByIdFields(m_license, m_idAnimal), &m_idAnimal,
                           readAnimalReply, [this](const AnimalInfo &animal) {
                               // Kept for saveSucceeded, which needs the image names stored before
                               // the save.
                               m_animal = animal;
                               fill(animalFormFromRecord(animal, QDate::currentDate()));
                               m_pictures->showStored(orEmpty(animal.image1), orEmpty(animal.image2));
                               // Cleared after fill so the freshly loaded record counts as
                               // unmodified.
                               setModified(false);
                           });
}

void AnimalPage::calculPrix()
{
    // When the rule gives no total, the shown total stays as it was.
    if (const auto total = ::calculPrix(m_listRace, m_race->text(), m_tarifExtra->text()))
        m_totalPrix->setText(*total);
}

void AnimalPage::calculDuree()
{
    if (const auto total = ::calculDuree(m_listRace, m_race->text(), m_tempsExtra->text()))
        m_totalDuree->setText(*total);
}

void AnimalPage::onRaceEdited()
{
    setModified();
    QStringList names;
    for (const RaceInfo &race : animal::getFilteredListRaceInfo(m_listRace, m_race->text()))
        names << orEmpty(race.nomRaceFr);
    // Each keystroke replaces the list with the names of the breeds that match the text.
    m_raceSuggestions->showSuggestions(names, QStringLiteral("Aucun résultat"));
}

void AnimalPage::chooseRace(const QString &nomRaceFr)
{
    setModified();
    m_race->setText(nomRaceFr);
    calculDuree();
    calculPrix();
}

void AnimalPage::submitRace()
{
    setModified();
    m_raceSuggestions->dismiss();
    const QString text = m_race->text();
    // An empty breed resets both totals; with no match found it then returns without any alert.
    if (text.isEmpty()) {
        m_totalDuree->setText(QStringLiteral("0"));
        m_totalPrix->setText(QStringLiteral("0.00"));
    }
    const std::optional<RaceInfo> match = firstRaceMatch(m_listRace, text);
    if (!match) {
        if (text.isEmpty())
            return;
        // A non-empty text that matches no breed shows an alert and leaves the text and totals as
        // they are.
        auto *alert = new AlertDialog(this, QString(), raceInexistante());
        alert->addRaisedButton(QStringLiteral("fermer"));
        // The breed field takes the keys again once the alert is gone.
        connect(alert, &QObject::destroyed, m_race->lineEdit(), [edit = m_race->lineEdit()] { edit->setFocus(); });
        alert->open();
        return;
    }
    // A partly typed name is replaced by the full name of the first match, and the totals follow
    // that breed.
    m_race->setText(orEmpty(match->nomRaceFr));
    calculDuree();
    calculPrix();
}

void AnimalPage::onTarifExtraFocusChanged()
{
    // A text that is no amount stays as typed, its message under it.
    if (checkMoneyField(m_tarifExtra))
        m_tarifExtra->setText(getMoneyFormat(m_tarifExtra->text()));
    // The price is recomputed even when the amount is invalid; calculPrix then decides what the
    // total becomes.
    calculPrix();
}

void AnimalPage::onTempsExtraFocusChanged()
{
    if (checkMinutesField(m_tempsExtra))
        m_tempsExtra->setText(getIntFormat(m_tempsExtra->text()));
    calculDuree();
}

void AnimalPage::onSelectToiletteur(const QString &name)
{
    m_toiletteurPref->setText(name);
    setModified();
}

// The tap right after "Effacer" opens nothing: the button sits inside the
// field, and a second press there is taken as meant for the button.
void AnimalPage::onBirthdayTap()
{
    // std::exchange reads the flag and resets it, so only the one tap right after clearing is
    // swallowed.
    if (!std::exchange(m_birthdayCleared, false))
        pickDateInto(m_anniversaire, birthdayPickerStart(m_anniversaire->text()));
}

void AnimalPage::clearBirthday()
{
    m_anniversaire->setText(QString());
    setModified();
    m_birthdayCleared = true;
}

void AnimalPage::onReminderTap()
{
    // Same condition as showReminderState: the picker opens only while both boxes are ticked.
    if (m_rappelAutorise->isChecked() && m_rappelAEnvoyer->isChecked())
        pickDateInto(m_dateRappel, reminderPickerStart(m_dateRappel->text(), QDate::currentDate()));
}

// The reminder date can be chosen only while both boxes are ticked.
void AnimalPage::showReminderState()
{
    const bool open = m_rappelAutorise->isChecked() && m_rappelAEnvoyer->isChecked();
    m_dateRappel->setValueLook(open ? QColor(0x21, 0x21, 0x21) : QColor(0x9E, 0x9E, 0x9E), false);
    m_dateRappelIcon->setIcon(frameIcon(FrameIcon::Calendar, open ? Theme::primary() : QColor(0x9E, 0x9E, 0x9E)));
}

std::optional<RecordPage::SaveRequest> AnimalPage::prepareSave()
{
    // The required messages are set first; the format checks run only where no message was set, so
    // a missing value keeps its own message.
    m_nom->setErrorText(requiredFieldMessage(m_nom->text()));
    m_tarifExtra->setErrorText(requiredFieldMessage(m_tarifExtra->text()));
    m_tempsExtra->setErrorText(requiredFieldMessage(m_tempsExtra->text()));
    if (m_tarifExtra->errorText().isEmpty())
        checkMoneyField(m_tarifExtra);
    if (m_tempsExtra->errorText().isEmpty())
        checkMinutesField(m_tempsExtra);
    // An empty message means firstRaceMatch finds a breed, and the dereference below relies on
    // that.
    const QString raceError = raceMessage(m_listRace, m_race->text());
    m_race->setErrorText(raceError);
    // A partly typed breed is completed before the save reads it.
    if (raceError.isEmpty())
        m_race->setText(orEmpty(firstRaceMatch(m_listRace, m_race->text())->nomRaceFr));
    // Every field is checked before any early return, so all the messages show at once.
    for (FormFieldWidget *f : {m_nom, m_tarifExtra, m_tempsExtra, m_race}) {
        if (!f->errorText().isEmpty())
            return std::nullopt;
    }
    // A picture still being compressed blocks the save; only a toast is shown.
    if (m_pictures->isBusy()) {
        textToast(this, pictureStillCompressingToast());
        return std::nullopt;
    }
    const AnimalPictures pictures{m_pictures->fileName(1), m_pictures->fileName(2)};
    return SaveRequest{kUpdateAnimalEndpoint,
                       updateAnimalFields(m_license, m_idAnimal, m_idClient, form(), m_listRace, pictures)};
}

SaveReplyRules AnimalPage::saveReplyRules() const
{
    // A save reply matching "doublon" is answered with the duplicate-phone toast.
    return {{{QStringLiteral("doublon"), doublonTelephoneToast()}}};
}

void AnimalPage::savePosted()
{
    // The picture slots are uploaded once the save request has left.
    m_pictures->uploadSlots();
}

void AnimalPage::saveSucceeded()
{
    // m_animal is empty for a new animal, so the slots get no earlier image names.
    m_pictures->saveSucceeded(m_animal ? orEmpty(m_animal->image1) : QString(),
                              m_animal ? orEmpty(m_animal->image2) : QString());
}
