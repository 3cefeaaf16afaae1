// The calendar's clipboard: copy and cut from the menus, the bar that shows
// what it holds, and the pastes, which the service carries out.

#include "mainscreen/maincalendar.h"

#include "mainscreen/calendar/copiercollerbar.h"
#include "widgets/frameicons.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

void MainCalendar::remplirPressePapier(int mode, const CalendarCaseHorairePtr &entry, const CaseHorairePtr &record,
                                       const QString &text, int textSize)
{
    if (!entry || !record)
        return;
    modePressePapier = mode;
    idsPressePapier = entry->idCaseHoraire;
    caseHorairePressePapier = record;
    const FrameIcon icon = mode == kModePressePapierCoupe ? FrameIcon::Scissors : FrameIcon::Copy;
    showFlushbarCopierColler(frameIconPixmap(icon, Qt::white, 24), text, textSize);
}

void MainCalendar::showFlushbarCopierColler(const QPixmap &icon, const QString &text, int textSize)
{
    if (flushbarCopierColler) {
        flushbarCopierColler->hide();
        flushbarCopierColler->deleteLater();
    }
    auto *bar = new CopierCollerBar(icon, text, textSize);
    connect(bar, &CopierCollerBar::terminerRequested, this, &MainCalendar::dismissFlushbarCopierColler);
    m_context.placeBar(bar);
    bar->show();
    flushbarCopierColler = bar;
}

void MainCalendar::dismissFlushbarCopierColler()
{
    if (!flushbarCopierColler && modePressePapier == kModePressePapierVide)
        return;
    if (flushbarCopierColler) {
        // It may be closing from its own button.
        flushbarCopierColler->hide();
        flushbarCopierColler->deleteLater();
    }
    flushbarCopierColler = nullptr;
    clearPressePapier();
}

void MainCalendar::clearPressePapier()
{
    modePressePapier = kModePressePapierVide;
    idsPressePapier.clear();
    caseHorairePressePapier.reset();
    m_context.redraw();
}

void MainCalendar::collerAt(const QDateTime &at, bool silentWhenEmpty)
{
    if (idsPressePapier.isEmpty()) {
        if (!silentWhenEmpty)
            textToast(this, kPressePapierVide);
        return;
    }
    const QString dateJour = getDatePart(at);
    const QString heure = getTimePart(at);
    if (caseHorairePressePapier && orEmpty(caseHorairePressePapier->typeCase).toInt() == 1)
        pasteCaseHoraire(idsPressePapier, dateJour, heure, calendar().idToiletteurCellule);
    else if (caseHorairePressePapier)
        pasteCaseNA(orEmpty(caseHorairePressePapier->idCaseHoraire), dateJour, heure, calendar().idToiletteurCellule);
}

void MainCalendar::pasteCaseHoraire(const QString &ids, const QString &dateJour, const QString &heure,
                                    const QString &idToiletteur)
{
    postPaste(pasteCaseHoraireRequest(license, modePressePapier, ids, dateJour, heure, idToiletteur));
}

void MainCalendar::pasteCaseNA(const QString &idCaseHoraire, const QString &dateJour, const QString &heure,
                               const QString &idToiletteur)
{
    postPaste(pasteCaseNaRequest(license, modePressePapier, idCaseHoraire, dateJour, heure, idToiletteur));
}

void MainCalendar::postPaste(const std::optional<LoadRequest> &request)
{
    if (!request)
        return textToast(this, kPressePapierVide);
    // The reply is read against what the clipboard holds when it arrives.
    const int sentMode = modePressePapier;
    const QString sentIds = idsPressePapier;
    post(request->endpoint, request->fields, [this, sentMode, sentIds](const WebReply &reply) {
        // No reply: the clipboard stays, to be pasted again; the failure
        // stays on screen until read.
        if (!reply.isOk())
            return showFailureAlert(this, serviceUnreachableText(reply));
        const ActionOutcome outcome = pasteOutcome(reply.text, sentMode, sentIds, modePressePapier, idsPressePapier);
        if (!outcome.toast.isEmpty())
            showFailureAlert(this, outcome.toast);
        if (outcome.reload)
            reloadAfterWrite();
        if (outcome.clearClipboard)
            dismissFlushbarCopierColler();
    });
}

void MainCalendar::reloadAfterWrite()
{
    if (bottomIndex == 0)
        reloadCalendar();
    else if (bottomIndex == 4)
        reloadPension();
}
