/*
 * Lays out a form with a template field, a groomer field and two date fields, all read-only and
 * filled from menus or date pickers. Opening the page fetches the templates into listModeleHoraire
 * and listNomModele, which the template menu reads each time it opens. save validates both fields,
 * turns the groomer's name into its id, then either deletes the range's grey slots or applies the
 * chosen template to each day of the range. Both requests keep the busy overlay up through
 * setLoading until they are answered, and isLoading makes save ignore presses meanwhile. Both
 * dates start at the date of the dateDebut argument.
 */
#include "pages/schedule/horairepage.h"

#include "pages/common/formrules.h"
#include "pages/common/recordappbar.h"
#include "pages/common/savereply.h"
#include "pages/export/exportpagerules.h"
#include "pages/schedule/horairerequests.h"
#include "pages/schedule/horairerules.h"
#include "pages/schedule/modelehorairerequests.h"
#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

HorairePage::HorairePage(const QString &license, const QStringList &listIdToiletteur,
                         const QStringList &listNomToiletteur, const QString &nomToiletteur,
                         const QDateTime &dateDebut, const std::optional<ParamAppInfo> &, QWidget *parent)
    : Page(parent)
    , license(license)
    , listIdToiletteur(listIdToiletteur)
    , listNomToiletteur(listNomToiletteur)
    , dateDebut(dateDebut.date())
    , dateFin(dateDebut.date())
    , m_appBar(new RecordAppBar(QStringLiteral("Horaire")))
    , m_modele(new FormFieldWidget(QStringLiteral("Modele Horaire")))
    , m_toiletteur(new FormFieldWidget(QStringLiteral("Toiletteur")))
    , m_dateDebut(new FormFieldWidget(QStringLiteral("Date début")))
    , m_dateFin(new FormFieldWidget(QStringLiteral("Date fin")))
{
    // Without autoFillBackground, the palette's white Window colour would not be painted behind
    // the page.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_modele->setHint(QStringLiteral("Sélectionnez un modèle"));
    m_modele->setCheck(&requiredFieldMessage);
    // The check returns the message only for empty text, and an empty string for any other text.
    m_toiletteur->setCheck([](const QString &text) { return text.isEmpty() ? enterTermValueMessage() : QString(); });
    for (FormFieldWidget *field : {m_modele, m_toiletteur, m_dateDebut, m_dateFin})
        field->setReadOnly(true);
    const QColor grey(0x61, 0x61, 0x61);
    m_modeleMenu = appBarIconButton(FrameIcon::ExpandMore, QStringLiteral("Modele Horaire"), grey);
    m_modele->addTrailing(m_modeleMenu);
    m_toiletteurMenu = appBarIconButton(FrameIcon::ExpandMore, Langue::listeDesEmployes(), grey);
    m_toiletteur->addTrailing(m_toiletteurMenu);
    m_toiletteur->setText(nomToiletteur);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(16, 8, 16, 16);
    form->setSpacing(8);
    for (FormFieldWidget *field : {m_modele, m_toiletteur, m_dateDebut, m_dateFin})
        form->addWidget(field);
    form->addStretch(1);
    auto *content = new QWidget;
    content->setLayout(form);
    // widgetResizable makes the content take the view's width, and the layout's final stretch
    // keeps the fields at the top.
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(scroll, 1);
    // Over the whole page, app bar included: nothing starts while a request runs.
    m_busy = new BusyOverlay(this);
    m_busy->setObjectName(QStringLiteral("horaireBusyOverlay"));

    connect(m_appBar, &RecordAppBar::backPressed, this, &HorairePage::onLeavePage);
    setBackButton(m_appBar->backButton());
    connect(m_appBar, &RecordAppBar::savePressed, this, &HorairePage::save);
    // The menus read their entries as they open: templates that arrive
    // later are offered without a redraw.
    const auto openModeles = [this] {
        ChoiceMenu::open(m_modeleMenu, listNomModele, [this](const QString &nom) { onSelectModele(nom); });
    };
    connect(m_modeleMenu, &QToolButton::clicked, this, openModeles);
    connect(m_modele, &FormFieldWidget::activated, this, openModeles);
    const auto openGroomers = [this] {
        // this-> is needed because the constructor parameter of the same name hides the member.
        // The lambda captures only this, so it reads the member list.
        ChoiceMenu::open(m_toiletteurMenu, this->listNomToiletteur,
                         [this](const QString &nom) { onSelectToiletteur(nom); });
    };
    connect(m_toiletteurMenu, &QToolButton::clicked, this, openGroomers);
    connect(m_toiletteur, &FormFieldWidget::activated, this, openGroomers);
    connect(m_dateDebut, &FormFieldWidget::activated, this, &HorairePage::showPickerDateDeb);
    connect(m_dateFin, &FormFieldWidget::activated, this, &HorairePage::showPickerDateFin);
    // Writes both date fields, which at this point hold the same date.
    redraw();
}

void HorairePage::pageOpened()
{
    // Until this reply arrives, listNomModele is empty and the template menu offers nothing.
    fillListModele();
}

void HorairePage::fillListModele()
{
    post(kGetModeleHoraireEndpoint, licenseFields(license), [this](const WebReply &reply) {
        const auto modeles = readModeleHoraireReply(reply);
        // A reply that does not read as templates leaves both lists as they were and shows no
        // message.
        if (!modeles)
            return;
        listModeleHoraire = *modeles;
        // The template names in reply order, then the grey-slot deletion entry last.
        listNomModele = modeleMenuEntries(listModeleHoraire);
    });
}

