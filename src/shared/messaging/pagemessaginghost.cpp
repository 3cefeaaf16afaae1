/*
 * Builds the page-bound half of a messaging host: each callback captures the page and forwards to
 * the shared toast, alert, two-action dialog and clipboard helpers.
 */
#include "shared/messaging/pagemessaginghost.h"

#include "platform/devicehandoffs.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

MessagingHost pageMessagingHost(QWidget *page)
{
    MessagingHost host;
    host.context = page;
    host.toast = [page](const QString &message) { textToast(page, message); };
    host.failure = [page](const QString &message) { showFailureAlert(page, message); };
    host.choose = [page](const MessagingChoice &c) {
        // A default QColor() goes as the colour argument; the labels and both actions come from
        // the choice unchanged.
        showDoubleActionDialog(page, c.title, c.message, QColor(), c.cancelLabel, c.viewLabel, c.view, c.sendLabel,
                               c.send);
    };
    host.copyToClipboard = [page](const QString &text) { copyToClipboard(page, text); };
    return host;
}
