#include "app/appwindow.h"

#include "app/pagestack.h"
#include "app/windowplacement.h"
#include "platform/preferencestore.h"
#include "util/keyboardfocus.h"

#include <QCloseEvent>
#include <QScreen>

namespace {
const QString kPrefWindowWidth = QStringLiteral("windowWidth");
const QString kPrefWindowHeight = QStringLiteral("windowHeight");
} // namespace

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_stack(new PageStack)
{
    setWindowTitle(QStringLiteral("Brindel"));
    setCentralWidget(m_stack);
    setMinimumSize(kMinimumSize);
    installReturnPressesButtons();
    const PreferenceStore prefs;
    std::optional<QSize> lastSize;
    const std::optional<int> width = prefs.integer(kPrefWindowWidth);
    const std::optional<int> height = prefs.integer(kPrefWindowHeight);
    if (width && height)
        lastSize = QSize(*width, *height);
    const QRect available = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), kDefaultSize);
    setGeometry(openingWindowGeometry(available, lastSize, kDefaultSize, kMinimumSize));
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    if (!isMaximized() && !isFullScreen()) {
        PreferenceStore prefs;
        prefs.setInteger(kPrefWindowWidth, width());
        prefs.setInteger(kPrefWindowHeight, height());
    }
    QMainWindow::closeEvent(event);
}
