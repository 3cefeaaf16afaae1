#pragma once

#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/windowtestcase.h"

#include "util/toast.h"

// A test of a record page: per test function, a shown window, a fresh fake
// web service that webService() uses, and a host to open the page in as
// its opener would. A test class that needs more declares its own init()
// and cleanup() and calls these from them.
class RecordPageTestCase : public WindowTestCase
{
    Q_OBJECT

protected:
    FakeWebService *fake = nullptr;
    PageHost *host = nullptr;

    // The toast on screen, "" when none.
    static QString toast() { return ToastView::current() ? ToastView::current()->message() : QString(); }

protected slots:
    void init()
    {
        WindowTestCase::init();
        fake = new FakeWebService;
        host = new PageHost(page);
    }

    void cleanup()
    {
        delete host;
        host = nullptr;
        WindowTestCase::cleanup();
        delete fake;
        fake = nullptr;
    }
};
