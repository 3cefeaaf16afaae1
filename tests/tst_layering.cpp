#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The shape of the source tree: folders include only folders below them,
// and plain code never includes a widget, whether Qt's or ours.
class TestLayering : public QObject
{
    Q_OBJECT

    const QDir src{QStringLiteral(BRINDEL_SOURCE_DIR "/src")};
    QSet<QString> coreFiles;
    QSet<QString> uiHeaders;
    QSet<QString> qtWidgetHeaders;

    static QStringList readLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    // Folders from the bottom up; a file may include its own folder's and
    // those below it.
    static int rank(const QString &relativePath)
    {
        static const QStringList order{QStringLiteral("util"),       QStringLiteral("widgets"),
                                       QStringLiteral("platform"),   QStringLiteral("model"),
                                       QStringLiteral("net"),        QStringLiteral("shared"),
                                       QStringLiteral("app"),
                                       QStringLiteral("mainscreen"), QStringLiteral("pages")};
        return int(order.indexOf(relativePath.section(QLatin1Char('/'), 0, 0)));
    }

    QStringList sourceFiles() const
    {
        QStringList files;
        QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << src.relativeFilePath(it.next());
        files.sort();
        return files;
    }

private slots:
    void initTestCase()
    {
        // "core" or "ui", then a source path, per line: the two libraries' files.
        for (const QString &line : readLines(QStringLiteral(BRINDEL_LAYERS_FILE))) {
            const QString layer = line.section(QLatin1Char(' '), 0, 0);
            const QString path = src.relativeFilePath(line.section(QLatin1Char(' '), 1));
            if (layer == QLatin1String("core"))
                coreFiles.insert(path);
            else if (layer == QLatin1String("ui") && path.endsWith(QLatin1String(".h")))
                uiHeaders.insert(path);
        }
        QVERIFY(coreFiles.size() > 50);
        QVERIFY(!uiHeaders.isEmpty());
        const QDir widgets(QStringLiteral(BRINDEL_QT_WIDGETS_DIR));
        for (const QString &name : widgets.entryList(QDir::Files))
            qtWidgetHeaders.insert(name);
        QVERIFY(qtWidgetHeaders.contains(QStringLiteral("QWidget")));
    }

    void everyFileBelongsToALayer()
    {
        for (const QString &file : sourceFiles()) {
            if (file == QLatin1String("CMakeLists.txt"))
                continue;
            QVERIFY2(rank(file) >= 0, qPrintable(file + QStringLiteral(" is in no known folder")));
        }
    }

    void includesPointDown()
    {
        static const QRegularExpression project(QStringLiteral("^#include \"([a-z]+)/"));
        QStringList faults;
        for (const QString &file : sourceFiles()) {
            for (const QString &line : readLines(src.filePath(file))) {
                const QRegularExpressionMatch m = project.match(line);
                if (m.hasMatch() && rank(m.captured(1) + QLatin1Char('/')) > rank(file))
                    faults << file + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // util, model and net are plain code only and stand without the shared
    // widgets' folder, whose few plain parts (a menu's placement, the
    // pickers' dates) are there for its widgets.
    void plainFoldersIncludeNoWidgetFolder()
    {
        static const QStringList plainFolders{QStringLiteral("util"), QStringLiteral("model"),
                                              QStringLiteral("net")};
        static const QRegularExpression widgets(QStringLiteral("^#include [<\"]widgets/"));
        QStringList faults;
        for (const QString &file : sourceFiles()) {
            if (!plainFolders.contains(file.section(QLatin1Char('/'), 0, 0)))
                continue;
            QVERIFY2(coreFiles.contains(file), qPrintable(file + QStringLiteral(" is not plain code")));
            for (const QString &line : readLines(src.filePath(file))) {
                if (widgets.match(line).hasMatch())
                    faults << file + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Above the main screen only the page factory knows it, by its small
    // factory header; the pages share with it what lies in shared/.
    void mainScreenStaysInside()
    {
        static const QRegularExpression mainscreen(QStringLiteral("^#include \"(mainscreen/[^\"]+)\""));
        QStringList faults;
        for (const QString &file : sourceFiles()) {
            if (file.startsWith(QLatin1String("mainscreen/")))
                continue;
            for (const QString &line : readLines(src.filePath(file))) {
                const QRegularExpressionMatch m = mainscreen.match(line);
                if (m.hasMatch()
                    && !(file == QLatin1String("pages/defaultpagefactory.cpp")
                         && m.captured(1) == QLatin1String("mainscreen/mainscreenfactory.h")))
                    faults << file + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void coreIncludesNoWidget()
    {
        static const QRegularExpression include(QStringLiteral("^#include [<\"]([^>\"]+)[>\"]"));
        QStringList faults;
        for (const QString &file : std::as_const(coreFiles)) {
            for (const QString &line : readLines(src.filePath(file))) {
                const QRegularExpressionMatch m = include.match(line);
                if (!m.hasMatch())
                    continue;
                const QString header = m.captured(1);
                const QString bare = header.section(QLatin1Char('/'), -1);
                if (uiHeaders.contains(header)
                    || (line.contains(QLatin1Char('<'))
                        && (qtWidgetHeaders.contains(bare) || header.startsWith(QLatin1String("QtWidgets")))))
                    faults << file + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The main screen's parts (its owners and the widgets they serve, in the
    // folders below mainscreen/) know the states and owners they are given,
    // never the page that composes them.
    void partsIncludeNoMainScreenPage()
    {
        static const QRegularExpression page(QStringLiteral("^#include \"mainscreen/maincalendar\\.h\""));
        QStringList faults;
        for (const QString &file : sourceFiles()) {
            if (!file.startsWith(QLatin1String("mainscreen/")) || file.count(QLatin1Char('/')) < 2)
                continue;
            for (const QString &line : readLines(src.filePath(file))) {
                if (page.match(line).hasMatch())
                    faults << file + QStringLiteral(": ") + line;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

BRINDEL_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
