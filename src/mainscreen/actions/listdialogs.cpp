/*
 * Fills the list dialog that opens over the calendar and answers its row menus. The dialog shows
 * appointment rows fetched by ids, or the waiting-list rows of the pressed groomer. Each fill
 * bumps m_listRun, and a reply whose run number is no longer current is dropped, so only the
 * latest request writes m_state.listTileDialog. Status changes and waiting-list deletions change
 * the row at once. When the service refuses, restoreTile puts the old row back, but only while the
 * row still holds what was put there. The dialog reads its rows through state() and is redrawn
 * through the refreshListDialog callback set when it opens.
 */
#include "mainscreen/actions/listdialogs.h"

#include "app/session.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/calendar/calendarrequests.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/listdialogrules.h"
#include "mainscreen/calendar/taprules.h"
#include "mainscreen/load/boardingbuilder.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "net/replyreaders.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/devicehandoffs.h"
#include "platform/urlhandoff.h"
#include "shared/messaging/messagingtexts.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Each record becomes a tile with its own copy of the record, its index in the reply as the row
// number, and the mode the list was filled with.
QList<ListTile> appointmentTiles(const QList<CaseHoraire> &records, int mode)
{
    QList<ListTile> tiles;
    for (qsizetype i = 0; i < records.size(); ++i)
        tiles.append({ListTile::Kind::CaseHoraire, std::make_shared<CaseHoraire>(records.at(i)), int(i), mode});
    return tiles;
}

} // namespace

// The session and calendar states are held by reference, so later reads see their current values.
// The booking state arrives afterwards through readBooking.
ListDialogs::ListDialogs(QWidget &screen, const MainScreenContext &context, MainSession &session,
                         Navigation &navigation, CalendarModel &calendar, CalendarMessaging &messaging,
                         PageOpeners &openers, SectionLists &sections)
    : m_screen(screen)
    , m_context(context)
    , m_mainSession(session)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_calendarModel(calendar)
    , m_calendar(calendar.state())
    , m_messaging(messaging)
    , m_openers(openers)
    , m_sections(sections)
{
}

void ListDialogs::redrawListDialog() const
{
    // This does nothing until a dialog has opened and set the callback.
    if (m_state.refreshListDialog)
        m_state.refreshListDialog();
}

const SectionListsState &ListDialogs::sections() const
{
    return m_sections.state();
}

void ListDialogs::liftVeil()
{
    m_context.setLoading(false);
    m_context.redraw();
}

void ListDialogs::setHistoryRows(const QList<ListTile> &rows)
{
    m_state.listTileDialog = rows;
}

void ListDialogs::clearRows()
{
    m_state.listTileDialog.clear();
}

// ---- the appointments' list dialog

void ListDialogs::fillListCaseHoraireDialog(const QString &ids, const QString &date, int mode)
{
    // The veil goes up before the post and comes down in the reply, whether or not rows came back.
    m_context.setLoading(true);
    // The run number, ids and mode are stored so that statusStored can ask for the same list
    // again, and so that a newer fill supersedes this one.
    const int run = ++m_listRun;
    m_listIds = ids;
    m_listMode = mode;
    post(caseHoraireByIdsRequest(session().licenseGlobale, ids), [this, run, date, mode](const WebReply &reply) {
        // A newer fill or refresh has bumped the counter, so this reply is stale and the veil is
        // left to the newer request.
        if (run != m_listRun)
            return;
        const std::optional<QList<CaseHoraire>> records = recordsFromReply<CaseHoraire>(reply);
        m_context.setLoading(false);
        if (!records) {
            m_context.redraw();
            return;
        }
        m_state.listTileDialog = appointmentTiles(*records, mode);
        m_context.redraw();
        // The dialog opens only when listDialogTitle gives a title for this mode and date.
        // Otherwise the rows are set and nothing opens.
        if (const std::optional<QString> title = listDialogTitle(mode, date))
            openListCaseHorairePage(*title);
    });
}

void ListDialogs::onPressAnnulationPension()
{
    // The ids come from the session's boarding cancellation list and its count. The date is the
    // day the calendar shows.
    const QString ids = annulationPensionIds(session().listAnnulationPension, m_session.nbAnnulationPension);
    fillListCaseHoraireDialog(ids, getDatePart(m_calendar.calendarController->displayDate()),
                              kModeAnnulationPension);
}

void ListDialogs::openListCaseHorairePage(const QString &title)
{
    auto *dialog = new ListCaseHoraireDialog(*this, title);
    // The refresh callback captures a guarded pointer, so a refresh after the dialog is destroyed
    // does nothing.
    const QPointer<ListCaseHoraireDialog> open(dialog);
    m_dialog = open;
    m_state.refreshListDialog = [open] {
        if (open)
            open->refresh();
    };
    dialog->open();
}

