#pragma once

#include "platform/osinfo.h"

#include <QByteArray>
#include <QString>

// Where and how a finished export is written: the documents folder, the
// file's name, the encoding each system's spreadsheet reads, and what
// happens once it is written.

enum class ExportEncoding { Utf8, Windows1252 };

struct ExportOutput
{
    // The phones ask whether to share or open the file.
    bool askShareOrOpen = false;
    ExportEncoding encoding = ExportEncoding::Windows1252;
    // Opened with its application once written (Windows leaves it).
    bool openWhenWritten = true;
};

// Windows: Windows-1252, not opened; macOS: UTF-8 without a byte-order
// mark, opened; Android and iOS: Windows-1252, shared or opened as the user
// chooses; any other system: Windows-1252, opened.
ExportOutput exportOutputFor(OsKind kind);

// The file's name for an extraction's name (a saved query's title comes
// from the service): blanks become "-", "'" goes, the characters file
// names may not hold ("/ \ : * ? \" < > |" and control characters) become
// "-", leading dots go, then ".csv"; an empty name gives "export.csv".
QString exportFileName(const QString &extraction);

// `folder`, "/" and the extraction's file name; the name can only ever
// name a file directly inside the folder.
QString exportFilePath(const QString &folder, const QString &extraction);

// "Export CSV (Excel)", a space and the name.
QString exportShareSubject(const QString &extraction);

QByteArray exportFileBytes(const QString &csv, ExportEncoding encoding);

// Writes the bytes whole, replacing the file, or leaves it as it was. ""
// when written, else the French message naming the file.
QString writeExportFile(const QString &path, const QByteArray &bytes);

// After a file written where nothing opens it (Windows): where it is.
QString exportWrittenMessage(const QString &path);
