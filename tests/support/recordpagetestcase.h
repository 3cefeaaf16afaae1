#pragma once

#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/windowtestcase.h"

#include "pages/common/recordappbar.h"
#include "pages/common/recordpage.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Types `text` over the field's text; the field keeps the focus.
inline void replaceText(FormFieldWidget *field, const QString &text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

// A click on the box itself, not on the empty space its row may give it.
inline void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The button inside the field with this tool tip, null when none.
inline QToolButton *fieldButton(FormFieldWidget *field, const QString &toolTip)
{
    for (QToolButton *button : field->findChildren<QToolButton *>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

// The save icon, which takes no focus from the field being typed in.
inline void pressSaveIcon(RecordPage *page)
{
    QTest::mouseClick(page->appBar()->saveIconButton(), Qt::LeftButton);
}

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
