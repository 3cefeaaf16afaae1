// The calendar's clipboard: copy and cut from the menus, the bar that shows
// what it holds, and the pastes, which the service carries out.

#include "mainscreen/actions/calendarmenus.h"

#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/calendar/copiercollerbar.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/session/navigation.h"
#include "mainscreen/session/sessionstate.h"
#include "widgets/frameicons.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

// Stores the mode, the entry's id text and the record in the shared clipboard state, then shows
// the bar. If either pointer is null, it returns before anything changes, so no bar appears. The
// ids come from the calendar entry, but collerAt decides how to paste from the record's typeCase.
// The bar shows scissors only for a cut; a plain copy and a group copy both show the copy icon.
void CalendarMenus::remplirPressePapier(int mode, const CalendarCaseHorairePtr &entry, const CaseHorairePtr &record,
                                       const QString &text, int textSize)
{
    if (!entry || !record)
        return;
    m_state.modePressePapier = mode;
    m_state.idsPressePapier = entry->idCaseHoraire;
    m_state.caseHorairePressePapier = record;
    const FrameIcon icon = mode == kModePressePapierCoupe ? FrameIcon::Scissors : FrameIcon::Copy;
    showFlushbarCopierColler(frameIconPixmap(icon, Qt::white, 24), text, textSize);
}

// Any bar already showing is hidden and deleted later before the new one replaces it, so only one
// bar is tracked. The new bar's terminer request is routed to dismissFlushbarCopierColler, so
// closing the bar also empties the clipboard.
void CalendarMenus::showFlushbarCopierColler(const QPixmap &icon, const QString &text, int textSize)
{
    if (m_state.flushbarCopierColler) {
        m_state.flushbarCopierColler->hide();
        m_state.flushbarCopierColler->deleteLater();
    }
    auto *bar = new CopierCollerBar(icon, text, textSize);
    connect(bar, &CopierCollerBar::terminerRequested, this, &CalendarMenus::dismissFlushbarCopierColler);
    m_context.placeBar(bar);
    bar->show();
    m_state.flushbarCopierColler = bar;
}

void CalendarMenus::dismissFlushbarCopierColler()
{
    // With no bar and an empty clipboard there is nothing to undo, so the redraw in
    // clearPressePapier is skipped.
    if (!m_state.flushbarCopierColler && m_state.modePressePapier == kModePressePapierVide)
        return;
    if (m_state.flushbarCopierColler) {
        // It may be closing from its own button.
        m_state.flushbarCopierColler->hide();
        m_state.flushbarCopierColler->deleteLater();
    }
    // The pointer is cleared in every case, so a later showFlushbarCopierColler never hides a bar
    // that is already queued for deletion.
    m_state.flushbarCopierColler = nullptr;
    clearPressePapier();
}

void CalendarMenus::clearPressePapier()
{
    m_state.modePressePapier = kModePressePapierVide;
    m_state.idsPressePapier.clear();
    m_state.caseHorairePressePapier.reset();
    m_context.redraw();
}

// Pastes at the given date-time for the groomer of the last pressed cell. With no ids it shows the
// empty toast, unless silentWhenEmpty is set.
void CalendarMenus::collerAt(const QDateTime &at, bool silentWhenEmpty)
{
    if (m_state.idsPressePapier.isEmpty()) {
        if (!silentWhenEmpty)
            textToast(screen(), kPressePapierVide);
        return;
    }
    const QString dateJour = getDatePart(at);
    const QString heure = getTimePart(at);
    // A typeCase of "1" posts every clipboard id as an appointment paste. Any other typeCase, for
    // example "-7", posts only the record's own id as a block. With ids but no record, nothing is
    // posted.
    if (m_state.caseHorairePressePapier && orEmpty(m_state.caseHorairePressePapier->typeCase).toInt() == 1)
        pasteCaseHoraire(m_state.idsPressePapier, dateJour, heure, m_model.state().idToiletteurCellule);
    else if (m_state.caseHorairePressePapier)
        pasteCaseNA(orEmpty(m_state.caseHorairePressePapier->idCaseHoraire), dateJour, heure,
                    m_model.state().idToiletteurCellule);
}

void CalendarMenus::pasteCaseHoraire(const QString &ids, const QString &dateJour, const QString &heure,
                                    const QString &idToiletteur)
{
    postPaste(
        pasteCaseHoraireRequest(m_session.license, m_state.modePressePapier, ids, dateJour, heure, idToiletteur));
}

void CalendarMenus::pasteCaseNA(const QString &idCaseHoraire, const QString &dateJour, const QString &heure,
                               const QString &idToiletteur)
{
    postPaste(pasteCaseNaRequest(m_session.license, m_state.modePressePapier, idCaseHoraire, dateJour, heure,
                                 idToiletteur));
}

void CalendarMenus::postPaste(const std::optional<LoadRequest> &request)
{
    // A request builder that returns nothing is reported the same way as an empty clipboard.
    if (!request)
        return textToast(screen(), kPressePapierVide);
    // The reply is read against what the clipboard holds when it arrives.
    const int sentMode = m_state.modePressePapier;
    const QString sentIds = m_state.idsPressePapier;
    post(request->endpoint, request->fields, [this, sentMode, sentIds](const WebReply &reply) {
        // No reply: the clipboard stays, to be pasted again; the failure
        // stays on screen until read.
        if (!reply.isOk())
            return showFailureAlert(screen(), serviceUnreachableText(reply));
        // pasteOutcome compares the mode and ids sent with those held now, and decides the alert,
        // the reload and whether to empty the clipboard.
        const ActionOutcome outcome =
            pasteOutcome(reply.text, sentMode, sentIds, m_state.modePressePapier, m_state.idsPressePapier);
        if (!outcome.toast.isEmpty())
            showFailureAlert(screen(), outcome.toast);
        if (outcome.reload)
            reloadAfterWrite();
        if (outcome.clearClipboard)
            dismissFlushbarCopierColler();
    });
}

void CalendarMenus::reloadAfterWrite()
{
    // Only the visible section is reloaded: index 0 reloads the calendar, index 4 reloads the
    // boarding view, and any other index reloads nothing.
    if (m_navigation.state().bottomIndex == 0)
        m_model.reloadCalendar();
    else if (m_navigation.state().bottomIndex == 4)
        m_model.reloadPension();
}
