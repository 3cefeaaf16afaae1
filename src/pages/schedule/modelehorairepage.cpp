/*
 * Edits one weekly template: its name, its groomer, and for each weekday an opening and closing
 * time, a day-off box and a line of block tags. All of it is kept in week and redrawn from it one
 * day at a time. On opening, the page fetches the block kinds and, unless the id is "0", the
 * template's header and its rows; these two requests go out together and may answer in either
 * order. m_itemsRun drops answers to row requests that were replaced, and m_headerArrived holds
 * the rows until the header is in. prepareSave refuses while loading or after a failed load, then
 * sends the whole week.
 */
#include "pages/schedule/modelehorairepage.h"

#include "pages/schedule/blocdialog.h"
#include "pages/schedule/bloctagswidget.h"
#include "pages/schedule/modelehorairerequests.h"
#include "util/langue.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <variant>

ModeleHorairePage::ModeleHorairePage(const QString &license, const QStringList &listIdToiletteur,
                                     const QStringList &listNomToiletteur, const QString &nomToiletteur,
                                     const QString &idModeleHoraire, const std::optional<ParamAppInfo> &paramApp,
                                     QWidget *parent)
    : RecordPage(QStringLiteral("Horaire"), parent)
    , license(license)
    , idModeleHoraire(idModeleHoraire)
    , listNomToiletteur(listNomToiletteur)
    , listIdToiletteur(listIdToiletteur)
    , paramApp(paramApp)
    , week(ModeleHoraireWeek::withHours(paramApp ? orEmpty(paramApp->hreOuverture) : QString(),
                                        paramApp ? orEmpty(paramApp->hreFermeture) : QString()))
{
    // The form is built first so the groomer field exists. redraw then fills every day row from
    // the week built out of the settings' hours, which are empty strings without settings.
    buildForm();
    m_toiletteur->setText(nomToiletteur);
    redraw();
    // The template is sent whole at every save, changed or not.
    setModified();
}

void ModeleHorairePage::buildForm()
{
    m_nomModele = new FormFieldWidget(QStringLiteral("Descriptif de l'horaire"));
    m_toiletteur = new FormFieldWidget(QStringLiteral("Toiletteur"));
    m_toiletteur->setReadOnly(true);
    m_toiletteurMenu = addFieldButton(m_toiletteur, FrameIcon::ExpandMore, Langue::listeDesEmployes());
    const auto openGroomers = [this] {
        ChoiceMenu::open(m_toiletteurMenu, listNomToiletteur, [this](const QString &nom) { onSelectToiletteur(nom); });
    };
    connect(m_toiletteurMenu, &QToolButton::clicked, this, openGroomers);
    connect(m_toiletteur, &FormFieldWidget::activated, this, openGroomers);

    auto *column = new QVBoxLayout;
    column->addWidget(m_nomModele);
    column->addWidget(m_toiletteur);
    // Each day gets one row (label, opening, closing, day-off box, [+]) and a tag line below it.
    // Appending in day order keeps each list's index equal to jour.
    for (int jour = 0; jour < kJoursSemaine; ++jour) {
        const QString label = jourLabel(jour);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *day = new QLabel(label);
        day->setMinimumWidth(40);
        row->addWidget(day);
        for (bool ouverture : {true, false}) {
            auto *field = new FormFieldWidget(ouverture ? QStringLiteral("Ouverture") : QStringLiteral("Fermeture"));
            field->setLabel(QString());
            field->setReadOnly(true);
            field->setValueName(field->hint() + QLatin1Char(' ') + label);
            // jour and ouverture are captured by value, so each field opens the picker for its own
            // day and end.
            connect(field, &FormFieldWidget::activated, this,
                    [this, jour, ouverture] { showTimePicker(jour, ouverture); });
            row->addWidget(field, 1);
            (ouverture ? m_ouverture : m_fermeture).append(field);
        }
        auto *conge = makeCheckBox(QStringLiteral("Congé"));
        conge->setAccessibleName(QStringLiteral("Congé ") + label);
        // The box writes straight into week. redrawDay sets the box under a QSignalBlocker, so
        // only a user's toggle reaches this lambda.
        connect(conge, &QCheckBox::toggled, this, [this, jour](bool checked) { week.congeJour[jour] = checked; });
        row->addWidget(conge);
        m_conge.append(conge);
        auto *add = new QPushButton(QStringLiteral("[+]"));
        add->setFlat(true);
        add->setCursor(Qt::PointingHandCursor);
        add->setAccessibleName(QStringLiteral("[+] ") + label);
        add->setToolTip(QStringLiteral("Ajouter un bloc"));
        connect(add, &QPushButton::clicked, this, [this, jour] { addTag(jour); });
        row->addWidget(add);
        m_add.append(add);
        column->addLayout(row);

        auto *tags = new BlocTagsWidget;
        // The tag widget's position is the block's index within that day's lists.
        connect(tags, &BlocTagsWidget::tagTapped, this, [this, jour](int index) { openTag(jour, index); });
        connect(tags, &BlocTagsWidget::removeTapped, this, [this, jour](int index) { removeTag(jour, index); });
        column->addWidget(tags);
        m_tags.append(tags);
    }
    column->addStretch(1);
    setScrollingForm(column);
}

