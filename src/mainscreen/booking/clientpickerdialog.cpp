/*
 * A modal overlay over the booking's screen that searches for clients and lists them as rows. It
 * borrows the booking's QLineEdit: the field is moved into the card while the overlay is open and
 * handed back to the screen when the overlay is destroyed. Searches run on Enter through
 * ClientBooking::fillClientDialog, which redraws the overlay through refresh. Each refresh
 * rebuilds every row; while the booking reports loading, only the progress bar shows. A row offers
 * a contact menu, and a tap closes the overlay and hands the client to the booking.
 */
#include "mainscreen/booking/clientpickerdialog.h"

#include "mainscreen/booking/bookingrules.h"
#include "mainscreen/booking/clientbooking.h"
#include "mainscreen/calendar/listtileview.h"
#include "mainscreen/session/displaystate.h"
#include "platform/urlhandoff.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/rowreplacement.h"
#include "widgets/theme.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ClientPickerDialog::ClientPickerDialog(ClientBooking &booking)
    : ModalOverlay(&booking.screen())
    , m_booking(booking)
    , m_bookingAlive(&booking)
    , m_field(booking.state().controllerClientDialog)
    , m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("clientPickerDialog"));
    const int width = int(booking.getDialogWidth());
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("pickerCard"));
    card->setStyleSheet(QStringLiteral("#pickerCard { background: white; border-radius: 4px; }"
                                       "QLabel { background: transparent; }"));
    // The card is 48 wider than the dialog width, matching its 24 and 24 side margins. The content
    // area therefore equals the width given to the "fermer" button.
    card->setFixedWidth(width + 48);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 12, 24, 16);
    column->setSpacing(8);

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Sélectionner un client"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    auto *close = new RingedToolButton;
    close->setObjectName(QStringLiteral("pickerClose"));
    close->setIcon(frameIcon(FrameIcon::Cancel, QColor(0x9E, 0x9E, 0x9E)));
    close->setToolTip(QStringLiteral("Fermer"));
    close->setAccessibleName(QStringLiteral("Fermer"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::dismiss);
    head->addSpacing(32);
    head->addWidget(title, 1);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(4);
    auto *searchIcon = new QLabel;
    searchIcon->setPixmap(frameIconPixmap(FrameIcon::Search, Theme::accent()));
    fieldRow->addWidget(searchIcon);
    // With no field there is nothing to search, and the clear button stays hidden.
    if (m_field) {
        m_field->setParent(card);
        m_field->setPlaceholderText(QStringLiteral("Recherche client"));
        m_field->setAccessibleName(QStringLiteral("Recherche client"));
        m_field->setFrame(false);
        m_field->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; font-size: 16px; }"));
        m_field->show();
        fieldRow->addWidget(m_field, 1);
        // A search runs only on Enter, never on each keystroke. Typing only shows or hides the
        // clear button.
        connect(m_field, &QLineEdit::returnPressed, this, [this] { m_booking.fillClientDialog(m_field->text()); });
        connect(m_field, &QLineEdit::textChanged, this, [this] { m_clear->setVisible(!m_field->text().isEmpty()); });
    }
    m_clear = new RingedToolButton;
    m_clear->setObjectName(QStringLiteral("pickerClear"));
    m_clear->setIcon(frameIcon(FrameIcon::Cancel, Theme::accent()));
    m_clear->setToolTip(QStringLiteral("Effacer"));
    m_clear->setAccessibleName(QStringLiteral("Effacer"));
    m_clear->setAutoRaise(true);
    m_clear->setVisible(m_field && !m_field->text().isEmpty());
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // The booking's rows are emptied first, which also ends any running search. Clearing the
        // field then hides the button through textChanged.
        m_booking.fillClientDialog(QString());
        if (m_field)
            m_field->clear();
    });
    fieldRow->addWidget(m_clear);
    column->addLayout(fieldRow);

    column->addWidget(tileListScrollArea(m_list, 300), 1);
    m_progress = new QProgressBar;
    // A range of 0 to 0 makes the bar an indeterminate busy indicator.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    column->addWidget(m_progress);

    m_fermer = new QPushButton(QStringLiteral("fermer"));
    m_fermer->setObjectName(QStringLiteral("pickerFermer"));
    m_fermer->setStyleSheet(Theme::raisedButtonStyle()
                            + QStringLiteral("QPushButton { font-size: 20px; border-radius: 8px; }"));
    m_fermer->setFixedSize(width, 40);
    connect(m_fermer, &QPushButton::clicked, this, [this] {
        ClientBooking *booking = &m_booking;
        // The veil is lifted only once the overlay has closed.
        closeThen([booking] { booking->liftVeil(); });
    });
    column->addWidget(m_fermer, 0, Qt::AlignHCenter);
    setContent(card);
    closeWith(&booking.screen());
    // The first refresh shows the rows that openListClientPage already emptied, or only the
    // progress bar.
    refresh();
}

