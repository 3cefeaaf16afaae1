#pragma once

#include "app/pagefactory.h"

// The pages of the application, as they open for real.
class DefaultPageFactory : public PageFactory
{
public:
    Page *mainCalendar(const QString &license) override;
};