void ModeleHorairePage::pageOpened()
{
    getData_fillListTypeCase();
    // The kinds are always fetched. An id of "0" has no stored template, so the page keeps the
    // defaults.
    if (idModeleHoraire != QLatin1String("0"))
        fillModeleHoraireInfo();
}

QString ModeleHorairePage::nomModele() const
{
    return m_nomModele->text();
}

QString ModeleHorairePage::prenomToiletteur() const
{
    return m_toiletteur->text();
}

void ModeleHorairePage::getData_fillListTypeCase()
{
    post(kGetTypeCaseNAEndpoint, licenseFields(license), [this](const WebReply &reply) {
        const auto kinds = readTypeCaseReply(reply);
        // A failed read leaves both kind lists as they were.
        if (!kinds)
            return;
        listTypeCase = *kinds;
        // The names are appended in reply order, in step with listTypeCase, which is what
        // confirmedBloc reads.
        for (const TypeCaseInfo &kind : *kinds)
            listNomTypeCase << orEmpty(kind.typeCase);
    });
}

void ModeleHorairePage::fillModeleHoraireInfo()
{
    m_templateLoading = true;
    m_templateLoadFailed = false;
    // The rows are asked beside the header, by the page's id, which the
    // header repeats; they are read once the header says the template is.
    m_headerArrived = false;
    // The rows are asked for by the page's own id before the header request goes out.
    getModeleHoraireItem(idModeleHoraire);
    post(kGetModeleHoraireByIdEndpoint, idModeleHoraireFields(license, idModeleHoraire),
         [this](const WebReply &reply) {
             const auto headers = readModeleHoraireByIdReply(reply);
             // Without a usable header, bumping m_itemsRun makes the rows' pending answer be
             // ignored, and resetting drops one that has already arrived.
             if (!headers || headers->isEmpty()) {
                 // The rows asked beside it are not this page's to read.
                 ++m_itemsRun;
                 m_itemsReply.reset();
             }
             if (!headers) {
                 templateLoadFailed(reply, [this] { fillModeleHoraireInfo(); });
                 return;
             }
             // No template of that id: loading ends without a failure flag, so a save of the
             // defaults is allowed.
             if (headers->isEmpty()) {
                 m_templateLoading = false;
                 return;
             }
             const ModeleHoraireInfo &header = headers->first();
             m_nomModele->setText(orEmpty(header.nomModele));
             m_toiletteur->setText(orEmpty(header.prenomToiletteur));
             m_headerArrived = true;
             const QString id = orEmpty(header.idModeleHoraire);
             // If the header names another id, the rows are asked again for it. Otherwise, rows
             // already stored are applied now, and rows still on their way are applied by their
             // own callback now that m_headerArrived is set.
             if (id != m_itemsId)
                 getModeleHoraireItem(id);
             else
                 applyModeleHoraireItems();
         });
}

void ModeleHorairePage::templateLoadFailed(const WebReply &reply, const std::function<void()> &retry)
{
    m_templateLoading = false;
    m_templateLoadFailed = true;
    // Both flags are set before the reply and its retry go to recordLoadAnswered.
    recordLoadAnswered(reply, false, retry);
}