bool ListDialogs::appointmentListOpen() const
{
    // This is true only for a visible dialog that holds at least one appointment tile. Rows of
    // other kinds, such as waiting-list entries, do not count.
    if (!m_dialog || !m_dialog->isVisible())
        return false;
    return std::any_of(m_state.listTileDialog.cbegin(), m_state.listTileDialog.cend(),
                       [](const ListTile &tile) { return tile.kind == ListTile::Kind::CaseHoraire; });
}

void ListDialogs::statusStored()
{
    if (!appointmentListOpen())
        return;
    // A new run number drops any fill still pending. The request reuses the ids and mode of the
    // last appointment fill.
    const int run = ++m_listRun;
    post(caseHoraireByIdsRequest(session().licenseGlobale, m_listIds),
         [this, run, mode = m_listMode](const WebReply &reply) {
             // Closed meanwhile, the rows may be the booking bar's history.
             if (run != m_listRun || !appointmentListOpen())
                 return;
             // Without rows the list stays as it was.
             if (const std::optional<QList<CaseHoraire>> records = recordsFromReply<CaseHoraire>(reply)) {
                 m_state.listTileDialog = appointmentTiles(*records, mode);
                 redrawListDialog();
             }
         });
}

void ListDialogs::onTapListTile(const ListTile &tile)
{
    // No client in hand before the booking owner exists.
    const AnimalClientInfo client = m_booking ? m_booking->animalClientSelected : AnimalClientInfo::empty();
    const QString codeSoins = m_booking ? m_booking->codeSoinsSelected : QString();
    const QString idClient = orEmpty(client.idClient);
    const QString nomAnimal = orEmpty(client.nomAnimal);
    if (tile.kind == ListTile::Kind::Attente && tile.attente) {
        // Booked at the pressed cell: a new appointment, or the one to move.
        const AttenteInfo &a = *tile.attente;
        const QString idCase = orEmpty(a.idCase).trimmed();
        // A blank or whitespace-only id becomes "0". The client and care code in hand go along, so
        // the editor starts with them.
        m_openers.openCaseHorairePage(idCase.isEmpty() ? u"0"_s : idCase, m_sections.state().listClient,
                                      m_groomers.listNomToiletteur, m_groomers.listIdToiletteur,
                                      m_calendar.idToiletteurCellule, m_session.idToiletteurSession, tile.dateHeure,
                                      m_session.paramApp, orEmpty(a.idAttente), idClient, nomAnimal,
                                      codeSoins);
        return;
    }
    if (!tile.record)
        return;
    const CaseHoraire &r = *tile.record;
    // Boarding rows are recognised by the groomer name "pension" and get the boarding groomer
    // lists and the date shown. Other rows take the start of the selected calendar entry.
    const bool pension = orEmpty(r.nomToiletteur) == u"pension"_s;
    QDateTime when;
    if (pension)
        when = m_calendar.calendarController->displayDate();
    else if (m_calendar.calendarCaseHoraireSelected)
        when = m_calendar.calendarCaseHoraireSelected->from;
    // No entry tapped yet: the appointment's own start.
    if (!when.isValid())
        when = getDateTimeFromStrings(orEmpty(r.dateJour), orEmpty(r.hreDebut)).value_or(QDateTime());
    const QString idToiletteur = orEmpty(r.idToiletteur);
    // The row's groomer fills both groomer arguments, and the waiting-list id is "0".
    m_openers.openCaseHorairePage(orEmpty(r.idCaseHoraire), {},
                                  pension ? m_groomers.listNomToiletteurPension : m_groomers.listNomToiletteur,
                                  pension ? m_groomers.listIdToiletteurPension : m_groomers.listIdToiletteur,
                                  idToiletteur, idToiletteur, when, m_session.paramApp, u"0"_s, idClient, nomAnimal,
                                  codeSoins);
}

const ListTile *ListDialogs::appointmentTile(int row) const
{
    // Returns null for an out-of-range row, a tile that is not an appointment, or one without a
    // record, so callers can use tile->record without checking it.
    if (row < 0 || row >= m_state.listTileDialog.size())
        return nullptr;
    const ListTile &tile = m_state.listTileDialog.at(row);
    return tile.kind == ListTile::Kind::CaseHoraire && tile.record ? &tile : nullptr;
}

