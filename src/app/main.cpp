#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindel"));
    QApplication::setOrganizationName(QStringLiteral("Brindel"));
    QLabel placeholder(QStringLiteral("Brindel"));
    placeholder.show();
    return app.exec();
}
