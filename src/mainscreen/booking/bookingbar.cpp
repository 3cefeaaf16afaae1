/*
 * Builds the booking bar and the pop-up tile menus its buttons open. BookingBar keeps references
 * to the booking state and the list dialogs' state. It builds each menu's rows afresh from them
 * every time a menu opens, and turns what the user picks into signals. TileMenuView is a modal
 * overlay: it lays rows in a scrolling white card, places the card above or below its anchor
 * button, and hands the chosen row's index to a callback only after closing. Landscape shows three
 * client labels and an "Effacer" button. Portrait shows one centred label with the code row and
 * free-slot button stacked, and reacts to a tap on the bar itself.
 */
#include "mainscreen/booking/bookingbar.h"

#include "mainscreen/booking/bookingrules.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/listtileview.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/listmenukeys.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *barButton(FrameIcon icon, const QColor &color, const QString &tooltip)
{
    auto *button = new BarIconButton;
    button->setIcon(frameIcon(icon, color));
    button->setIconSize(QSize(26, 26));
    button->setToolTip(tooltip);
    // The tooltip doubles as the accessible name, since these buttons show only an icon.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *whiteLabel(const QString &text, bool bold, Qt::Alignment alignment)
{
    auto *label = new QLabel(text);
    // Plain text, so names and codes containing markup characters show exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(14);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

// The groomer (underlined) and the day (bold) share the leading side in a 2:3 width ratio, with
// the hours at the trailing side.
ListTileView *dispoRowView(const DispoRowTexts &t)
{
    auto *row = new ListTileView;
    auto *title = new QWidget;
    auto *line = new QHBoxLayout(title);
    line->setContentsMargins(0, 0, 0, 0);
    const auto part = [](const QString &text, bool underline, bool bold) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        // Labels let mouse events pass through, so a press anywhere on the row reaches the
        // ListTileView and its tapped signal.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = label->font();
        font.setPixelSize(14);
        font.setUnderline(underline);
        font.setBold(bold);
        label->setFont(font);
        return label;
    };
    line->addWidget(part(t.groomer, true, false), 2);
    line->addWidget(part(t.day, false, true), 3);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setLeading(title);
    row->setTrailing(part(t.hours, false, false));
    row->setAccessibleName(t.groomer + QLatin1Char(' ') + t.day + QLatin1Char(' ') + t.hours);
    return row;
}

} // namespace

TileMenuView::TileMenuView(QWidget *anchor, const QList<ListTileView *> &rows, const std::function<void(int)> &chosen)
    : ModalOverlay(anchor, Qt::transparent)
    , m_anchor(anchor)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("tileMenu"));
    closeWith(anchor);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("tileMenuCard"));
    card->setStyleSheet(QStringLiteral("#tileMenuCard { background: white; border-radius: 4px; }"
                                       "QLabel { color: #212121; background: transparent; }"));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    card->setGraphicsEffect(shadow);
    card->setFixedWidth(400);
    auto *list = new QWidget;
    m_list = list;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        ListTileView *row = rows.at(i);
        row->setMinimumHeight(48);
        column->addWidget(row);
        // `i` is copied into each connection, so the callback receives the row's position in
        // `rows`. The overlay closes first and the callback runs afterwards.
        connect(row, &ListTileView::tapped, this, [this, chosen, i] { closeThen([chosen, i] { chosen(i); }); });
    }
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    new ListMenuKeys(scroll, QList<QWidget *>(rows.cbegin(), rows.cend()), this);
    setContent(card);
}

void TileMenuView::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    // The height is the list's preferred height plus 2, at least 56, and at most the overlay's
    // height minus 16. For example, in a 300-high overlay a list wanting 400 gives 284, and a list
    // wanting 30 gives 56.
    card->resize(400, qBound(56, m_list->sizeHint().height() + 2, qMax(56, height() - 16)));
    // Centred by default, which is where the card stays when the anchor is gone or hidden.
    QPoint at((width() - card->width()) / 2, (height() - card->height()) / 2);
    if (m_anchor && m_anchor->isVisible()) {
        const QPoint above = m_anchor->mapTo(parentWidget(), QPoint(0, 0));
        const QPoint below = m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height()));
        // The card goes above the anchor, aligned to its left edge, when at least 8 pixels remain
        // above it; otherwise it goes just below the anchor.
        at = above.y() - card->height() >= 8 ? QPoint(above.x(), above.y() - card->height()) : below;
    }
    // Kept 8 pixels inside the overlay. qMax keeps the upper bound at or above 8 when the overlay
    // is narrower than the card plus 16: at width 380 the card sits at x = 8.
    at.setX(qBound(8, at.x(), qMax(8, width() - card->width() - 8)));
    at.setY(qBound(8, at.y(), qMax(8, height() - card->height() - 8)));
    card->move(at);
}

