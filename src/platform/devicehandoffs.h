#pragma once

#include <QString>

class QWidget;

// The hand-offs that tell the user what happened, in a toast over `context`.

// The toast of copyToClipboard.
QString clipboardCopiedMessage();

// Shows "Message copié dans presse-papier", then puts the text on the clipboard.
void copyToClipboard(QWidget *context, const QString &text);

// shareFile (platform/urlhandoff.h); a missing file shares nothing and says so.
bool shareFile(QWidget *context, const QString &path, const QString &subject,
               const QString &message);
