// The session's news wired to the owners that act on it: the groomers'
// calendars, the view and hours after a groomer choice, the refresh ticks;
// and the owners stopped when the page closes.

#include "mainscreen/maincalendar.h"

#include "app/loginpage.h"
#include "mainscreen/calendarparam.h"
#include "mainscreen/displaypreferences.h"
#include "mainscreen/frame/frameactions.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/osinfo.h"
#include "util/langue.h"
#include "widgets/dialogs/dialogs.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QSizeF screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->size()) : QSizeF();
}

} // namespace

void MainCalendar::pageClosed()
{
    releaseFirstPaint();
    m_session.stop();
    m_calendarModel.stop();
    m_sections.stop();
    m_openers.stop();
    m_frame->stop();
    m_taps.stop();
    m_menus.stop();
    m_listDialogs.stop();
    m_booking.stop();
}

void MainCalendar::wireSession()
{
    connect(&m_session, &MainSession::checkUnreachable, this, [this](const QString &text) {
        releaseFirstPaint();
        showRetryAlert(this, text, [session = QPointer<MainSession>(&m_session)] {
            if (session)
                session->getData_validateLicenseKey();
        });
    });
    connect(&m_session, &MainSession::keyRefused, this, [this] { replaceWith(new LoginPage(false)); });
    connect(&m_session, &MainSession::settingsArrived, this,
            [this] { m_calendarModel.setCalendarParam(m_session.groomers().nomToiletteurSelected == Langue::tous()); });
    connect(&m_session, &MainSession::groomersArrived, this, [this](int count) {
        m_calendarModel.setGroomerCount(count);
        // After this handler, as the store is read asynchronously.
        QTimer::singleShot(0, &m_display, &DisplaySettings::loadSharedPref);
    });
    connect(&m_session, &MainSession::groomerChoosing, this, [this](const QString &nom, bool tous) {
        m_navigation.setSection(0);
        if (tous && tousShowsOneDay(osKind(), screenSize())) {
            m_calendarModel.state().calendarController->setView(CalendarView::Day);
            m_navigation.setView(CalendarView::Day);
        }
        // The name asked for is saved, even when it is not in the list.
        m_display.saveNomToiletteur(nom);
        m_calendarModel.setCalendarParam(tous);
    });
    connect(&m_display, &DisplaySettings::preferencesLoaded, this, [this](const DisplayPreferences &p) {
        m_context.redraw();
        m_calendarModel.onSelectToiletteuse(p.nomToiletteur.value_or(m_session.groomers().nomToiletteurSelected));
    });
    connect(&m_session, &MainSession::groomerChosen, &m_calendarModel, &CalendarModel::reloadCalendar);
    connect(&m_session, &MainSession::refreshDue, this, &MainCalendar::onRefreshTick);
}

void MainCalendar::onRefreshTick()
{
    const RefreshTick tick = m_session.refreshTickIn(m_navigation.state().bottomIndex);
    // A request that never answered blocks the groomer choice no longer.
    m_calendarModel.forgetRunningLoads();
    m_context.redraw();
    switch (tick) {
    case RefreshTick::ClearOnly:
        return;
    case RefreshTick::ReloadCalendar:
        m_calendarModel.reloadCalendar();
        break;
    case RefreshTick::ReloadPension:
        m_calendarModel.reloadPension();
        break;
    }
    m_session.getNbListeAttente();
}
