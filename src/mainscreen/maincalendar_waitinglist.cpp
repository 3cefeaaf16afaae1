// The waiting-list dialog over the calendar.
#include "mainscreen/maincalendar.h"

#include "util/toast.h"

void MainCalendar::fillListAttenteDialog(const QDateTime &)
{
    textToastBottom(this, QStringLiteral("La liste d'attente s'ouvre depuis son onglet pour le moment"));
}