// The row takes the status's colour before the service answers; a refusal
// puts the row back as it was, unless something newer took its place.
void ListDialogs::applyStatut(int row, const QString &value)
{
    const ListTile *tile = appointmentTile(row);
    if (!tile)
        return;
    // The tile and its record are copied before the row is overwritten, because the refusal
    // callback needs both the old and the new tile.
    const ListTile before = *tile;
    const CaseHoraire record = *before.record;
    const QString statut = statutOfMenuValue(value);
    const ListTile after = recolouredTile(before, m_session.listStatut, statut);
    m_state.listTileDialog[row] = after;
    const QPointer<ListDialogs> self(this);
    // restoreTile puts `before` back only while the row still holds `after`. The guarded self
    // keeps a late callback from touching a destroyed object.
    m_messaging.updateStatutCaseHoraire(orEmpty(record.idCaseHoraire), statut, true, [self, row, before, after] {
        if (self && restoreTile(self->m_state.listTileDialog, row, after, before))
            self->redrawListDialog();
    });
    // Autonomous accounts use the device: the confirmation goes through the Cell variant, and the
    // care-done text is copied to the clipboard and handed to the SMS app with the client's
    // mobile. Other accounts have the service send it.
    const bool autonome = m_session.typeCompte == u"autonome"_s;
    if (value == u"smsConfirmation"_s) {
        // The confirmation path redraws before it sends and then returns. Every other value is
        // redrawn at the end.
        redrawListDialog();
        if (autonome)
            m_messaging.sendSmsConfirmationCell(record);
        else
            m_messaging.sendSmsConfirmation(record);
        return;
    }
    if (value == u"soinsTermines"_s) {
        if (autonome) {
            const QString text =
                smsSoinsTerminesText(m_session.paramApp.value_or(ParamAppInfo{}), orEmpty(record.nomAnimal));
            copyToClipboard(&m_screen, text);
            smsIntent(orEmpty(record.telCell), text);
        } else {
            m_messaging.sendSmsSoinsTermines(record);
        }
    }
    redrawListDialog();
}

void ListDialogs::onSelectStatutListTile(int row, const QString &value)
{
    // Rows that are not appointments, and values that map to no status, are ignored.
    if (!appointmentTile(row) || statutOfMenuValue(value).isEmpty())
        return;
    // Only "annuler" asks for confirmation first. Confirming with "SUPPRIMER" then goes through
    // the same applyStatut path.
    if (value != u"annuler"_s)
        return applyStatut(row, value);
    const QPointer<ListDialogs> self(this);
    showConfirmDialog(&m_screen, kSuppressionRdvTitle, kAnnulerCaseMessage, QColor(), u"non"_s, u"SUPPRIMER"_s,
                      [self, row, value] {
                          if (self)
                              self->applyStatut(row, value);
                      });
}

void ListDialogs::onSelectContactListTile(int row, const QString &value)
{
    const ListTile *tile = appointmentTile(row);
    if (!tile)
        return;
    const CaseHoraire record = *tile->record;
    // contactMenuAction maps the value to an action. Kinds not handled here go to the section
    // lists' handoff, for example a call or a message.
    const RowMenuAction action = contactMenuAction(record, value);
    switch (action.kind) {
    case RowMenuAction::Kind::OpenClient:
        m_openers.openClientPage(orEmpty(record.idClient), m_session.paramApp);
        break;
    case RowMenuAction::Kind::OpenAnimal:
        m_openers.openAnimalPage(orEmpty(record.idAnimal), orEmpty(record.idClient), m_groomers.listNomToiletteur,
                                 m_session.paramApp);
        break;
    case RowMenuAction::Kind::Recu:
        m_messaging.envoyerRecu(record);
        break;
    case RowMenuAction::Kind::Delete:
        onClickDeleteCaseHoraire(orEmpty(record.idCaseHoraire));
        break;
    default:
        m_sections.runHandoff(action);
        break;
    }
}

void ListDialogs::onSelectSmsTextListTile(int row, const QString &value)
{
    const ListTile *tile = appointmentTile(row);
    if (!tile)
        return;
    const CaseHoraire record = *tile->record;
    // The values must match the menu labels exactly, including the line breaks and padding spaces.
    // An unknown value does nothing.
    if (value == u"Sms conf."_s)
        m_messaging.sendSmsConfirmationCell(record);
    else if (value == u"  Soins\nterminés"_s)
        m_messaging.sendPhoneSmsSoinsTermine(record, m_session.paramApp);
    else if (value == u"Message\n       1"_s)
        m_messaging.sendPhoneSmsMsg1(record);
    else if (value == u"Message\n       2"_s)
        m_messaging.sendPhoneSmsMsg2(record);
}

void ListDialogs::onClickDeleteCaseHoraire(const QString &idCaseHoraire)
{
    const QPointer<ListDialogs> self(this);
    showConfirmDialog(&m_screen, kSuppressionRdvTitle, kSuppressionRdvMessage, QColor(), u"non"_s, u"SUPPRIMER"_s,
                      [self, idCaseHoraire] {
                          if (self)
                              self->deleteCaseHoraire(idCaseHoraire);
                      });
}

