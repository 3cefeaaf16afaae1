/*
 * Builds the main screen's drawer as an overlay child that covers its parent: a white panel inside
 * a scroll area, slid in from the left by a QVariantAnimation. The animation's value runs from 0
 * (hidden) to 1 (shown) and drives both placePanel and the dimming painted behind the panel. The
 * constructor connects each row to a signal and keeps pointers to the rows that refresh() changes.
 * open() refreshes the rows, covers the parent and starts the slide; close() hides at once and
 * gives the focus back. A filter on the parent keeps the overlay matched to it on resize, and a
 * press outside the panel closes it.
 */
#include "mainscreen/frame/maindrawerarea.h"

#include "app/calendarapp.h"
#include "app/session.h"
#include "mainscreen/frame/displayoptionsarea.h"
#include "mainscreen/frame/drawertilebutton.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/sessionstate.h"
#include "mainscreen/sessionrequests.h"
#include "platform/installsettings.h"
#include "platform/urlhandoff.h"
#include "util/utils.h"
#include "widgets/accessiblerole.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The most the panel takes; placePanel also leaves at least 56 px of dimmed screen to its right.
constexpr int kPanelWidth = 304;

// Keeps only the characters QChar::isDigit accepts, so "(12) 34" gives "1234"; an empty or
// digit-free text gives an empty one.
QString digitsOf(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

} // namespace

MainDrawerArea::MainDrawerArea(const SessionState &session, const DisplaySettings &display, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_display(display)
    , m_panel(new QFrame(this))
    , m_scroll(new QScrollArea(m_panel))
    , m_slide(new QVariantAnimation(this))
{
    // Starts hidden; only open() shows it.
    setObjectName(QStringLiteral("drawer"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // From any row, whatever it does with other keys.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &MainDrawerArea::close,
                                 Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(escape);
    // The parent is dereferenced here, so it must not be null; its resize events keep the overlay
    // sized to it.
    parent->installEventFilter(this);

    m_panel->setObjectName(QStringLiteral("drawerPanel"));
    setAccessibleRole(m_panel, QAccessible::Pane);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The rows are stacked in one column inside the scroll area, so a short window scrolls them
    // instead of clipping them.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("drawerContent"));
    content->setAutoFillBackground(true);
    content->setPalette(palette);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("drawerHeader"));
    setAccessibleRole(header, QAccessible::Pane);
    header->setStyleSheet(QStringLiteral("#drawerHeader { background: #800080; }"
                                         "QLabel { color: white; background: transparent; }"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 16, 16, 8);
    headerColumn->setSpacing(4);
    // Called before the header picture is read from its ":/" resource path.
    initAssets();
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("drawerPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/images/icon.png"))
                           .scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    headerColumn->addWidget(picture);
    headerColumn->addSpacing(8);
    auto *name = new QLabel(QStringLiteral("Brindel v") + kAppVersion);
    name->setObjectName(QStringLiteral("drawerName"));
    name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold;"));
    headerColumn->addWidget(name);
    const InstallSettings &settings = installSettings();
    // The phone is reduced to digits and then formatted with "-" separators, whatever punctuation
    // the settings hold.
    m_contact = new QPushButton(settings.supportEmail + QLatin1Char('\n')
                                + phoneFormat(digitsOf(settings.supportPhone), QStringLiteral("-")));
    m_contact->setObjectName(QStringLiteral("supportLine"));
    m_contact->setCursor(Qt::PointingHandCursor);
    // Framed in white when focused: an underline alone is too thin to find.
    m_contact->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent;"
                                            " border: 2px solid transparent; border-radius: 4px;"
                                            " text-align: left; padding: 2px 4px; font-size: 14px; }"
                                            "QPushButton:focus { text-decoration: underline; border-color: white; }"));
    // Reads the settings again at click time and dials only the digits, not the formatted text
    // shown.
    connect(m_contact, &QPushButton::clicked, this,
            [] { callIntent(digitsOf(installSettings().supportPhone)); });
    headerColumn->addWidget(m_contact);
    column->addWidget(header);
    column->addSpacing(8);

    // Every row passes through here, so m_tiles holds them in drawer order for tile() to search.
    const auto tile = [this, column](FrameIcon icon, const QString &text) {
        auto *t = new DrawerTileButton(int(icon), text);
        column->addWidget(t);
        m_tiles.append(t);
        return t;
    };
    m_factures = tile(FrameIcon::Money, QStringLiteral("Factures"));
    connect(m_factures, &QAbstractButton::clicked, this, &MainDrawerArea::facturesTapped);
    // The refresh buttons of this row and of "Mise-à-jour" both emit badgeCountsRefreshRequested.
    connect(m_factures->addTrailingButton(int(FrameIcon::Refresh), QStringLiteral("Rafraîchir"),
                                          QStringLiteral("Rafraîchir les factures")),
            &QToolButton::clicked, this, &MainDrawerArea::badgeCountsRefreshRequested);

    DrawerTileButton *parametres = tile(FrameIcon::Settings, QStringLiteral("Paramètres"));
    connect(parametres, &QAbstractButton::clicked, this, &MainDrawerArea::parametresTapped);
    connect(parametres->addTrailingButton(int(FrameIcon::Refresh), QStringLiteral("Rafraîchir"),
                                         QStringLiteral("Rafraîchir les paramètres")),
            &QToolButton::clicked, this, &MainDrawerArea::paramAppRefreshRequested);

    DrawerTileButton *exportCsv = tile(FrameIcon::ImportExport, QStringLiteral("Export CSV (Excel)"));
    connect(exportCsv, &QAbstractButton::clicked, this, &MainDrawerArea::exportTapped);

    DrawerTileButton *legende = tile(FrameIcon::List, QStringLiteral("Légende"));
    connect(legende, &QAbstractButton::clicked, this, &MainDrawerArea::legendeTapped);

    m_miseAJour = tile(FrameIcon::Update, QStringLiteral("Mise-à-jour"));
    connect(m_miseAJour, &QAbstractButton::clicked, this, &MainDrawerArea::miseAJourTapped);
    connect(m_miseAJour->addTrailingButton(int(FrameIcon::Refresh), QStringLiteral("Rafraîchir"),
                                           QStringLiteral("Rafraîchir la mise-à-jour")),
            &QToolButton::clicked, this, &MainDrawerArea::badgeCountsRefreshRequested);

    m_optionsTitle = tile(FrameIcon::Display, QStringLiteral("Options d'affichage"));
    connect(m_optionsTitle, &QAbstractButton::clicked, this, &MainDrawerArea::displayOptionsToggled);
    // Added straight after its title row, so showing it opens the options beneath that row.
    m_options = new DisplayOptionsArea(m_display);
    column->addWidget(m_options);

    DrawerTileButton *logout = tile(FrameIcon::Power, QStringLiteral("Déconnexion"));
    connect(logout, &QAbstractButton::clicked, this, &MainDrawerArea::logoutRequested);
    // Pushes the rows to the top when the content is taller than they are.
    column->addStretch(1);
    m_scroll->setWidget(content);

    // Each animation value moves the panel and repaints the dimming behind it.
    m_slide->setDuration(220);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { placePanel(v.toReal()); });
}