void ModeleHorairePage::getModeleHoraireItem(const QString &id)
{
    m_templateLoading = true;
    m_templateLoadFailed = false;
    m_itemsId = id;
    m_itemsReply.reset();
    // Each row request takes the next run number, and an answer whose number is no longer current
    // is dropped. For example, if run 1 asks for id A and then run 2 asks for id B, A's answer is
    // ignored.
    const int run = ++m_itemsRun;
    post(kGetModeleHoraireItemEndpoint, idModeleHoraireFields(license, id), [this, run](const WebReply &reply) {
        if (run != m_itemsRun)
            return;
        m_itemsReply = reply;
        // Before the header, the answer is only stored. The header's callback applies it later.
        if (m_headerArrived)
            applyModeleHoraireItems();
    });
}

void ModeleHorairePage::applyModeleHoraireItems()
{
    if (!m_itemsReply)
        return;
    // std::exchange empties the stored reply, so the same answer is never applied twice.
    const WebReply reply = *std::exchange(m_itemsReply, std::nullopt);
    const auto rows = readModeleHoraireItemReply(reply);
    if (!rows) {
        // The retry asks again for the rows of the same id, not the whole template.
        templateLoadFailed(reply, [this, id = m_itemsId] { getModeleHoraireItem(id); });
        return;
    }
    m_templateLoading = false;
    // The rows replace the week's defaults, and every day is redrawn.
    decodeModeleHoraireItems(week, *rows);
    redraw();
}

void ModeleHorairePage::redrawDay(int jour)
{
    m_ouverture.at(jour)->setText(week.hreOuvertureJour.at(jour));
    m_fermeture.at(jour)->setText(week.hreFermetureJour.at(jour));
    {
        const QSignalBlocker blocker(m_conge.at(jour));
        m_conge.at(jour)->setChecked(week.congeJour.at(jour));
    }
    m_tags.at(jour)->setLabels(week.listTagHoraireItem.at(jour));
    // A day without blocks hides its tag line.
    m_tags.at(jour)->setVisible(!week.listTagHoraireItem.at(jour).isEmpty());
}

void ModeleHorairePage::redraw()
{
    for (int jour = 0; jour < kJoursSemaine; ++jour)
        redrawDay(jour);
}

void ModeleHorairePage::onSelectToiletteur(const QString &nom)
{
    m_toiletteur->setText(nom);
}

void ModeleHorairePage::showTimePicker(int jour, bool ouverture)
{
    const QString current = (ouverture ? week.hreOuvertureJour : week.hreFermetureJour).at(jour);
    // A time of one fixed day: only the hour and the minute are chosen.
    const QDate day(2020, 1, 1);
    const QPointer<ModeleHorairePage> self(this);
    auto *sheet = DateTimeSheetDialog::ask(
        this, QDateTime(day, timeOfField(current)), QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59)),
        [self, jour, ouverture](const QDateTime &picked) {
            if (!self)
                return;
            (ouverture ? self->week.hreOuvertureJour : self->week.hreFermetureJour)[jour] =
                picked.time().toString(QStringLiteral("HH:mm"));
            self->redrawDay(jour);
        });
    sheet->showTimeOnly();
    sheet->closeWith(this);
}

void ModeleHorairePage::addTag(int jour)
{
    week.addBlock(jour);
    redrawDay(jour);
}

BlocDialog *ModeleHorairePage::openTag(int jour, int index)
{
    // The index comes from the tag widget, so it points into this day's blocks.
    const ModeleHoraireItemInfo &bloc = week.listHoraireItem.at(jour).at(index);
    descBloc = orEmpty(bloc.descFr);
    hreDebutBloc = orEmpty(bloc.hreDebut);
    hreFinBloc = orEmpty(bloc.hreFin);
    // An empty start or end is shown as 12:00 in the dialog.
    if (hreDebutBloc.isEmpty())
        hreDebutBloc = QStringLiteral("12:00");
    if (hreFinBloc.isEmpty())
        hreFinBloc = QStringLiteral("12:00");

    auto *dialog = new BlocDialog(this);
    dialog->typeField()->setText(descBloc);
    dialog->debutField()->setText(hreDebutBloc);
    dialog->finField()->setText(hreFinBloc);
    // The dialog may be dismissed or deleted before the menu's choice or the OK press, so every
    // callback checks the guard first.
    const QPointer<BlocDialog> guarded(dialog);
    connect(dialog->typeMenu(), &QToolButton::clicked, this, [this, guarded] {
        if (!guarded)
            return;
        ChoiceMenu::open(guarded->typeMenu(), listNomTypeCase, [this, guarded](const QString &nom) {
            if (guarded)
                onSelectTypeCase(guarded, nom);
        });
    });
    // Cancel only dismisses the dialog. week is left untouched.
    connect(dialog->cancelButton(), &QPushButton::clicked, dialog, &ModalOverlay::dismiss);
    connect(dialog->okButton(), &QPushButton::clicked, this,
            [this, guarded, jour, index] {
                if (guarded)
                    confirmBloc(guarded, jour, index);
            });
    dialog->closeWith(this);
    dialog->open();
    return dialog;
}

