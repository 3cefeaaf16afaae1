// The list dialog of grouped and cancelled appointments.

#include "mainscreen/maincalendar.h"

#include "app/pagefactory.h"
#include "app/session.h"
#include "mainscreen/calendar/calendarrequests.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/taprules.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/load/boardingbuilder.h"
#include "mainscreen/load/calendarload.h"
#include "net/replyreaders.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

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
    m_taps.forgetLastTap();
    m_taps.dismissFlushbarInfoCh();
    m_context.redraw();
}

// ---- the bars above the bottom bar

void MainCalendar::placeBar(QWidget *bar)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(m_bottomBar), bar);
}

