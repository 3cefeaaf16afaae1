#include "app/welcomepage.h"

#include "app/loginpage.h"
#include "app/pagefactory.h"
#include "app/signinreply.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "widgets/busyoverlay.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

WelcomePage::WelcomePage(QWidget *parent)
    : Page(parent)
{
    setObjectName(QStringLiteral("welcomePage"));
    // The stored key's check leaves before the first text is laid out (the
    // fonts' first load takes several milliseconds): the main screen's own
    // check takes its reply.
    if (const std::optional<QString> key = PreferenceStore().text(kLicenseKeyPreference)) {
        const InstallSettings &install = installSettings();
        webService().postAhead(kValidateLicenseEndpoint,
                               signInFields(*key, install.accountCheckUser, install.accountCheckPassword));
    }
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::welcomeBackground());
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Brindel chargement en cours ..."));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    QFont font = label->font();
    font.setPixelSize(25);
    label->setFont(font);
    column->addWidget(label);

    // Never switched off on this page.
    auto *busy = new BusyOverlay(this);
    busy->setIndicatorOffset(QPoint(0, -70));
    busy->setBusy(true);
}

void WelcomePage::pageOpened()
{
    if (isMacOS()) {
        // The welcome page stays up at least a second on macOS. A timer
        // rather than a blocking wait keeps the window drawn meanwhile.
        QTimer::singleShot(1000, Qt::PreciseTimer, this, &WelcomePage::loadSharedPref);
    } else {
        // After the push has finished, so that the stack is settled.
        QTimer::singleShot(0, this, &WelcomePage::loadSharedPref);
    }
}

void WelcomePage::loadSharedPref()
{
    if (isClosed())
        return;
    m_licenseKey = PreferenceStore().text(kLicenseKeyPreference);
    if (!m_licenseKey) {
        openPage(new LoginPage(true));
        return;
    }
    // On Windows the welcome page stays under the main screen.
    if (isWindows())
        openPage(pageFactory().mainCalendar(*m_licenseKey));
    else
        replaceWith(pageFactory().mainCalendar(*m_licenseKey));
}
