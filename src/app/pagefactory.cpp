/*
 * Returns the installed page factory, or the application's own when none is installed.
 */
#include "app/pagefactory.h"

namespace {

PageFactory *installed = nullptr;

} // namespace

PageFactory &pageFactory()
{
    return installed ? *installed : defaultPageFactory();
}

void setPageFactory(PageFactory *factory)
{
    installed = factory;
}
