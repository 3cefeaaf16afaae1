/*
 * Runs the export page: a form for choosing an extraction, a groomer, a date range and up to three
 * free fields, and app-bar buttons that start the chosen export. extractToFile dispatches by
 * extraction. The built-in files are posted for, built on a worker thread and handed back through
 * a queued call; mileage fetches appointments and then measures a tour; saved queries are checked
 * and filled in before posting. Every successful path stores csvText, clears the busy state and
 * ends in finishExtraction, which writes the file and then shares, opens or announces it per
 * system. isBusy blocks a second run, and m_run, bumped on close, lets late worker results drop
 * themselves.
 */
#include "pages/export/exportpage.h"

#include "model/casehoraire.h"
#include "pages/export/exportoutputrules.h"
#include "pages/export/mileagetourbuilder.h"
#include "pages/export/savedqueryrules.h"
#include "platform/devicehandoffs.h"
#include "platform/distancematrix.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "platform/urlhandoff.h"
#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same format fills the date fields and the period fields sent to the service.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QLabel *fieldIcon(FrameIcon icon)
{
    auto *label = new QLabel;
    label->setPixmap(frameIcon(icon, QColor(0x75, 0x75, 0x75)).pixmap(24, 24));
    return label;
}

} // namespace

ExportPage::ExportPage(const QString &license, const QStringList &listIdToiletteur,
                       const QStringList &listNomToiletteur, const std::optional<ParamAppInfo> &paramApp,
                       QWidget *parent)
    : Page(parent)
    , license(license)
    , paramApp(paramApp.value_or(emptyRecord<ParamAppInfo>()))
{
    setObjectName(QStringLiteral("exportPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // The page works on copies: the main screen's lists never change.
    const GroomerChoices groomers = exportGroomerChoices(listNomToiletteur, listIdToiletteur);
    this->listNomToiletteur = groomers.noms;
    this->listIdToiletteur = groomers.ids;
    // Both ends of the period start at today.
    dateDebut = dateFin = QDate::currentDate();
    listExtraction = builtInExtractions();

    // The widgets must exist before the setText and onSelectExtraction calls below use them.
    buildFrame();
    toiletteurController->setText(Langue::tous());
    // The revenue export is selected first, with its field visibility, before any saved query is
    // known.
    onSelectExtraction(ExportExtraction::revenuService());
    // The saved queries arrive asynchronously; their titles are appended to the menu when the
    // reply lands.
    fillRequete();
}

ExportPage::~ExportPage() = default;

QString ExportPage::localPath()
{
    return documentsPath();
}

void ExportPage::pageClosed()
{
    // Bumping the counter makes any built-in run still in the worker pool discard its result when
    // it comes back.
    ++m_run;
}

void ExportPage::buildFrame()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());

    auto *scroll = new QScrollArea;

    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setObjectName(QStringLiteral("exportForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_form = buildForm();
    scroll->setWidget(m_form);
    column->addWidget(scroll, 1);

    // Over the form only: the app bar stays usable.
    m_busy = new BusyOverlay(scroll);
    m_busy->setObjectName(QStringLiteral("exportBusyOverlay"));
    m_busy->setVeilColor(QColor(0x21, 0x21, 0x21, 102));
    m_busy->setIndicatorColor(Theme::primary());
}

QWidget *ExportPage::buildAppBar()
{
    QWidget *bar = appBarWidget(QStringLiteral("exportAppBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);

    auto *back = appBarIconButton(FrameIcon::ArrowBack, QStringLiteral("Retour"));
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QToolButton::clicked, this, [this] { closePage(); });
    setBackButton(back);
    row->addWidget(back);

    const QString exportText = QStringLiteral("Export CSV (Excel)");
    row->addWidget(appBarTitle(exportText), 1);

    QPushButton *run = appBarTextButton(exportText);
    run->setObjectName(QStringLiteral("exportTextButton"));
    // Both buttons start the same run; the isBusy check in extractToFile stops a second press.
    connect(run, &QPushButton::clicked, this, &ExportPage::extractToFile);
    row->addWidget(run);
    auto *download = appBarIconButton(FrameIcon::ImportExport, exportText);
    download->setObjectName(QStringLiteral("exportIconButton"));
    connect(download, &QToolButton::clicked, this, &ExportPage::extractToFile);
    row->addWidget(download);
    return bar;
}

QWidget *ExportPage::buildForm()
{
    auto *form = new QWidget;
    form->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    extractionController = new FormFieldWidget(Langue::typeExtraction());
    extractionController->setObjectName(QStringLiteral("extractionField"));
    extractionController->setReadOnly(true);
    const QColor grey(0x61, 0x61, 0x61);
    m_extractionMenu = appBarIconButton(FrameIcon::ExpandMore, Langue::typeExtraction(), grey);
    m_extractionMenu->setObjectName(QStringLiteral("extractionMenuButton"));
    extractionController->addTrailing(m_extractionMenu);
    const auto openExtractions = [this] {
        // Choosing an entry recomputes which fields the selected extraction shows.
        ChoiceMenu::open(m_extractionMenu, listExtraction, [this](const QString &name) { onSelectExtraction(name); });
    };
    connect(m_extractionMenu, &QToolButton::clicked, this, openExtractions);
    connect(extractionController, &FormFieldWidget::activated, this, openExtractions);
    column->addWidget(extractionController);

    toiletteurController = new FormFieldWidget(QStringLiteral("Toiletteur"));
    toiletteurController->setObjectName(QStringLiteral("toiletteurField"));
    toiletteurController->setReadOnly(true);
    toiletteurController->addLeading(fieldIcon(FrameIcon::Person));
    m_toiletteurMenu = appBarIconButton(FrameIcon::ExpandMore, Langue::listeDesEmployes(), grey);
    m_toiletteurMenu->setObjectName(QStringLiteral("toiletteurMenuButton"));
    toiletteurController->addTrailing(m_toiletteurMenu);
    const auto openGroomers = [this] {
        // Only the groomer's name is kept in the field; selectedIdToiletteur maps it back to an id
        // when a run starts.
        ChoiceMenu::open(m_toiletteurMenu, listNomToiletteur, [this](const QString &nom) { onSelectToiletteur(nom); });
    };
    connect(m_toiletteurMenu, &QToolButton::clicked, this, openGroomers);
    connect(toiletteurController, &FormFieldWidget::activated, this, openGroomers);
    column->addWidget(toiletteurController);

    dateDebutController = new FormFieldWidget(QStringLiteral("Date début"));
    dateDebutController->setObjectName(QStringLiteral("dateDebutField"));
    dateDebutController->setReadOnly(true);
    dateDebutController->addLeading(fieldIcon(FrameIcon::Calendar));
    connect(dateDebutController, &FormFieldWidget::activated, this, &ExportPage::showPickerDateDeb);
    column->addWidget(dateDebutController);

    dateFinController = new FormFieldWidget(QStringLiteral("Date fin"));
    dateFinController->setObjectName(QStringLiteral("dateFinField"));
    dateFinController->setReadOnly(true);
    dateFinController->addLeading(fieldIcon(FrameIcon::Calendar));
    connect(dateFinController, &FormFieldWidget::activated, this, &ExportPage::showPickerDateFin);
    column->addWidget(dateFinController);

    // The three free fields get their labels and visibility only in redraw, from the selected
    // extraction.
    for (int i = 0; i < 3; ++i) {
        libreControllers[i] = new FormFieldWidget(QString());
        libreControllers[i]->setObjectName(QStringLiteral("libreField%1").arg(i + 1));
        column->addWidget(libreControllers[i]);
    }
    column->addStretch(1);
    return form;
}

void ExportPage::redraw()
{
    // Redraw rebuilds every field's text, visibility and the busy veil from the page's members, so
    // each state change only updates those members and calls it.
    dateDebutController->setText(dateDebut.toString(kDateFormat));
    dateFinController->setText(dateFin.toString(kDateFormat));
    toiletteurController->setVisible(visibility.toiletteur);
    dateDebutController->setVisible(visibility.dateDebut);
    dateFinController->setVisible(visibility.dateFin);
    for (int i = 0; i < 3; ++i) {
        // A hidden field keeps its text for the next query that shows it.
        libreControllers[i]->setLabel(visibility.libreLabels[i]);
        libreControllers[i]->setHint(visibility.libreLabels[i]);
        libreControllers[i]->setVisible(visibility.libres[i]);
    }
    m_busy->setBusy(isBusy);
}

void ExportPage::setBusy(bool busy)
{
    isBusy = busy;
    redraw();
}

void ExportPage::fillRequete()
{
    // Titles are appended after the built-in entries; a saved query with no title adds an empty
    // entry.
    post(ExportEndpoint::requetes(), requeteFields(license), [this](const WebReply &reply) {
        // A failed or unreadable reply leaves the four built-in extractions.
        if (reply.received) {
            if (const auto requetes = recordsFromJson<RequeteInfo>(reply.text)) {
                listRequete = *requetes;
                for (const RequeteInfo &requete : listRequete)
                    listExtraction.append(orEmpty(requete.titreRequete));
            }
        }
        redraw();
        // The keyboard is closed whatever the reply was.
        closeKeyboard(this);
    });
}

void ExportPage::onSelectExtraction(const QString &extraction)
{
    extractionController->setText(extraction);
    // Visibility depends on listRequete, so a saved query's free fields show only once fillRequete
    // has landed.
    visibility = exportFieldVisibility(extraction, listRequete);
    redraw();
}

void ExportPage::onSelectToiletteur(const QString &nom)
{
    toiletteurController->setText(nom);
}

void ExportPage::showPickerDateDeb()
{
    showDatePicker(true);
}

void ExportPage::showPickerDateFin()
{
    showDatePicker(false);
}

void ExportPage::showDatePicker(bool debut)
{
    // Both pickers open at the end date; the other date follows when they
    // would cross.
    const QString label = debut ? QStringLiteral("Date début") : QStringLiteral("Date fin");
    auto *picker = DatePickerDialog::ask(this, label, dateFin, firstPickableDate(), lastPickableDate(),
                                         [this, debut](const QDate &picked) {
                                             const ExportDates before{dateDebut, dateFin};
                                             // pickedDateDebut and pickedDateFin return the
                                             // adjusted pair, and both members are replaced
                                             // together.
                                             const ExportDates dates = debut ? pickedDateDebut(before, picked)
                                                                             : pickedDateFin(before, picked);
                                             dateDebut = dates.debut;
                                             dateFin = dates.fin;
                                             redraw();
                                         });
    picker->setObjectName(debut ? QStringLiteral("dateDebutPicker") : QStringLiteral("dateFinPicker"));
    // The dialog is tied to the page, so it does not outlive it.
    picker->closeWith(this);
}

QString ExportPage::selectedIdToiletteur() const
{
    return selectedGroomerId({listNomToiletteur, listIdToiletteur}, toiletteurController->text());
}

void ExportPage::extractToFile()
{
    // A second press would fill the same text while the first run builds it.
    if (isBusy || isClosed())
        return;
    const QString extraction = extractionController->text();
    const QString debut = dateDebut.toString(kDateFormat);
    const QString fin = dateFin.toString(kDateFormat);
    // Dispatch compares the field text with the built-in names; any other text is treated as a
    // saved query's title.
    if (extraction == ExportExtraction::calculDepenses()) {
        runBuiltIn(BuiltInExport::Depenses, extraction, ExportEndpoint::depenses(),
                   periodFields(license, debut, fin));
    } else if (extraction == ExportExtraction::revenuService()) {
        runBuiltIn(BuiltInExport::Revenus, extraction, ExportEndpoint::revenus(),
                   periodGroomerFields(license, debut, fin, selectedIdToiletteur()));
    } else if (extraction == ExportExtraction::listeClients()) {
        // The client list takes no period and no groomer.
        runBuiltIn(BuiltInExport::Clients, extraction, ExportEndpoint::clients(), allClientsFields(license));
    } else if (extraction == ExportExtraction::calculKilometrage()) {
        // The tour starts and ends at the salon's address, so without one nothing is posted.
        if (orEmpty(paramApp.adresseInitiale).isEmpty()) {
            openErrorPage(homeAddressErrorLine());
            return;
        }
        getDistanceMessage();
    } else {
        getCustomMessage();
    }
}

void ExportPage::runBuiltIn(BuiltInExport kind, const QString &extraction, const QString &endpoint,
                            const FormFields &fields)
{
    setBusy(true);
    post(endpoint, fields, [this, kind, extraction](const WebReply &reply) {
        // Decoding and building a year of records is done off the UI thread.
        const ExportEncoding encoding = exportOutputFor(osKind()).encoding;
        const QString downloadUrl = installSettings().storageDownloadUrl;
        const QString idSalon = orEmpty(paramApp.idSalon);
        QPointer<ExportPage> self(this);
        // The run number at this moment; a later close changes m_run, and the result is then
        // ignored.
        const int run = m_run;
        QThreadPool::globalInstance()->start([=] {
            ExportFileBuild build = buildBuiltInExport(kind, reply, encoding, downloadUrl, idSalon);
            // Posting to the application object with a queued connection runs the handoff on the
            // main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, run, extraction, build = std::move(build)] {
                    // The page is gone, or was closed after this run started: the result is
                    // dropped and the busy state stays as is.
                    if (!self || self->m_run != run)
                        return;
                    // failRun clears the busy state and shows the build's error.
                    if (!build.ok())
                        return self->failRun(build.error);
                    self->csvText = build.csv;
                    self->setBusy(false);
                    self->finishExtraction(extraction, exportShareSubject(extraction), build.bytes);
                },
                Qt::QueuedConnection);
        });
    });
}

void ExportPage::getDistanceMessage()
{
    // Without a maps key no request is worth sending, the appointments' included.
    const QString unavailable = distanceServiceUnavailableMessage();
    if (!unavailable.isEmpty()) {
        showFailureAlert(this, unavailable);
        return;
    }
    setBusy(true);
    // Cleared first, so a failed run never leaves the previous export's text behind.
    csvText.clear();
    const FormFields fields = periodGroomerFields(license, dateDebut.toString(kDateFormat),
                                                  dateFin.toString(kDateFormat), selectedIdToiletteur());
    post(ExportEndpoint::kilometrage(), fields, [this](const WebReply &reply) {
        if (!reply.received)
            return failRun(exportImpossibleMessage(replyFailureReason(reply)));
        const std::optional<QList<CaseHoraire>> appointments = recordsFromJson<CaseHoraire>(reply.text);
        if (!appointments)
            return failRun(exportImpossibleMessage(unreadableReplyReason()));
        // The tour is built from the appointments in the order received, starting from the salon's
        // address.
        const MileageTour tour = buildMileageTour(*appointments, orEmpty(paramApp.adresseInitiale));
        // The lines are copied into the callback because the tour is local to this reply handler.
        measureMileageTour(tour, this, [this, lines = tour.lines](const MileageTourResult &result) {
            switch (result.kind) {
            case MileageTourResult::Kind::Stopped:
                return failRun(exportImpossibleMessage(result.reason));
            case MileageTourResult::Kind::AddressErrors:
                // Address errors end the run without a file: the veil is cleared before the dialog
                // lists them.
                setBusy(false);
                return openErrorPage(result.errorText);
            case MileageTourResult::Kind::Measured:
                break;
            }
            csvText = mileageTourCsv(lines, result.results);
            setBusy(false);
            const QString extraction = ExportExtraction::calculKilometrage();
            finishExtraction(extraction, exportShareSubject(extraction),
                             exportFileBytes(csvText, exportOutputFor(osKind()).encoding));
        });
    });
}

void ExportPage::getCustomMessage()
{
    const QString extraction = extractionController->text();
    // A title that no longer matches any saved query stops the run before anything is posted.
    const std::optional<RequeteInfo> requete = savedQueryTitled(listRequete, extraction);
    if (!requete) {
        showFailureAlert(this, exportImpossibleMessage(QStringLiteral("requête introuvable")));
        return;
    }
    SavedQueryValues values;
    values.idToiletteur = selectedIdToiletteur();
    values.dateDebut = dateDebut.toString(kDateFormat);
    values.dateFin = dateFin.toString(kDateFormat);
    for (int i = 0; i < 3; ++i) {
        values.libres[i] = libreControllers[i]->text();
        // The free fields' labels come from param4, param5 and param6 for fields one to three.
        values.libreLabels[i] = orEmpty(i == 0 ? requete->param4 : i == 1 ? requete->param5 : requete->param6);
    }
    const QString requeteSql = orEmpty(requete->requeteSql);
    // What the user asked for is refused: it stays until read.
    if (const std::optional<QString> refused = refusedSavedQueryField(requeteSql, values)) {
        showFailureAlert(this, refusedFieldMessage(*refused));
        return;
    }
    setBusy(true);
    // Only the substituted SQL text is sent, with the licence.
    const FormFields fields = customFields(license, substituteSavedQuery(requeteSql, values));
    // The query is copied into the callback because the optional is local.
    post(ExportEndpoint::custom(), fields, [this, requete = *requete, extraction](const WebReply &reply) {
        if (!reply.received)
            return failRun(exportImpossibleMessage(replyFailureReason(reply)));
        // The service's rows as they come, error texts included.
        csvText = savedQueryCsv(requete, reply.text);
        setBusy(false);
        finishExtraction(extraction, exportShareSubject(orEmpty(requete.titreRequete)),
                         exportFileBytes(csvText, exportOutputFor(osKind()).encoding));
    });
}

// The export the user asked for is lost: the reason stays until read.
void ExportPage::failRun(const QString &message)
{
    setBusy(false);
    showFailureAlert(this, message);
}

void ExportPage::finishExtraction(const QString &extraction, const QString &subject, const QByteArray &bytes)
{
    // Systems that do not ask go straight to writing, then open or announce the file.
    if (!exportOutputFor(osKind()).askShareOrOpen)
        return writeDataAndAction(extraction, bytes, false, subject);
    QPointer<ExportPage> self(this);
    // Each choice checks the QPointer, since the dialog may be answered after the page is gone.
    showDoubleActionDialog(
        this, QStringLiteral("Extraction terminée"), QStringLiteral("Que voulez-vous faire?"), Theme::primary(),
        QString(), QStringLiteral("Partager le fichier"),
        [self, extraction, bytes, subject] {
            if (self)
                self->writeDataAndAction(extraction, bytes, true, subject);
        },
        QStringLiteral("Ouvrir le fichier"),
        [self, extraction, bytes, subject] {
            if (self)
                self->writeDataAndAction(extraction, bytes, false, subject);
        },
        // Opened, the file goes to no one.
        SafeChoice::Second);
}

void ExportPage::writeDataAndAction(const QString &extraction, const QByteArray &bytes, bool share,
                                    const QString &subject)
{
    // The path depends only on the extraction's name, so running the same extraction again
    // replaces its earlier file.
    const QString path = exportFilePath(localPath(), extraction);
    const QString failure = writeExportFile(path, bytes);
    if (!failure.isEmpty()) {
        showFailureAlert(this, failure);
        return;
    }
    // Shared files are not opened as well.
    if (share) {
        shareFile(this, path, subject, Langue::exportCSVBody());
        return;
    }
    // Where the file is not opened (Windows), a toast gives its full path instead.
    if (exportOutputFor(osKind()).openWhenWritten)
        openFile(path);
    else
        textToastBottom(this, exportWrittenMessage(path));
}

void ExportPage::openErrorPage(const QString &text)
{
    // The alert is not dismissible and is tied to the page, so it stays until its "fermer" button
    // is pressed or the page goes.
    auto *alert = new AlertDialog(this, QStringLiteral("Adresse invalide pour:"), text);
    alert->setObjectName(QStringLiteral("addressErrorAlert"));
    alert->addRaisedButton(QStringLiteral("fermer"));
    alert->setDismissible(false);
    alert->closeWith(this);
    alert->open();
}
