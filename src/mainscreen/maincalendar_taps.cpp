// The main screen's answers to taps on the calendars: the tap rules applied,
// the information bar with the animal's photos, the list dialog of grouped
// and cancelled appointments.

#include "mainscreen/maincalendar.h"

#include "app/pagefactory.h"
#include "app/session.h"
#include "mainscreen/calendar/animalpictureloader.h"
#include "mainscreen/calendar/appointmentinfobar.h"
#include "mainscreen/calendar/calendarrequests.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/taprules.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/load/boardingbuilder.h"
#include "mainscreen/load/calendarload.h"
#include "net/replyreaders.h"
#include "platform/osinfo.h"
#include "platform/urlhandoff.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The controllers that follow a change of view or date: every groomer
// column's under "Tous", else the single calendar's.
QList<CalendarController *> drivenControllers(const MainCalendar &main)
{
    if (main.idToiletteurSelected != kIdTous)
        return {main.calendar().calendarController};
    QList<CalendarController *> controllers;
    for (int i = 0; i < main.listNomToiletteur.size() - 1 && i < main.calendar().listCalendarController.size(); ++i)
        controllers << main.calendar().listCalendarController.at(i);
    return controllers;
}

} // namespace

bool MainCalendar::phoneLayout() const
{
    if (!isAndroid() && !isIOS())
        return false;
    const QScreen *s = screen();
    return !isTablet(s ? QSizeF(s->size()) : QSizeF(size()));
}

void MainCalendar::onTapCalendar(const CalendarTapDetails &details, const QString &idToiletteur)
{
    TapContext context;
    context.bottomIndex = bottomIndex;
    context.moreIndex = moreIndex;
    context.typeCompte = typeCompte;
    // The boarding timeline runs on the single controller, whoever the calendar shows.
    const CalendarController *controller = m_calendarModel.viewController();
    context.view = controller ? controller->view() : calendarView;
    context.dateDebutCharge = calendar().dateDebutCharge;
    context.now = QDateTime::currentDateTime();
    context.phoneLayout = phoneLayout();
    if (lastTapDetails)
        context.lastTapDateTime = lastTapDetails->dateTime;
    context.lastTapIdToiletteur = idToiletteurTap;
    context.lastEntry = calendarCaseHorairePrecedent;

    const TapDecision d = decideTap(context, details, idToiletteur);
    if (d.dateSelected.isValid())
        m_navigation.selectDate(d.dateSelected);
    if (d.selectedEntry)
        m_calendarModel.selectEntry(d.selectedEntry);
    switch (d.tap) {
    case TapMemory::Remember:
        lastTapDetails = details;
        idToiletteurTap = idToiletteur;
        break;
    case TapMemory::Forget:
        lastTapDetails.reset();
        idToiletteurTap.clear();
        break;
    case TapMemory::ForgetDateTime:
        lastTapDetails.reset();
        break;
    case TapMemory::Keep:
        break;
    }
    if (d.entry == TapMemory::Remember)
        calendarCaseHorairePrecedent = d.selectedEntry;
    else if (d.entry == TapMemory::Forget)
        calendarCaseHorairePrecedent = CalendarCaseHoraire::empty();

    if (!d.weekdayToast.isEmpty())
        textToastBottom(this, d.weekdayToast);
    if (!d.phoneToast.isEmpty())
        textToastBottom(this, d.phoneToast);

    const QString idClient = orEmpty(animalClientSelected.idClient);
    const QString nomAnimal = orEmpty(animalClientSelected.nomAnimal);
    const bool boarding = d.lists == TapLists::Boarding;
    switch (d.open) {
    case TapOpen::CaseHorairePage:
        m_openers.openCaseHorairePage(d.id, m_sections.state().listClient, boarding ? listNomToiletteurPension : listNomToiletteur,
                            boarding ? listIdToiletteurPension : listIdToiletteur, idToiletteur,
                            idToiletteurSession, d.date, paramApp, u"0"_s, idClient, nomAnimal, codeSoinsSelected);
        break;
    case TapOpen::CaseNaPage:
        m_openers.openCaseNaPage(d.id, idToiletteur, d.date);
        break;
    case TapOpen::AnimalPage:
        m_openers.openAnimalPage(d.id, d.idClient, listNomToiletteur, paramApp);
        break;
    case TapOpen::None:
        break;
    }

    if (d.listMode) {
        fillListCaseHoraireDialog(d.listIds, d.listDate, d.listMode);
        dismissFlushbarInfoCh();
    }
    if (d.bar != TapBar::None && d.selectedEntry && d.selectedEntry->caseHoraire) {
        const CaseHorairePtr record = d.selectedEntry->caseHoraire;
        const InfoBarKind kind = d.bar == TapBar::DayNote ? InfoBarKind::DayNote
                                 : d.bar == TapBar::Block ? InfoBarKind::Block
                                                          : InfoBarKind::Appointment;
        showFlushbarInfoCh(orEmpty(record->image1), orEmpty(record->image2), record,
                           infoBarContent(*record, kind, phoneLayout(), bottomIndex, calendarFontSize));
    }

    if (d.newView) {
        m_navigation.setView(*d.newView);
        for (CalendarController *c : drivenControllers(*this)) {
            c->setView(calendarView);
            c->setDisplayDate(d.viewDate);
            if (d.selectViewDate)
                c->setSelectedDate(d.viewDate);
        }
        m_context.redraw();
        reloadCalendar();
    }

    switch (d.pastDate) {
    case PastDate::Refuse:
        showSimpleAlert(this, u"Accès refusé"_s, u"Vous n'avez pas les droits d'afficher les anciens RDV"_s,
                        u"fermer"_s);
        break;
    case PastDate::LoadBack:
        m_calendarModel.setDateDebutCharge(d.newDateDebutCharge);
        m_context.redraw();
        getData_fillCaseHoraire(getDatePart(calendar().dateDebutCharge), idToiletteurSelected);
        break;
    case PastDate::MoveBound:
        m_calendarModel.setDateDebutCharge(d.newDateDebutCharge);
        break;
    case PastDate::None:
        break;
    }
}