// m_bookingAlive tracks whether the booking still exists. The destructor checks it before handing
// the field back.
ClientPickerDialog::~ClientPickerDialog()
{
    // The field is the booking's: it outlives the picker, unless the
    // screen went first.
    if (m_field && m_bookingAlive) {
        // The field is hidden and reparented to the screen, so the next opening finds it. Without
        // a live booking, the field keeps its current parent.
        m_field->hide();
        m_field->setParent(&m_bookingAlive->screen());
    }
}

void ClientPickerDialog::refresh()
{
    RowReplacement replaced(m_rows);
    m_rows.clear();
    // Deleting a layout item does not delete its widget. The old row widgets are left to
    // RowReplacement, which received them above.
    while (QLayoutItem *item = m_list->takeAt(0))
        delete item;
    m_progress->setVisible(m_booking.isLoading());
    // While loading, no rows are listed and only the progress bar shows.
    if (!m_booking.isLoading()) {
        for (int i = 0; i < m_booking.state().listTileClient.size(); ++i) {
            ListTileView *row = rowFor(i);
            m_list->addWidget(row);
            m_rows << row;
        }
    }
    m_list->addStretch(1);
    replaced.finish(m_rows, m_field ? static_cast<QWidget *>(m_field) : this);
    placeContent();
}

ListTileView *ClientPickerDialog::rowFor(int index)
{
    const AnimalClientInfo client = m_booking.state().listTileClient.at(index);
    // The width is read again for each row, and it decides whether the notes get labels.
    const ClientRowTexts texts = clientRowTexts(client, m_booking.getDialogWidth());
    auto *row = new ListTileView;
    for (int i = 0; i < texts.title.size(); ++i)
        row->addTitleLine(texts.title.at(i), i == 0);
    // Notes are read in pairs, label then note. A lone trailing entry would be skipped.
    for (int i = 0; i + 1 < texts.notes.size(); i += 2)
        row->addLabelledLine(texts.notes.at(i), texts.notes.at(i + 1));

    auto *menuButton = new RingedToolButton;
    menuButton->setIcon(frameIcon(FrameIcon::MoreVert, Qt::black));
    menuButton->setToolTip(QStringLiteral("Afficher menu"));
    menuButton->setAccessibleName(QStringLiteral("Afficher menu"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto *menu = new QMenu(menuButton);
    const QColor purple(0x80, 0x00, 0x80);
    const auto item = [&](FrameIcon icon, const QString &label, const QString &value, bool enabled,
                          std::function<void()> action) {
        QAction *a = menu->addAction(frameIcon(icon, purple), label);
        a->setData(value);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, std::move(action));
    };
    const QString prenom = orEmpty(client.prenomClient);
    // Calling stays enabled even when the cell number is empty.
    item(FrameIcon::Phone, QStringLiteral("Appeler"), QStringLiteral("appeler"), true,
         [client] { callIntent(orEmpty(client.telCell)); });
    item(FrameIcon::Sms, QStringLiteral("SMS"), QStringLiteral("sms"), texts.canSms,
         [client, prenom] { smsIntent(orEmpty(client.telCell), bonjour(prenom)); });
    item(FrameIcon::Mail, QStringLiteral("courriel"), QStringLiteral("courriel"), texts.canMail,
         [client, prenom] { mailtoMultiPlatform(bonjour(prenom), orEmpty(client.courriel)); });
    ClientBooking *booking = &m_booking;
    item(FrameIcon::Directions, QStringLiteral("Itinéraire"), QStringLiteral("itineraire"), texts.canDirect,
         [client, booking] { showDirection(orEmpty(client.adresseDep), booking->display().mapApp); });
    // The page opens only after the overlay has closed, through closeThen.
    item(FrameIcon::Person, QStringLiteral("Client"), QStringLiteral("ficheClient"), true, [this, client, booking] {
        closeThen([booking, client] { booking->openClientPage(client); });
    });
    item(FrameIcon::Paw, QStringLiteral("Fiche animal"), QStringLiteral("ficheAnimal"), true, [this, client, booking] {
        closeThen([booking, client] { booking->openAnimalPage(client); });
    });
    menuButton->setMenu(menu);
    row->setTrailing(menuButton);

    connect(row, &ListTileView::tapped, this, [this, client] {
        ClientBooking *booking = &m_booking;
        // The veil is lifted at once. onTapClientRow runs after the overlay closes and raises the
        // veil again for the bar build.
        booking->liftVeil();
        closeThen([booking, client] { booking->onTapClientRow(client); });
    });
    return row;
}
