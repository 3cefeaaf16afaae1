/*
 * Wraps the clipboard and file-sharing hand-offs with toasts over `context`: the copy toast is
 * shown before the text reaches the clipboard, and a failed share shows its error at the bottom
 * only when one was given.
 */
#include "platform/devicehandoffs.h"

#include "platform/urlhandoff.h"
#include "widgets/toast.h"

QString clipboardCopiedMessage()
{
    return QStringLiteral("Message copié dans presse-papier");
}

void copyToClipboard(QWidget *context, const QString &text)
{
    textToast(context, clipboardCopiedMessage());
    urlHandoff().setClipboardText(text);
}

bool shareFile(QWidget *context, const QString &path, const QString &subject,
               const QString &message)
{
    QString error;
    if (shareFile(path, subject, message, &error))
        return true;
    if (!error.isEmpty())
        textToastBottom(context, error);
    return false;
}