void ListDialogs::deleteCaseHoraire(const QString &idCaseHoraire)
{
    post(deleteCaseHoraireRequest(m_session.license, idCaseHoraire), [this](const WebReply &reply) {
        const ActionOutcome outcome = deleteCaseHoraireOutcome(reply);
        // A deletion refused or unanswered: the appointment is still there.
        if (!outcome.reload) {
            showFailureAlert(&m_screen, outcome.toast);
            return;
        }
        // Only the calendar tab (index 0) or the boarding tab (index 4) reloads. On any other tab
        // nothing is reloaded after the deletion.
        if (m_navigation.state().bottomIndex == 0)
            m_calendarModel.reloadCalendar();
        else if (m_navigation.state().bottomIndex == 4)
            m_calendarModel.reloadPension();
    });
}

// ---- the waiting-list dialog

void ListDialogs::fillListAttenteDialog(const QDateTime &dateHeure)
{
    // The waiting-list groomer is chosen from the pressed cell before the request reads
    // idToiletteurAttente.
    m_sections.chooseAttenteGroomerId(m_calendar.idToiletteurCellule);
    m_context.setLoading(true);
    m_context.redraw();
    const int run = ++m_listRun;
    post(listAttenteRequest(m_session.license, m_sections.state().idToiletteurAttente),
         [this, run, dateHeure](const WebReply &reply) {
             if (run != m_listRun)
                 return;
             m_context.setLoading(false);
             const std::optional<QList<AttenteInfo>> entries = recordsFromReply<AttenteInfo>(reply);
             if (!entries) {
                 // On failure a toast shows what went wrong and no dialog opens.
                 textToast(&m_screen, listReplyFailure(reply));
                 m_context.redraw();
                 return;
             }
             m_state.listTileDialog = listAttenteTiles(*entries, dateHeure);
             // The session's waiting-list count takes the number of entries returned.
             m_mainSession.setNbListeAttente(int(entries->size()));
             m_context.redraw();
             openListCaseHorairePage(kListeAttenteTitle);
         });
}

void ListDialogs::onSelectAttenteToiletteurFilterInDialog(const QString &nom)
{
    m_sections.chooseAttenteGroomer(nom);
    // The dialog redraws with the new filter first, then asks for the rows again at the
    // navigation's selected date.
    redrawListDialog();
    updateListAttenteDialog(m_navigation.state().dateSelected);
}

void ListDialogs::updateListAttenteDialog(const QDateTime &dateHeure)
{
    // Unlike fillListAttenteDialog, this opens no dialog and shows no toast when the reply fails.
    m_context.setLoading(true);
    const int run = ++m_listRun;
    post(listAttenteRequest(session().licenseGlobale, m_sections.state().idToiletteurAttente),
         [this, run, dateHeure](const WebReply &reply) {
             if (run != m_listRun)
                 return;
             m_context.setLoading(false);
             // Without a list the rows stay as they were.
             if (const auto entries = recordsFromReply<AttenteInfo>(reply)) {
                 m_state.listTileDialog = listAttenteTiles(*entries, dateHeure);
                 redrawListDialog();
             }
             m_context.redraw();
         });
}

void ListDialogs::onSelectAttenteListTile(int row, const QString &value)
{
    if (row < 0 || row >= m_state.listTileDialog.size())
        return;
    // The tile is copied because the row can change while the confirmation is open.
    const ListTile tile = m_state.listTileDialog.at(row);
    if (tile.kind != ListTile::Kind::Attente || !tile.attente)
        return;
    // Any value other than "delete" goes to the section lists' waiting-list menu handler.
    if (value != u"delete"_s)
        return m_sections.onClickMenuAttente(*tile.attente, value);
    const QPointer<ListDialogs> self(this);
    showDoubleActionDialog(&m_screen, kSupprimerAttenteTitle, QString(), QColor(), QString(), u"annuler"_s, {},
                           u"SUPPRIMER"_s, [self, row, tile] {
                               if (!self)
                                   return;
                               // The blank copy marks the row while the deletion is pending. A
                               // refusal swaps the entry back only while the row is still blank.
                               ListTile blank = tile;
                               blank.kind = ListTile::Kind::Blank;
                               // A refused deletion puts the entry back in its place.
                               self->m_sections.deleteAttente(
                                   orEmpty(tile.attente->idAttente), session().licenseGlobale, [self, row, blank, tile] {
                                       if (self && restoreTile(self->m_state.listTileDialog, row, blank, tile))
                                           self->redrawListDialog();
                                   });
                               // The row is blanked right after the delete is posted, and only if
                               // it still holds the original tile.
                               if (restoreTile(self->m_state.listTileDialog, row, tile, blank))
                                   self->redrawListDialog();
                           });
}