// ---- the list dialog

void MainCalendar::fillListCaseHoraireDialog(const QString &ids, const QString &date, int mode)
{
    m_context.setLoading(true);
    const int run = ++m_listRun;
    const LoadRequest request = caseHoraireByIdsRequest(session().licenseGlobale, ids);
    post(request.endpoint, request.fields, [this, run, date, mode](const WebReply &reply) {
        if (run != m_listRun)
            return;
        const std::optional<QList<CaseHoraire>> records = recordsFromReply<CaseHoraire>(reply);
        m_context.setLoading(false);
        if (!records) {
            m_context.redraw();
            return;
        }
        listTileDialog.clear();
        for (qsizetype i = 0; i < records->size(); ++i)
            listTileDialog.append({ListTile::Kind::CaseHoraire, std::make_shared<CaseHoraire>(records->at(i)),
                                   int(i), mode});
        m_context.redraw();
        if (const std::optional<QString> title = listDialogTitle(mode, date))
            openListCaseHorairePage(*title);
    });
}

void MainCalendar::openListCaseHorairePage(const QString &title)
{
    auto *dialog = new ListCaseHoraireDialog(*this, title);
    const QPointer<ListCaseHoraireDialog> open(dialog);
    refreshListDialog = [open] {
        if (open)
            open->refresh();
    };
    dialog->open();
}

void MainCalendar::onTapListTile(const ListTile &tile)
{
    if (tile.kind == ListTile::Kind::Attente && tile.attente) {
        // Booked at the pressed cell: a new appointment, or the one to move.
        const AttenteInfo &a = *tile.attente;
        const QString idCase = orEmpty(a.idCase).trimmed();
        m_openers.openCaseHorairePage(idCase.isEmpty() ? u"0"_s : idCase, m_sections.state().listClient, listNomToiletteur, listIdToiletteur,
                            calendar().idToiletteurCellule, idToiletteurSession, tile.dateHeure, paramApp,
                            orEmpty(a.idAttente), orEmpty(animalClientSelected.idClient),
                            orEmpty(animalClientSelected.nomAnimal), codeSoinsSelected);
        return;
    }
    if (!tile.record)
        return;
    const CaseHoraire &r = *tile.record;
    const bool pension = orEmpty(r.nomToiletteur) == u"pension"_s;
    QDateTime when;
    if (pension)
        when = calendar().calendarController->displayDate();
    else if (calendar().calendarCaseHoraireSelected)
        when = calendar().calendarCaseHoraireSelected->from;
    // No entry tapped yet: the appointment's own start.
    if (!when.isValid())
        when = getDateTimeFromStrings(orEmpty(r.dateJour), orEmpty(r.hreDebut)).value_or(QDateTime());
    const QString idToiletteur = orEmpty(r.idToiletteur);
    m_openers.openCaseHorairePage(orEmpty(r.idCaseHoraire), {}, pension ? listNomToiletteurPension : listNomToiletteur,
                        pension ? listIdToiletteurPension : listIdToiletteur, idToiletteur, idToiletteur, when,
                        paramApp, u"0"_s, orEmpty(animalClientSelected.idClient),
                        orEmpty(animalClientSelected.nomAnimal), codeSoinsSelected);
}

