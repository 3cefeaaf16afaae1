/*
 * Starts the demo service from the command line. It reads the port, the quiet flag and the salon
 * size, then builds the small sample or the large salon for today's date. It reports the salon's
 * counts and build time on stderr, hands the salon to DemoService and listens on 127.0.0.1. The
 * base address is printed on stdout, then the event loop runs until the process is stopped. A bad
 * option exits with 2 and a failed listen with 1.
 */
#include "demoservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brindel-demo-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Service web de démonstration de Brindel, sur 127.0.0.1 seulement."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port d'écoute (0 : un port libre)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Ne pas afficher les requêtes."));
    const QCommandLineOption salonOption(
        QStringLiteral("salon"),
        QStringLiteral("Le salon servi : « petit » (par défaut) ou « large », une année d'un grand salon."),
        QStringLiteral("salon"), QStringLiteral("petit"));
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.addOption(salonOption);
    parser.process(app);

    bool ok = false;
    // toUInt fails on text such as "abc" or "-1", and the range check rejects values such as
    // "70000" that parse but cannot be a port.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        QTextStream(stderr) << "Port invalide : " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    const QString kind = parser.value(salonOption);
    if (kind != QLatin1String("petit") && kind != QLatin1String("large")) {
        QTextStream(stderr) << "Salon inconnu : " << kind << " (petit ou large)" << Qt::endl;
        return 2;
    }
    // Started just before the build, so the time printed is the salon's generation alone.
    QElapsedTimer timer;
    timer.start();
    // Only the two names checked above reach here, so anything but "large" builds the sample
    // salon.
    DemoSalon salon = kind == QLatin1String("large") ? DemoSalon::large(QDate::currentDate())
                                                     : DemoSalon::sample(QDate::currentDate());
    QTextStream(stderr) << "Salon « " << kind << " » : " << salon.clients.size() << " clients, "
                        << salon.animaux.size() << " animaux, " << salon.cells.size()
                        << " cases horaires, généré en " << timer.elapsed() << " ms" << Qt::endl;
    DemoService service(std::move(salon));
    // Requests are logged unless --quiet is given.
    service.setVerbose(!parser.isSet(quietOption));
    // With port 0 the system picks a free port; baseUrl below reports the one actually bound.
    if (!service.listen(quint16(port))) {
        QTextStream(stderr) << "Impossible d'écouter sur 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // First line of output: the base address, read by scripts/run.
    QTextStream(stdout) << service.baseUrl().toString() << Qt::endl;
    return app.exec();
}
