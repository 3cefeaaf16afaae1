#include "app/calendarapp.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "util/theme.h"
#include "app/welcomepage.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void initAssets()
{
    static bool done = false;
    if (!done) {
        // The images live in a static library: register them by hand.
        Q_INIT_RESOURCE(brindel);
        done = true;
    }
}

void CalendarApp::prepare(QApplication &app)
{
    initAssets();
    const QLocale frCA(QLocale::French, QLocale::Canada);
    QLocale::setDefault(frCA);
    auto *translator = new QTranslator(&app);
    if (translator->load(frCA, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Theme::apply(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/icon.png")));
}

AppWindow *CalendarApp::build()
{
    auto *window = new AppWindow;
    window->setLocale(QLocale(QLocale::French, QLocale::Canada));
    window->pageStack()->push(new WelcomePage);
    return window;
}
