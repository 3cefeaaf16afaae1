// The blocks the cell menu adds to a groomer's day without an editor: the
// day note, breaks and lunches, vacations and days off, the opening and
// closing blocks, and the recalculation of the day's free slots.

#include "mainscreen/actions/calendarmenus.h"

#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/session/sessionstate.h"
#include "widgets/dialogs/dialogs.h"

using namespace Qt::StringLiterals;

namespace {

// The date-time texts the cell menu hands over, seconds or not.
QDateTime readDateTime(const QString &text)
{
    for (const QString &format : {u"yyyy-MM-dd HH:mm:ss.zzz"_s, u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s}) {
        const QDateTime at = QDateTime::fromString(text, format);
        if (at.isValid())
            return at;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

void CalendarMenus::addNoteJour(const QDateTime &date, const QString &idToiletteur)
{
    postDayBlock(noteJourRequest(m_session.license, date, idToiletteur), &noteJourOutcome, true);
}

void CalendarMenus::updateCaseNA_v2(const QString &licenseKey, const QString &debut, const QString &fin,
                                   const QString &typeCaseHoraire, const QString &idToiletteur)
{
    const QDateTime start = readDateTime(debut);
    const QDateTime end = readDateTime(fin);
    if (!start.isValid() || !end.isValid())
        return;
    postDayBlock(pauseRequest(licenseKey, start, end, typeCaseHoraire, idToiletteur), &saveBlockOutcome, true);
}

void CalendarMenus::addJourConge(const QDateTime &date, const QString &hreOuverture, const QString &hreFermeture,
                                const QString &typeCaseHoraire)
{
    const auto request = jourCongeRequest(m_session.license, date, hreOuverture, hreFermeture, typeCaseHoraire,
                                          m_model.state().idToiletteurCellule);
    if (request)
        postDayBlock(*request, &saveBlockOutcome, true);
}

void CalendarMenus::addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture,
                                         const QString &hreFermeture)
{
    const auto request = ouvertureFermetureRequest(m_session.license, date, hreOuverture, hreFermeture,
                                                   m_model.state().idToiletteurCellule);
    if (request)
        postDayBlock(*request, &saveBlockOutcome, true);
}

void CalendarMenus::calculateDispo(const QString &idToiletteur, const QString &dateJour)
{
    postDayBlock(calculateDispoRequest(m_session.license, idToiletteur, dateJour), &calculateDispoOutcome, false);
}

void CalendarMenus::postDayBlock(const LoadRequest &request, ActionOutcome (*outcome)(const QString &), bool veil)
{
    if (veil) {
        m_context.setLoading(true);
        m_context.redraw();
    }
    post(request.endpoint, request.fields, [this, outcome, veil](const WebReply &reply) {
        // Whatever came back, or nothing, the veil goes.
        if (veil) {
            m_context.setLoading(false);
            m_context.redraw();
        }
        // A block not written is said until read: the calendar would not show it.
        if (!reply.isOk())
            return showFailureAlert(screen(), serviceUnreachableText(reply));
        const ActionOutcome read = outcome(reply.text);
        if (!read.toast.isEmpty())
            showFailureAlert(screen(), read.toast);
        if (read.reload)
            reloadAfterWrite();
    });
}
