#pragma once

#include <QString>

class Page;

// Builds the pages the application opens, so that a page opens another
// without depending on it (the sign-in opens the main screen, which opens
// the sign-in again at sign-out). Tests install their own to record what
// was opened.
class PageFactory
{
public:
    virtual ~PageFactory() = default;

    virtual Page *mainCalendar(const QString &license) = 0;
};

// The installed factory, else the application's own.
PageFactory &pageFactory();
// Installs `factory` (not owned) in place of the application's own; null
// gives the application's own back.
void setPageFactory(PageFactory *factory);
// The application's own pages, built with the pages themselves.
PageFactory &defaultPageFactory();
