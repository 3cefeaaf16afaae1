/*
 * Starts the application: reads the font configuration early, names the application, prepares it,
 * loads the installation, then shows the window until the event loop ends.
 */
#include "app/appwindow.h"
#include "app/calendarapp.h"
#include "net/installation.h"
#include "platform/fontconfiguration.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    startReadingFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindel"));
    QApplication::setApplicationName(QStringLiteral("Brindel"));
    QApplication::setApplicationVersion(QStringLiteral(BRINDEL_VERSION));
    CalendarApp::prepare(app);

    // A non-empty text means the installation failed to load: it is shown, and the program exits
    // with 1 before any window is built.
    const QString problem = loadInstallation();
    if (!problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Brindel"), problem);
        return 1;
    }

    AppWindow *window = CalendarApp::build();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
