#include "demoservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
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
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        QTextStream(stderr) << "Port invalide : " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    DemoService service(DemoSalon::sample(QDate::currentDate()));
    service.setVerbose(!parser.isSet(quietOption));
    if (!service.listen(quint16(port))) {
        QTextStream(stderr) << "Impossible d'écouter sur 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // First line of output: the base address, read by scripts/run.
    QTextStream(stdout) << service.baseUrl().toString() << Qt::endl;
    return app.exec();
}
