// The list dialog of grouped and cancelled appointments.

#include "mainscreen/maincalendar.h"

#include "app/pagefactory.h"
#include "app/session.h"
#include "mainscreen/calendar/calendarrequests.h"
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

void MainCalendar::onPressAnnulationPension()
{
    const QString ids = annulationPensionIds(session().listAnnulationPension, m_session.state().nbAnnulationPension);
    const QString date = getDatePart(m_calendarModel.state().calendarController->displayDate());
    m_listDialogs.fillListCaseHoraireDialog(ids, date, kModeAnnulationPension);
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

