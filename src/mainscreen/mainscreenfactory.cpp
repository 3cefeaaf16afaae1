/*
 * Creates a MainCalendar for the account key and returns it as a Page.
 */
#include "mainscreen/mainscreenfactory.h"

#include "mainscreen/maincalendar.h"

Page *newMainScreen(const QString &license)
{
    return new MainCalendar(license);
}