// Matches the exact visible text and returns the first such row, or nullptr when none has it.
DrawerTileButton *MainDrawerArea::tile(const QString &text) const
{
    for (DrawerTileButton *t : m_tiles) {
        if (t->text() == text)
            return t;
    }
    return nullptr;
}

void MainDrawerArea::open()
{
    // Remembers the focus only when the drawer is hidden, so opening it again while open does not
    // replace the remembered widget with one of the drawer's rows.
    if (!isVisible())
        m_focusReturn.remember();
    refresh();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // Puts the panel fully off-screen before the first frame, so the slide always starts from the
    // left edge, even if the drawer was already open.
    placePanel(0);
    m_slide->stop();
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->start();
    setFocus(Qt::PopupFocusReason);
    // Moves the focus onto the first row, so the keyboard is inside the drawer at once.
    cycleFocusWithin(this, true);
}

void MainDrawerArea::close()
{
    // Stopped first so that a pending animation value cannot move the panel after it is hidden;
    // closing does not slide out.
    m_slide->stop();
    const bool wasOpen = isVisible();
    hide();
    // Calling close() on a drawer that is already hidden leaves the focus where it is.
    if (wasOpen)
        m_focusReturn.restore();
}

void MainDrawerArea::placePanel(qreal shown)
{
    m_shown = shown;
    // For example, a width of 320 gives w = 264, and shown = 0.5 then puts the panel's left edge
    // at -132; a width under 56 gives a zero-width panel.
    const int w = qMin(kPanelWidth, qMax(0, width() - 56));
    m_panel->setGeometry(int(-w * (1.0 - shown)), 0, w, height());
    update();
}

void MainDrawerArea::refresh()
{
    // The support line follows the key the screen was opened with, the two
    // rows the key the service gave back.
    m_contact->setVisible(!installSettings().isSpecialAccountKey(session().licenseGlobale));
    const bool special = installSettings().isSpecialAccountKey(m_session.license);
    m_factures->setVisible(!special);
    m_miseAJour->setVisible(!special);
    m_factures->setBadgeCount(m_session.nbFactureNonPaye);
    m_miseAJour->setBadgeDot(updateAvailable(m_session.latestVersion));
    // The trailing arrow points up while the options are shown and down while they are hidden.
    m_optionsTitle->setTrailingIcon(int(m_display.state().showDisplayOptions ? FrameIcon::ExpandLess : FrameIcon::ExpandMore));
    m_options->setVisible(m_display.state().showDisplayOptions);
    m_options->refresh();
}

void MainDrawerArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The dimming goes from transparent at shown = 0 to an alpha of 0x8A at shown = 1, following
    // the slide.
    p.fillRect(rect(), QColor(0, 0, 0, int(0x8A * m_shown)));
}

void MainDrawerArea::mousePressEvent(QMouseEvent *event)
{
    // Only presses outside the panel close the drawer; presses inside it go to its rows.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
    // Accepted in both cases, so the press never reaches the screen underneath.
    event->accept();
}

bool MainDrawerArea::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab wrap around inside the drawer instead of leaving it.
    return cycleFocusWithin(this, next);
}

bool MainDrawerArea::eventFilter(QObject *watched, QEvent *event)
{
    // While the drawer is hidden nothing is resized; open() sets the geometry again anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        // Re-placed at the current slide fraction, so a resize during the animation keeps the
        // panel where it was in the slide.
        placePanel(m_shown);
    }
    // Passes the event on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
