/*
 * Builds the app bar as a QStackedWidget of forms: the calendar bar at construction, and the
 * boarding and search bars the first time refresh() needs them. refresh() reads the navigation,
 * groomer and session states through const references, picks the form with appBarKind, then sets
 * badges, names and which controls show. Buttons only emit signals; the groomer and view menus
 * come from ChoiceMenu, and their callbacks hold a QPointer so a choice arriving after the bar is
 * deleted emits nothing. The search fields and the two expense date fields belong to FrameState;
 * the bar reparents them into its search form, forwards their text changes and opens a date picker
 * when a date field is clicked.
 */
#include "mainscreen/frame/mainappbar.h"

#include "util/langue.h"
#include "widgets/theme.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/navigationstate.h"
#include "mainscreen/session/sessionstate.h"
#include "widgets/badgebutton.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/frameicons.h"
#include "util/utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

namespace {

const QColor kBarText = Qt::white;
const QString kOpenDrawer = QStringLiteral("Ouvrir le menu de navigation");

// Every bar button gets the same 24 px icon in a 48 px square; the tooltip also becomes the
// accessible name, which refresh() later compares to decide whether an arrow's name needs
// changing.
void styleBarButton(QToolButton *button, FrameIcon icon, const QString &tooltip)
{
    button->setIcon(frameIcon(icon, kBarText));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(48, 48);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
}

void whiteOnBar(QWidget *widget, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    Theme::setTextLook(widget, kBarText, pixelSize, weight);
}

// A row with 4 px side margins and no spacing; callers add their own gaps with addSpacing.
QHBoxLayout *barRow(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    return row;
}

QLabel *barTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    whiteOnBar(label, 20, QFont::Medium);
    return label;
}

// One entry of searchField's table: a section and, only when bottomIndex is 5, its sub-view.
struct SearchFieldOf
{
    int bottomIndex;
    int moreIndex;
};

} // namespace

// The four states are kept by reference, so they must outlive the bar; refresh() reads whatever
// they hold at the time it runs.
MainAppBar::MainAppBar(const NavigationState &navigation, const GroomerState &groomers,
                       const SessionState &session, const FrameState &frame, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_groomers(groomers)
    , m_session(session)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(56);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::primary());
    setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_forms = new QStackedWidget;
    layout->addWidget(m_forms);
    // Only the calendar form is built here; the boarding and search forms are added by refresh()
    // when their section first shows.
    m_forms->addWidget(m_calendarBar = buildCalendarBar());

    // The fields are the main screen's own: they keep their text while
    // other sections show, and report it even before the search bar, built
    // the first time a list section shows, holds them.
    m_searchFields = {m_frame.controllerSearchClient, m_frame.controllerSearchRace,
                      m_frame.controllerSearchSoins,  m_frame.controllerSearchAttente,
                      m_frame.controllerSearchModeleHoraire, m_frame.controllerSearchDepense,
                      m_frame.controllerSearchRecu};
    // The field pointers are copied once, so all seven must already exist in FrameState; their
    // order must match the table in searchField(): client, race, soins, attente, modèle horaire,
    // dépense, reçu. Each text change is reported with the field it came from.
    for (QLineEdit *field : std::as_const(m_searchFields)) {
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { emit searchTextChanged(field, text); });
    }
}

// The icon comes in as an int and is cast back to FrameIcon; any value passed must be one of its
// enumerators.
QToolButton *MainAppBar::actionButton(int icon, const QString &tooltip)
{
    auto *button = new BarIconButton;
    styleBarButton(button, FrameIcon(icon), tooltip);
    return button;
}