void MainCalendar::onPressAnnulationPension()
{
    const QString ids = annulationPensionIds(session().listAnnulationPension, nbAnnulationPension);
    fillListCaseHoraireDialog(ids, getDatePart(calendar().calendarController->displayDate()), kModeAnnulationPension);
    // The next tap on an entry counts as a first tap.
    calendarCaseHorairePrecedent = CalendarCaseHoraire::empty();
    idToiletteurTap.clear();
    dismissFlushbarInfoCh();
    m_context.redraw();
}

// ---- the information bar

void MainCalendar::placeBar(QWidget *bar)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(m_bottomBar), bar);
}

// A bar goes later: it may be closing from one of its own buttons.
static void closeBar(QPointer<QWidget> &bar)
{
    if (!bar)
        return;
    bar->hide();
    bar->deleteLater();
    bar = nullptr;
}

void MainCalendar::showFlushbarInfoCh(const QString &image1Name, const QString &image2Name,
                                      const CaseHorairePtr &record, const InfoBarContent &content)
{
    closeBar(flushbarInfoCh);
    pathImage1.clear();
    pathImage2.clear();
    if (orEmpty(record->typeCase).contains(u'-')) {
        image1 = blankAnimalPicture();
        image2 = blankAnimalPicture();
        if (m_pictures)
            m_pictures->stop();
    } else {
        image1 = loadingAnimalPicture();
        image2 = loadingAnimalPicture();
    }
    auto *bar = new AppointmentInfoBar(*this, content, phoneLayout());
    flushbarInfoCh = bar;
    const QPointer<AppointmentInfoBar> shown(bar);
    refreshInfoBar = [shown] {
        if (shown)
            shown->refreshPhotos();
    };
    m_context.placeBar(bar);
    bar->show();
    if (!orEmpty(record->typeCase).contains(u'-'))
        loadAnimalImage(image1Name, image2Name);
}

void MainCalendar::loadAnimalImage(const QString &image1Name, const QString &image2Name)
{
    if (!m_pictures) {
        m_pictures = new AnimalPictureLoader(this);
        connect(m_pictures, &AnimalPictureLoader::slotChanged, this,
                [this](int bar, int slot, AnimalPictureLoader::Picture picture, const QString &path) {
                    if (bar != m_infoBarRun)
                        return;
                    const QPixmap shown = picture == AnimalPictureLoader::Picture::File ? QPixmap(path)
                                          : picture == AnimalPictureLoader::Picture::Blank
                                              ? blankAnimalPicture()
                                              : loadingAnimalPicture();
                    (slot == 1 ? image1 : image2) = shown.isNull() ? blankAnimalPicture() : shown;
                    (slot == 1 ? pathImage1 : pathImage2) = path;
                    if (refreshInfoBar)
                        refreshInfoBar();
                });
    }
    m_infoBarRun = m_pictures->load(image1Name, image2Name, paramApp ? orEmpty(paramApp->idSalon) : QString());
}

void MainCalendar::dismissFlushbarInfoCh()
{
    if (!flushbarInfoCh)
        return;
    closeBar(flushbarInfoCh);
    if (m_pictures)
        m_pictures->stop();
    m_context.redraw();
}

void MainCalendar::openAnimalPicture(const QString &path)
{
    openFile(path);
}