void HorairePage::redraw()
{
    // ISO format, YYYY-MM-DD.
    m_dateDebut->setText(dateDebut.toString(Qt::ISODate));
    m_dateFin->setText(dateFin.toString(Qt::ISODate));
}

void HorairePage::onSelectModele(const QString &nomModele)
{
    m_modele->setText(nomModele);
}

void HorairePage::onSelectToiletteur(const QString &nom)
{
    m_toiletteur->setText(nom);
}

void HorairePage::showPickerDateDeb()
{
    showDatePicker(true);
}

void HorairePage::showPickerDateFin()
{
    showDatePicker(false);
}

void HorairePage::showDatePicker(bool debut)
{
    // Both pickers open at the end date.
    const QString label = debut ? QStringLiteral("Date début") : QStringLiteral("Date fin");
    // The picker can answer after the page is gone, so the callback checks the guard before it
    // touches any member.
    const QPointer<HorairePage> self(this);
    auto *picker = DatePickerDialog::ask(this, label, dateFin, firstPickableDate(), lastPickableDate(),
                                         [self, debut](const QDate &picked) {
                                             if (!self)
                                                 return;
                                             // Both ends are written back from the rules' result,
                                             // whichever end was picked, and then the fields are
                                             // redrawn.
                                             const ExportDates before{self->dateDebut, self->dateFin};
                                             const ExportDates dates = debut ? pickedDateDebut(before, picked)
                                                                             : pickedDateFin(before, picked);
                                             self->dateDebut = dates.debut;
                                             self->dateFin = dates.fin;
                                             self->redraw();
                                         });
    picker->setObjectName(debut ? QStringLiteral("dateDebutPicker") : QStringLiteral("dateFinPicker"));
    picker->closeWith(this);
}

void HorairePage::save()
{
    // A running request or a closed page makes a save press do nothing.
    if (isLoading || isClosed())
        return;
    // Both fields are validated before either result is tested. A single && would skip the second
    // check, and its error would not show.
    const bool modeleValid = m_modele->validate();
    const bool toiletteurValid = m_toiletteur->validate();
    if (!modeleValid || !toiletteurValid)
        return;
    // A name the list does not hold has no id: nothing is sent with a made-up one.
    const QString idToiletteur =
        selectedGroomerId({listNomToiletteur, listIdToiletteur}, m_toiletteur->text());
    if (idToiletteur.isEmpty()) {
        textToast(this, chooseToiletteurMessage());
        return;
    }
    const QString debut = dateDebut.toString(Qt::ISODate);
    const QString fin = dateFin.toString(Qt::ISODate);
    // The deletion entry is not a template: it sends the two range dates instead of a template id
    // and a day list.
    if (m_modele->text() == supressionCasesGrises()) {
        deleteCaseNAByDate(debut, fin, idToiletteur);
        return;
    }
    // A name with no template gives the id "0". A three-day range sends three ISO dates, each
    // followed by ";".
    insertCaseNaFromModel(idModeleForName(listModeleHoraire, m_modele->text()), dayListText(dateDebut, dateFin),
                          idToiletteur);
}

void HorairePage::setLoading(bool loading)
{
    // The flag and the overlay always change together, so the overlay is up exactly while save is
    // blocked.
    isLoading = loading;
    m_busy->setBusy(loading);
}

void HorairePage::insertCaseNaFromModel(const QString &idModeleHoraire, const QString &dates,
                                        const QString &idToiletteur)
{
    setLoading(true);
    post(kInsertCaseNaFromModeleEndpoint, insertCaseNaFromModeleFields(license, idModeleHoraire, dates, idToiletteur),
         [this](const WebReply &reply) {
             // Loading is cleared before the reply is read, so after a refusal the page can be
             // used and saved again.
             setLoading(false);
             const SaveReplyReading reading = readSaveReply(reply, horaireSaveRules());
             if (reading.saved) {
                 // Only an accepted apply closes the page. A refusal leaves it open with the
                 // toast.
                 closePage(QStringLiteral("saved"));
                 return;
             }
             textToastBottom(this, reading.toast);
         });
}

void HorairePage::deleteCaseNAByDate(const QString &dateDeb, const QString &dateFin, const QString &idToiletteur)
{
    setLoading(true);
    post(kDeleteCaseNaByDatesEndpoint, deleteCaseNaByDatesFields(license, dateDeb, dateFin, idToiletteur),
         [this](const WebReply &reply) {
             setLoading(false);
             const SaveReplyReading reading = readSaveReply(reply, horaireSaveRules());
             if (!reading.saved) {
                 textToastBottom(this, reading.toast);
                 return;
             }
             // Set before the dialog opens, so from now on the back arrow closes the page with
             // "saved".
             isDeleted = true;
             const QPointer<HorairePage> self(this);
             showConfirmDialog(this, QStringLiteral("Traitement réussi"),
                               QStringLiteral("Voulez-vous appliquer un autre modèle horaire ?"), Theme::primary(),
                               QStringLiteral("Appliquer un autre modèle"), QStringLiteral("J'ai terminé"), [self] {
                                   // The page may have been closed or destroyed before the dialog
                                   // is answered, so the guard skips the close in that case.
                                   if (self && !self->isClosed())
                                       self->closePage(QStringLiteral("saved"));
                               });
             // This toast shows at the same time as the confirmation dialog.
             textToast(this, QStringLiteral("sauvegardé"));
         });
}

void HorairePage::onLeavePage()
{
    if (isClosed())
        return;
    // Once grey slots were deleted, leaving still reports "saved" to the caller.
    if (isDeleted)
        closePage(QStringLiteral("saved"));
    else
        closePage();
}