QWidget *MainAppBar::buildCalendarBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("calendarBar"));
    QHBoxLayout *row = barRow(bar);

    // A BadgeButton, so refresh() can put the unpaid-invoice or version dot on it.
    m_menuButton = new BadgeButton;
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    styleBarButton(m_menuButton, FrameIcon::Menu, kOpenDrawer);
    connect(m_menuButton, &QToolButton::clicked, this, &MainAppBar::drawerRequested);
    row->addWidget(m_menuButton);

    m_groomerButton = actionButton(int(FrameIcon::Account), Langue::listeDesEmployes());
    m_groomerButton->setObjectName(QStringLiteral("groomerButton"));
    connect(m_groomerButton, &QToolButton::clicked, this, [this] {
        QList<ChoiceMenuEntry> groomers;
        // One entry per groomer name, used both as value and label; only the currently selected
        // name gets the last flag set.
        for (const QString &nom : m_groomers.listNomToiletteur)
            groomers.append({nom, nom, 0, {}, true, {}, nom == m_groomers.nomToiletteurSelected});
        ChoiceMenu::open(m_groomerButton, groomers,
                         [bar = QPointer<MainAppBar>(this)](const QString &nom) {
                             if (bar)
                                 emit bar->groomerChosen(nom);
                         });
    });
    row->addWidget(m_groomerButton);
    m_groomerName = barTitle(QString());
    m_groomerName->setObjectName(QStringLiteral("groomerName"));
    row->addWidget(m_groomerName);
    // Shown by refresh() only while the "Tous" groomer is selected.
    m_checkButton = actionButton(int(FrameIcon::Check), QStringLiteral("Toiletteurs à afficher"));
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    connect(m_checkButton, &QToolButton::clicked, this, &MainAppBar::groomersToShowRequested);
    row->addWidget(m_checkButton);
    row->addStretch(1);

    auto *search = actionButton(int(FrameIcon::Search), QStringLiteral("Sélectionner un client"));
    connect(search, &QToolButton::clicked, this, &MainAppBar::clientSearchRequested);
    row->addWidget(search);
    // "Semaine" names are only the starting ones; refresh() renames both arrows after the view
    // shown through periodArrowName.
    m_calendarPrevious = actionButton(int(FrameIcon::ChevronLeft), QStringLiteral("Semaine précédente"));
    connect(m_calendarPrevious, &QToolButton::clicked, this, &MainAppBar::previousRequested);
    row->addWidget(m_calendarPrevious);
    auto *jump = actionButton(int(FrameIcon::Calendar), kJumpHelpText);
    connect(jump, &QToolButton::clicked, this, &MainAppBar::dateJumpRequested);
    row->addWidget(jump);
    m_calendarNext = actionButton(int(FrameIcon::ChevronRight), QStringLiteral("Semaine suivante"));
    connect(m_calendarNext, &QToolButton::clicked, this, &MainAppBar::nextRequested);
    row->addWidget(m_calendarNext);
    m_viewButton = actionButton(int(FrameIcon::MoreVert), QStringLiteral("Afficher le menu"));
    m_viewButton->setObjectName(QStringLiteral("viewButton"));
    connect(m_viewButton, &QToolButton::clicked, this, [this] {
        const CalendarView shown = m_navigation.calendarView;
        // Each view entry gets the last flag set only when it is the view currently shown.
        const auto view = [shown](const QString &value, const QString &label, CalendarView kind) {
            return ChoiceMenuEntry{value, label, 0, {}, true, {}, kind == shown};
        };
        const QList<ChoiceMenuEntry> views = {
            view(QStringLiteral("day"), QStringLiteral("Jour"), CalendarView::Day),
            view(QStringLiteral("week"), QStringLiteral("Semaine"), CalendarView::Week),
            view(QStringLiteral("workWeek"), QStringLiteral("Semaine ouvrable"), CalendarView::WorkWeek),
            view(QStringLiteral("month"), QStringLiteral("Mois"), CalendarView::Month),
        };
        ChoiceMenu::open(m_viewButton, views, [bar = QPointer<MainAppBar>(this)](const QString &value) {
            if (!bar)
                return;
            // Any value other than "day", "week" or "workWeek" falls through to the month view.
            if (value == QLatin1String("day"))
                emit bar->viewChosen(CalendarView::Day);
            else if (value == QLatin1String("week"))
                emit bar->viewChosen(CalendarView::Week);
            else if (value == QLatin1String("workWeek"))
                emit bar->viewChosen(CalendarView::WorkWeek);
            else
                emit bar->viewChosen(CalendarView::Month);
        });
    });
    row->addWidget(m_viewButton);
    return bar;
}

