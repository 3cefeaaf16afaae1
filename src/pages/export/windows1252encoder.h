#pragma once

#include <QByteArray>
#include <QString>

// The exports' text in the Windows-1252 code page, which the spreadsheets of
// Windows read without being told: ASCII and Latin-1 as they are, the
// code page's own letters and signs of 0x80 to 0x9F (€, œ, ’, …), and "?"
// for any character the code page lacks (one per character, not per UTF-16
// unit).
QByteArray toWindows1252(const QString &text);
