#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "shared/messaging/pagemessaginghost.h"

// The main screen's copy of the appointment messages: its key, its settings,
// its toasts and dialogs, its loading veil, and after a status the reload of
// the section shown.
MessagingHost MainCalendar::messagingHost()
{
    MessagingHost host = pageMessagingHost(this);
    host.license = [this] { return m_session.state().license; };
    host.borderLicense = [] { return session().licenseGlobale; };
    host.settings = [this] { return m_session.state().paramApp; };
    host.redraw = [this] { redraw(); };
    host.clearLoading = [this] {
        m_context.setLoading(false);
        m_context.redraw();
    };
    host.statusChanged = [this] {
        if (m_navigation.state().bottomIndex == 0)
            m_calendarModel.smartRefreshCalendarByDateInterval(QString(), QString(), QString());
        else if (m_navigation.state().bottomIndex == 4)
            m_calendarModel.reloadPension();
    };
    return host;
}
