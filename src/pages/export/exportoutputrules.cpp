/*
 * Chooses, per operating system, how a finished export is encoded and what happens once it is
 * written. It also supplies the steps the export page calls in order: the file name and path, the
 * bytes in the chosen encoding, an all-or-nothing write, then a confirmation message.
 */
#include "pages/export/exportoutputrules.h"

#include "pages/export/windows1252encoder.h"

#include <QDir>
#include <QSaveFile>

ExportOutput exportOutputFor(OsKind kind)
{
    ExportOutput output;
    switch (kind) {
    case OsKind::Windows:
        output.openWhenWritten = false;
        break;
    case OsKind::MacOS:
        output.encoding = ExportEncoding::Utf8;
        break;
    case OsKind::Android:
    case OsKind::IOS:
        output.askShareOrOpen = true;
        break;
    case OsKind::Linux:
        break;
    }
    return output;
}

QString exportFileName(const QString &extraction)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(extraction.size() + 4);
    for (const QChar c : extraction) {
        // Apostrophes are dropped rather than replaced: "Liste d'été" becomes "Liste-dété".
        if (c == u'\'')
            continue;
        if (c == u' ' || c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            name += u'-';
        else
            name += c;
    }
    qsizetype dots = 0;
    // Leading dots are stripped after the replacements, so "../a" becomes "..-a" and then
    // "-a.csv", never a hidden or parent name.
    while (dots < name.size() && name.at(dots) == u'.')
        ++dots;
    name.remove(0, dots);
    if (name.isEmpty())
        return QStringLiteral("export.csv");
    return name + QStringLiteral(".csv");
}

QString exportFilePath(const QString &folder, const QString &extraction)
{
    return folder + u'/' + exportFileName(extraction);
}

QString exportShareSubject(const QString &extraction)
{
    return QStringLiteral("Export CSV (Excel) ") + extraction;
}

QByteArray exportFileBytes(const QString &csv, ExportEncoding encoding)
{
    return encoding == ExportEncoding::Utf8 ? csv.toUtf8() : toWindows1252(csv);
}

QString writeExportFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open
    // or short write skips the commit, so the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return QString();
    return QStringLiteral("Le fichier n'a pas pu être écrit : %1").arg(QDir::toNativeSeparators(path));
}

QString exportWrittenMessage(const QString &path)
{
    return QStringLiteral("Fichier enregistré : %1").arg(QDir::toNativeSeparators(path));
}
