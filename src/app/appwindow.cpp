#include "app/appwindow.h"

#include "app/pagestack.h"
#include "app/windowplacement.h"
#include "platform/mailsender.h"
#include "platform/preferencestore.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/keyboardfocus.h"
#include "widgets/modaloverlay.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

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

    // A save that ends closes the page (saved) or keeps it (refused); the
    // page's own reply handler decides that after this signal, so the
    // outcome is looked at from the event loop.
    connect(m_stack, &PageStack::pageOpened, this, [this](Page *page) {
        connect(page, &Page::saveRunningChanged, this, [this, guard = QPointer<Page>(page)](bool running) {
            if (running)
                return;
            QTimer::singleShot(0, this, [this, guard] { workEnded(!guard || guard->isClosed()); });
        });
    });
    connect(&mailActivity(), &MailActivity::idle, this, [this](bool allAccepted) { workEnded(allAccepted); });
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    if (savingPage() || mailActivity().sendsOnTheWay() > 0) {
        event->ignore();
        m_closeWaiting = true;
        textToastBottom(this, closeWaitingText());
        return;
    }
    Page *top = m_stack->top();
    if (top && top->hasUnsavedChanges()) {
        event->ignore();
        askTopPage(top);
        return;
    }
    if (!isMaximized() && !isFullScreen()) {
        PreferenceStore prefs;
        prefs.setInteger(kPrefWindowWidth, width());
        prefs.setInteger(kPrefWindowHeight, height());
    }
    QMainWindow::closeEvent(event);
}

QString AppWindow::closeWaitingText()
{
    return QStringLiteral("Envoi en cours : la fenêtre se fermera une fois terminé.");
}

Page *AppWindow::savingPage() const
{
    const QList<Page *> pages = m_stack->pages();
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) {
        if ((*it)->isSaveRunning())
            return *it;
    }
    return nullptr;
}

void AppWindow::workEnded(bool succeeded)
{
    if (!m_closeWaiting)
        return;
    if (savingPage() || mailActivity().sendsOnTheWay() > 0)
        return;
    m_closeWaiting = false;
    // A refused save or e-mail keeps the window, its message on screen and
    // what was typed still there.
    if (succeeded)
        close();
}

void AppWindow::askTopPage(Page *page)
{
    // A second close while the question is up asks nothing more.
    if (m_asking)
        return;
    m_asking = true;
    const QPointer<AppWindow> self(this);
    const QPointer<Page> target(page);
    const auto answered = [self] {
        if (self)
            self->m_asking = false;
    };
    showDoubleActionDialog(
        page, QStringLiteral("Voulez-vous enregistrer avant de quitter?"), QString(), Theme::primary(), QString(),
        QStringLiteral("Ne pas enregistrer"),
        [self, target, answered] {
            answered();
            if (!self)
                return;
            if (target && !target->isClosed())
                target->leaveWithoutSaving();
            self->close();
        },
        QStringLiteral("ENREGISTRER"),
        [self, target, answered] {
            answered();
            if (!self || !target || target->isClosed())
                return;
            target->saveBeforeLeaving();
            // A save the page refused (a field's message) leaves the window
            // open; one on its way closes it once saved.
            if (target && target->isSaveRunning())
                self->m_closeWaiting = true;
        },
        SafeChoice::Second);
    // However the question closes (an answer, or dismissed: the window then
    // stays and nothing is pending), a later close may ask again.
    const auto layers = window()->findChildren<ModalOverlay *>();
    for (ModalOverlay *layer : layers) {
        if (layer->context() == page && layer->isOpen())
            connect(layer, &ModalOverlay::closed, this, answered);
    }
}