// Unlike the calendar arrows, the boarding arrows keep their short fixed names; both pairs emit
// the same previousRequested and nextRequested signals.
QWidget *MainAppBar::buildBoardingBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("boardingBar"));
    QHBoxLayout *row = barRow(bar);
    auto *drawerButton = actionButton(int(FrameIcon::Menu), kOpenDrawer);
    connect(drawerButton, &QToolButton::clicked, this, &MainAppBar::drawerRequested);
    row->addWidget(drawerButton);
    row->addSpacing(16);
    row->addWidget(barTitle(QStringLiteral("Pensions")));
    row->addStretch(1);

    // A BadgeButton, so refresh() can show the count of boarding cancellations on it.
    m_annulationButton = new BadgeButton;
    m_annulationButton->setObjectName(QStringLiteral("annulationButton"));
    styleBarButton(m_annulationButton, FrameIcon::CalendarCancel, QStringLiteral("Annulation"));
    connect(m_annulationButton, &QToolButton::clicked, this, &MainAppBar::annulationRequested);
    row->addWidget(m_annulationButton);
    m_boardingPrevious = actionButton(int(FrameIcon::ChevronLeft), QStringLiteral("Préc."));
    connect(m_boardingPrevious, &QToolButton::clicked, this, &MainAppBar::previousRequested);
    row->addWidget(m_boardingPrevious);
    auto *jump = actionButton(int(FrameIcon::Calendar), kJumpHelpText);
    connect(jump, &QToolButton::clicked, this, &MainAppBar::dateJumpRequested);
    row->addWidget(jump);
    m_boardingNext = actionButton(int(FrameIcon::ChevronRight), QStringLiteral("Suiv."));
    connect(m_boardingNext, &QToolButton::clicked, this, &MainAppBar::nextRequested);
    row->addWidget(m_boardingNext);
    return bar;
}

