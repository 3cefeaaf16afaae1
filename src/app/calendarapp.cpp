/*
 * Prepares what the whole application needs and builds its window. prepare() registers the
 * compiled-in images, makes French (Canada) the default locale, installs Qt's own French texts
 * when they load, applies the theme and sets a window icon whose file is read only when first
 * asked for. build() waits for the font configuration, then creates the window with a WelcomePage
 * as its first page. main() calls prepare() before build().
 */
#include "app/calendarapp.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "platform/fontconfiguration.h"
#include "widgets/theme.h"
#include "app/welcomepage.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace {

// The application's icon, read from its file the first time a window system
// asks for it: reading it at once probed the image formats and decoded it
// before anything was on screen.
class DeferredFileIconEngine : public QIconEngine
{
public:
    explicit DeferredFileIconEngine(const QString &fileName)
        : m_fileName(fileName)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }

    // Goes to QIcon::pixmap's overload that takes the device pixel ratio, so a request at scale 2
    // gets a pixmap drawn for that scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return loaded().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }

    bool isNull() override { return loaded().isNull(); }

    QString key() const override { return QStringLiteral("DeferredFileIconEngine"); }

    // The copy takes the icon already read, if there is one, so a clone made after loading does
    // not read the file again.
    QIconEngine *clone() const override
    {
        auto *copy = new DeferredFileIconEngine(m_fileName);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    // Every override goes through here, so the file is read once, by whichever call comes first,
    // and never before a window system asks.
    const QIcon &loaded()
    {
        if (!m_icon)
            m_icon = QIcon(m_fileName);
        return *m_icon;
    }

    QString m_fileName;
    std::optional<QIcon> m_icon;
};

} // namespace

void initAssets()
{
    // A second call registers nothing again.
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
    // Owned by the application, so it lives as long as it; if no French qtbase file loads from
    // Qt's translations folder, it is never installed and Qt's stock dialogs keep their
    // untranslated texts.
    auto *translator = new QTranslator(&app);
    if (translator->load(frCA, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Theme::apply(app);
    QApplication::setWindowIcon(QIcon(new DeferredFileIconEngine(QStringLiteral(":/assets/images/icon.png"))));
}

AppWindow *CalendarApp::build()
{
    // Blocks until the font configuration whose reading main() started is ready, before any widget
    // is created.
    waitForFontConfiguration();
    auto *window = new AppWindow;
    window->setLocale(QLocale(QLocale::French, QLocale::Canada));
    window->pageStack()->push(new WelcomePage);
    return window;
}
