// The waiting-list dialog over the calendar: its rows, its groomer filter,
// and the deletion of an entry from it.
#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/calendar/listdialogrules.h"
#include "net/replyreaders.h"
#include "util/textfold.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Runs the list dialog's refresh callback only when one is set, so a call while none is assigned
// does nothing.
void redrawListDialog(const MainCalendar &main)
{
    if (main.refreshListDialog)
        main.refreshListDialog();
}

} // namespace

void MainCalendar::fillListAttenteDialog(const QDateTime &dateHeure)
{
    // The groomer filter starts at the groomer of the calendar's cell, and it must be set before
    // the request is built, because the request reads idToiletteurAttente from the sections'
    // state.
    m_sections.chooseAttenteGroomerId(calendar().idToiletteurCellule);
    m_context.setLoading(true);
    m_context.redraw();
    // Each load takes a new run number, and this opening load shares the counter with the filtered
    // reload. A reply whose number is no longer the latest is dropped. For example, loads 5 and 6
    // start quickly one after the other, and the reply for 5 arrives after 6 began: it is ignored,
    // so only the last request fills the rows.
    const int run = ++m_listRun;
    const LoadRequest request = listAttenteRequest(license, m_sections.state().idToiletteurAttente);
    post(request.endpoint, request.fields, [this, run, dateHeure](const WebReply &reply) {
        // A dropped reply leaves the loading veil on; the newer run's reply turns it off.
        if (run != m_listRun)
            return;
        m_context.setLoading(false);
        const std::optional<QList<AttenteInfo>> entries = recordsFromReply<AttenteInfo>(reply);
        // On a failed or unreadable reply the reason is shown as a toast, the redraw removes the
        // veil, and no dialog opens.
        if (!entries) {
            textToast(this, listReplyFailure(reply));
            m_context.redraw();
            return;
        }
        listTileDialog = listAttenteTiles(*entries, dateHeure);
        // The session's waiting-list count becomes the number of entries in this reply.
        m_session.setNbListeAttente(int(entries->size()));
        m_context.redraw();
        // The page opens only after the rows and the count are in place.
        openListCaseHorairePage(kListeAttenteTitle);
    });
}

void MainCalendar::onSelectAttenteToiletteurFilterInDialog(const QString &nom)
{
    m_sections.chooseAttenteGroomer(nom);
    // The dialog is redrawn at once with the new choice, before the reload for that groomer is
    // sent.
    redrawListDialog(*this);
    // The reload uses dateSelected, not the date the dialog was opened with.
    updateListAttenteDialog(dateSelected);
}

void MainCalendar::updateListAttenteDialog(const QDateTime &dateHeure)
{
    m_context.setLoading(true);
    const int run = ++m_listRun;
    const LoadRequest request = listAttenteRequest(session().licenseGlobale, m_sections.state().idToiletteurAttente);
    post(request.endpoint, request.fields, [this, run, dateHeure](const WebReply &reply) {
        if (run != m_listRun)
            return;
        m_context.setLoading(false);
        // Without a list the rows stay as they were.
        if (const auto entries = recordsFromReply<AttenteInfo>(reply)) {
            listTileDialog = listAttenteTiles(*entries, dateHeure);
            redrawListDialog(*this);
        }
        m_context.redraw();
    });
}

void MainCalendar::onSelectAttenteListTile(int row, const QString &value)
{
    // A row index outside the current tiles does nothing.
    if (row < 0 || row >= listTileDialog.size())
        return;
    const ListTile tile = listTileDialog.at(row);
    // Only a waiting-list tile that carries its entry reacts; blank tiles and other kinds are
    // ignored.
    if (tile.kind != ListTile::Kind::Attente || !tile.attente)
        return;
    // Any menu value other than "delete" goes to the sections' waiting-list menu handler,
    // unchanged.
    if (value != u"delete"_s)
        return m_sections.onClickMenuAttente(*tile.attente, value);
    // The confirmation runs later, so the guarded pointer lets it do nothing if the calendar has
    // been destroyed by then.
    const QPointer<MainCalendar> self(this);
    showDoubleActionDialog(this, kSupprimerAttenteTitle, QString(), QColor(), QString(), u"annuler"_s, {},
                           u"SUPPRIMER"_s, [self, row, tile] {
                               if (!self)
                                   return;
                               // A copy of the tile marked Blank, used to hide the row until the
                               // service answers.
                               ListTile blank = tile;
                               blank.kind = ListTile::Kind::Blank;
                               // A refused deletion puts the entry back in its place.
                               self->m_sections.deleteAttente(orEmpty(tile.attente->idAttente), session().licenseGlobale,
                                                   [self, row, blank, tile] {
                                                       // The refusal callback also runs later, so it checks
                                                       // the calendar again. It calls restoreTile with the
                                                       // two tiles in the reverse order of the blanking,
                                                       // and redraws only when restoreTile reports a
                                                       // change.
                                                       if (self && restoreTile(self->listTileDialog, row, blank, tile))
                                                           redrawListDialog(*self);
                                                   });
                               // The row is blanked right after the deletion is sent, without
                               // waiting for the reply; the dialog is redrawn only when
                               // restoreTile reports that it changed the row.
                               if (restoreTile(self->listTileDialog, row, tile, blank))
                                   redrawListDialog(*self);
                           });
}
