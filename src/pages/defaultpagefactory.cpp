#include "pages/defaultpagefactory.h"

#include "mainscreen/maincalendar.h"

Page *DefaultPageFactory::mainCalendar(const QString &license)
{
    return new MainCalendar(license);
}

PageFactory &defaultPageFactory()
{
    static DefaultPageFactory factory;
    return factory;
}