void ModeleHorairePage::onSelectTypeCase(BlocDialog *dialog, const QString &nom)
{
    closeKeyboard(this);
    dialog->typeField()->setText(nom);
    dialog->typeField()->setErrorText(QString());
}

void ModeleHorairePage::confirmBloc(BlocDialog *dialog, int jour, int index)
{
    descBloc = dialog->typeField()->text();
    hreDebutBloc = dialog->debutField()->text();
    hreFinBloc = dialog->finField()->text();
    // A block without a kind id would be stored without a kind.
    const std::optional<ModeleHoraireItemInfo> bloc =
        confirmedBloc(listTypeCase, descBloc, hreDebutBloc, hreFinBloc);
    if (!bloc) {
        dialog->typeField()->setErrorText(chooseKindMessage());
        return;
    }
    // An empty message clears any earlier error on the end field. A non-empty one keeps the dialog
    // open.
    const QString finError = blocFinError(hreDebutBloc, hreFinBloc);
    dialog->finField()->setErrorText(finError);
    if (!finError.isEmpty())
        return;
    // The dialog closes before the index check. If the block is no longer there, nothing is
    // written.
    dialog->dismiss();
    if (index >= week.listHoraireItem.at(jour).size())
        return;
    // The block and its tag label are written at the same index, which keeps the two lists of the
    // day aligned.
    week.listHoraireItem[jour][index] = *bloc;
    week.listTagHoraireItem[jour][index] = blocLabel(descBloc, hreDebutBloc, hreFinBloc);
    redrawDay(jour);
}

void ModeleHorairePage::removeTag(int jour, int index)
{
    const QPointer<ModeleHorairePage> self(this);
    // The block is removed only on "SUPPRIMER". "annuler" does nothing, and the guard covers a
    // page destroyed meanwhile.
    showDoubleActionDialog(this, QStringLiteral("Retirer ce bloc?"), QString(), Theme::primary(), QString(),
                           QStringLiteral("annuler"), [] {}, QStringLiteral("SUPPRIMER"), [self, jour, index] {
                               if (!self)
                                   return;
                               self->week.removeBlock(jour, index);
                               self->redrawDay(jour);
                           });
}

void ModeleHorairePage::onLeavePage()
{
    if (!isClosed())
        closePage();
}

std::optional<RecordPage::SaveRequest> ModeleHorairePage::prepareSave()
{
    // Saved before its rows arrived, or after their load failed, a stored
    // template would lose its hours, days off and blocks to the defaults.
    if (m_templateLoading) {
        textToast(this, stillLoadingToast());
        return std::nullopt;
    }
    if (m_templateLoadFailed) {
        textToastBottom(this, recordNotLoadedToast());
        return std::nullopt;
    }
    ModeleHoraireForm form;
    form.idModeleHoraire = idModeleHoraire;
    form.prenomToiletteur = prenomToiletteur();
    form.nomModele = nomModele();
    form.listNomToiletteur = listNomToiletteur;
    form.listIdToiletteur = listIdToiletteur;
    form.week = week;
    // The result holds either the request's fields or a refusal text, which is shown as a toast
    // instead of sending.
    const std::variant<FormFields, QString> built = updateModeleHoraireFields(license, form);
    if (const QString *refused = std::get_if<QString>(&built)) {
        textToast(this, *refused);
        return std::nullopt;
    }
    // The fields go to the update endpoint, and saveReplyRules reads its answer.
    return SaveRequest{kUpdateModeleHoraireEndpoint, std::get<FormFields>(built)};
}

SaveReplyRules ModeleHorairePage::saveReplyRules() const
{
    return modeleHoraireSaveRules();
}