QWidget *MainAppBar::buildSearchBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("searchBar"));
    QHBoxLayout *row = barRow(bar);
    auto *drawerButton = actionButton(int(FrameIcon::Menu), kOpenDrawer);
    connect(drawerButton, &QToolButton::clicked, this, &MainAppBar::drawerRequested);
    row->addWidget(drawerButton);
    row->addSpacing(8);
    auto *icon = new QLabel;
    icon->setPixmap(frameIconPixmap(FrameIcon::Search, kBarText));
    row->addWidget(icon);
    row->addSpacing(8);

    // Reparenting moves the screen's fields into this form; all start hidden, and refresh() shows
    // only the one searchField() returns, so the hidden ones take no room in the row.
    for (QLineEdit *field : std::as_const(m_searchFields)) {
        field->setParent(bar);
        field->hide();
        field->setFrame(false);
        whiteOnBar(field, 17);
        QPalette p = field->palette();
        // Light grey placeholder text so the hint stays readable on the primary-coloured bar.
        p.setColor(QPalette::PlaceholderText, QColor(0xE0, 0xE0, 0xE0));
        p.setColor(QPalette::Highlight, Theme::accent());
        field->setPalette(p);
        row->addWidget(field, 1);
    }

    m_clearButton = actionButton(int(FrameIcon::Cancel), QStringLiteral("Effacer"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    // Clears whichever field is shown at the moment of the click; with none shown the click does
    // nothing.
    connect(m_clearButton, &QToolButton::clicked, this, [this] {
        if (QLineEdit *field = searchField())
            field->clear();
    });
    row->addWidget(m_clearButton);

    m_expenseDates = new QWidget;
    m_expenseDates->setObjectName(QStringLiteral("expenseDates"));
    auto *dates = new QHBoxLayout(m_expenseDates);
    dates->setContentsMargins(0, 0, 8, 0);
    dates->setSpacing(0);
    // The two date fields are read-only: their text changes only through the date picker that
    // eventFilter opens on a click.
    for (QLineEdit *field : {m_frame.controllerDateDebutDepense, m_frame.controllerDateFinDepense}) {
        field->setParent(m_expenseDates);
        field->show();
        field->setReadOnly(true);
        field->setFrame(false);
        field->setFixedWidth(100);
        whiteOnBar(field, 14);
        // The left text margin is one space wide, measured in the field's own font.
        field->setTextMargins(QFontMetrics(field->font()).horizontalAdvance(QLatin1Char(' ')), 0, 0, 0);
        field->setCursor(Qt::PointingHandCursor);
        field->installEventFilter(this);
    }
    auto *au = new QLabel(QStringLiteral("au"));
    au->setFixedWidth(30);
    au->setAlignment(Qt::AlignCenter);
    whiteOnBar(au, 14);
    dates->addWidget(m_frame.controllerDateDebutDepense);
    dates->addWidget(au);
    dates->addWidget(m_frame.controllerDateFinDepense);
    row->addWidget(m_expenseDates);
    return bar;
}

QLineEdit *MainAppBar::searchField() const
{
    // Entry i names the section of m_searchFields[i]. Example: bottomIndex 5 with moreIndex 8
    // matches only {5, 8} at index 5, the dépense field; bottomIndex 2 matches {2, 0} at index 1,
    // the race field. The loop relies on the table having one entry per field.
    static const SearchFieldOf order[] = {{1, 0}, {2, 0}, {3, 0}, {5, 6}, {5, 7}, {5, 8}, {5, 9}};
    if (appBarKind(m_navigation.bottomIndex, m_navigation.moreIndex) != AppBarKind::Search)
        return nullptr;
    for (int i = 0; i < m_searchFields.size(); ++i) {
        const bool section = order[i].bottomIndex == m_navigation.bottomIndex;
        // The sub-view only counts in section 5; other sections match on bottomIndex alone.
        if (section && (m_navigation.bottomIndex != 5 || order[i].moreIndex == m_navigation.moreIndex))
            return m_searchFields[i];
    }
    return nullptr;
}

void MainAppBar::openDateField(QLineEdit *field)
{
    // The field's own date; an empty field opens on 2000-01-01.
    QDate initial = QDate::fromString((field->text() + QStringLiteral("2000-01-01")).left(10),
                                      QStringLiteral("yyyy-MM-dd"));
    if (!initial.isValid())
        initial = QDate(2000, 1, 1);
    // The picker answers later; the QPointer lets the callback skip a field deleted in the
    // meantime.
    QPointer<QLineEdit> target(field);
    // Days from 1900-01-01 to 3000-12-31 can be picked; the chosen day is written back as
    // year-month-day text.
    DatePickerDialog::ask(field, QStringLiteral("Sélectionner une date"), initial, QDate(1900, 1, 1),
                          QDate(3000, 12, 31), [this, target](const QDate &day) {
                              if (!target)
                                  return;
                              target->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
                              emit expenseDateChanged();
                          });
}

bool MainAppBar::eventFilter(QObject *watched, QEvent *event)
{
    // The picker opens on release, and returning true keeps the click from reaching the read-only
    // field itself.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == m_frame.controllerDateDebutDepense || watched == m_frame.controllerDateFinDepense)) {
        openDateField(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainAppBar::refresh(bool landscape)
{
    const AppBarKind kind = appBarKind(m_navigation.bottomIndex, m_navigation.moreIndex);
    // In the reminders, where appBarKind gives None, the whole bar is hidden and none of its forms
    // change.
    setVisible(kind != AppBarKind::None);
    switch (kind) {
    case AppBarKind::Calendar: {
        m_forms->setCurrentWidget(m_calendarBar);
        m_menuButton->setBadgeDot(menuButtonDot(m_session.nbFactureNonPaye, m_session.latestVersion));
        m_groomerName->setText(m_groomers.nomToiletteurSelected);
        // The filter button only makes sense when all groomers are shown together.
        m_checkButton->setVisible(m_groomers.nomToiletteurSelected == Langue::tous());
        // The period arrows show only in landscape; in portrait the bar keeps the date jump alone.
        m_calendarPrevious->setVisible(landscape);
        m_calendarNext->setVisible(landscape);
        // Named by what they do in the view shown.
        for (auto [button, direction] : {std::pair(m_calendarPrevious, -1), std::pair(m_calendarNext, 1)}) {
            const QString name = periodArrowName(m_navigation.calendarView, direction);
            if (button->accessibleName() != name) {
                button->setToolTip(name);
                button->setAccessibleName(name);
            }
        }
        break;
    }
    case AppBarKind::Boarding:
        // Built the first time the boarding section shows: the screen opens
        // on the calendar, and many sessions never leave it.
        if (!m_boardingBar)
            m_forms->addWidget(m_boardingBar = buildBoardingBar());
        m_forms->setCurrentWidget(m_boardingBar);
        m_annulationButton->setBadgeCount(m_session.nbAnnulationPension);
        m_boardingPrevious->setVisible(landscape);
        m_boardingNext->setVisible(landscape);
        break;
    case AppBarKind::Search: {
        if (!m_searchBar)
            m_forms->addWidget(m_searchBar = buildSearchBar());
        m_forms->setCurrentWidget(m_searchBar);
        // Null when the section and sub-view are not in searchField's table; then every field is
        // hidden and the clear button too.
        QLineEdit *shown = searchField();
        for (QLineEdit *field : std::as_const(m_searchFields)) {
            field->setVisible(field == shown);
            if (field == shown) {
                // The hint is set again on each refresh, and the accessible name follows it.
                field->setPlaceholderText(searchHint(m_navigation.bottomIndex, m_navigation.moreIndex));
                field->setAccessibleName(field->placeholderText());
            }
        }
        // This only changes when refresh() runs: typing emits searchTextChanged but does not
        // re-evaluate the clear button itself.
        m_clearButton->setVisible(shown && !shown->text().isEmpty());
        // The date pair shows only beside the expense search field.
        m_expenseDates->setVisible(shown == m_frame.controllerSearchDepense);
        break;
    }
    case AppBarKind::None:
        break;
    }
}