BookingBar::BookingBar(const BookingState &booking, const ListDialogState &lists, const AnimalClientInfo &client,
                       const QString &duration, bool landscape, QWidget *parent)
    : QFrame(parent)
    , m_booking(booking)
    , m_lists(lists)
    , m_landscape(landscape)
{
    setObjectName(QStringLiteral("bookingBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // A dark window colour with autofill, so the white labels and icons stand out against the
    // screen behind.
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    setPalette(palette);

    m_history = barButton(FrameIcon::History, Qt::white, QStringLiteral("RDV"));
    m_history->setObjectName(QStringLiteral("bookingHistory"));
    connect(m_history, &QToolButton::clicked, this, [this] { openHistoryMenu(); });
    m_dispo = barButton(FrameIcon::Calendar, Theme::accent(), QStringLiteral("Prochaines dispos"));
    m_dispo->setObjectName(QStringLiteral("bookingDispo"));
    connect(m_dispo, &QToolButton::clicked, this, [this] { openDispoMenu(); });
    m_code = barButton(FrameIcon::DropDown, Qt::white, Langue::listeSoins());
    m_code->setObjectName(QStringLiteral("bookingCode"));
    connect(m_code, &QToolButton::clicked, this, &BookingBar::openCodeMenu);
    m_codeLabel = whiteLabel(QStringLiteral("[") + booking.codeSoinsSelected + QStringLiteral("]"), true,
                             Qt::AlignRight | Qt::AlignVCenter);

    // orEmpty turns absent client fields into empty text, so a missing first name still leaves the
    // separating space.
    const QString nom = orEmpty(client.prenomClient) + QLatin1Char(' ') + orEmpty(client.nomClient);
    const QString hours = floatToTimeFormat(duration);
    auto *clientBlock = new QWidget;
    auto *clientColumn = new QVBoxLayout(clientBlock);
    clientColumn->setContentsMargins(0, 0, 0, 0);
    clientColumn->setSpacing(0);
    if (landscape) {
        clientColumn->addWidget(whiteLabel(nom, false, Qt::AlignLeft));
        clientColumn->addWidget(whiteLabel(orEmpty(client.nomAnimal) + QStringLiteral(" (") + orEmpty(client.nomRace)
                                               + QStringLiteral(") "),
                                           true, Qt::AlignLeft));
        clientColumn->addWidget(whiteLabel(hours, true, Qt::AlignLeft));
        // In landscape the first label holds only the client's name, so clientText() returns just
        // the name there. In portrait it returns the whole block: name, breed, animal and
        // duration.
        m_clientLabel = static_cast<QLabel *>(clientColumn->itemAt(0)->widget());
    } else {
        clientColumn->addWidget(whiteLabel(nom + QLatin1Char('\n') + orEmpty(client.nomRace) + QStringLiteral("\n(")
                                               + orEmpty(client.nomAnimal) + QStringLiteral(")\n") + hours,
                                           false, Qt::AlignCenter));
        m_clientLabel = static_cast<QLabel *>(clientColumn->itemAt(0)->widget());
    }
    clientBlock->setAccessibleName(nom);

    auto *codeRow = new QWidget;
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->setSpacing(0);
    codeLayout->addWidget(m_codeLabel, 1);
    codeLayout->addWidget(m_code);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 18, 16, 18);
    row->addWidget(m_history, 1, Qt::AlignCenter);
    row->addWidget(clientBlock, 3);
    // "Effacer" is created only in landscape. In portrait effacerButton() returns null and
    // releasing the client goes through a tap on the bar.
    if (landscape) {
        row->addWidget(codeRow, 2);
        row->addWidget(m_dispo, 1, Qt::AlignCenter);
        m_effacer = barButton(FrameIcon::Cancel, Theme::accent(), QStringLiteral("Effacer"));
        m_effacer->setObjectName(QStringLiteral("bookingEffacer"));
        connect(m_effacer, &QToolButton::clicked, this, &BookingBar::releaseRequested);
        row->addWidget(m_effacer);
    } else {
        auto *stack = new QVBoxLayout;
        stack->addWidget(codeRow);
        stack->addWidget(m_dispo, 0, Qt::AlignCenter);
        row->addLayout(stack, 3);
    }
}

QString BookingBar::codeText() const
{
    return m_codeLabel->text();
}

QString BookingBar::clientText() const
{
    return m_clientLabel->text();
}

TileMenuView *BookingBar::openHistoryMenu()
{
    QList<ListTileView *> rows;
    for (const ListTile &tile : std::as_const(m_lists.listTileDialog))
        rows << makeListTileView(tile);
    // The history rows are shown only. Choosing one closes the menu and does nothing else.
    auto *menu = new TileMenuView(m_history, rows, [](int) {});
    menu->open();
    return menu;
}

TileMenuView *BookingBar::openDispoMenu()
{
    QList<ListTileView *> rows;
    // Rows are appended in listTileDispo's order, so the index passed to slotChosen is a position
    // in that list.
    for (const DispoRowTexts &texts : std::as_const(m_booking.listTileDispo))
        rows << dispoRowView(texts);
    // The row is chosen once the menu has closed: the bar may be gone by then.
    const QPointer<BookingBar> self(this);
    auto *menu = new TileMenuView(m_dispo, rows, [self](int i) {
        if (self)
            emit self->slotChosen(i);
    });
    menu->open();
    return menu;
}

void BookingBar::openCodeMenu()
{
    const QPointer<BookingBar> self(this);
    // Each code is paired with its description by describedEntries. The choice arrives after the
    // menu closes, hence the QPointer check.
    ChoiceMenu::open(m_code, describedEntries(m_booking.listCodeSoins, m_booking.listDescSoins),
                     [self](const QString &code) {
                         if (self)
                             emit self->serviceChosen(code);
                     });
}

void BookingBar::mousePressEvent(QMouseEvent *event)
{
    // In portrait the bar has no button: a tap on it releases the client,
    // as pushing it away does on a phone.
    event->accept();
    if (!m_landscape)
        emit closeRequested();
}
