/*
 * Builds the modal list of appointments, cancellations or waiting-list entries from the tiles held
 * by ListDialogs, and sends row choices back to it by index. refresh() drops the rows and rebuilds
 * them from listTileDialog, one widget per tile, so each index matches the tile's position in that
 * list. Choices that leave the dialog are deferred through closeThen, with the owner reached by
 * its own pointer rather than through the dialog; the rest act at once. Status discs, three-dot
 * buttons and the groomer filter each open a ChoiceMenu anchored on themselves.
 */
#include "mainscreen/calendar/listcasehorairedialog.h"

#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/booking/bookingrules.h"
#include "mainscreen/calendar/listdialogrules.h"
#include "mainscreen/calendar/listtileview.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistsstate.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/frameicons.h"
#include "widgets/rowreplacement.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The status disc as a button of its own, over the row.
class StatusButton : public QAbstractButton
{
public:
    explicit StatusButton(const StatusDisc &disc)
    {
        // The disc view draws the button. Letting mouse events pass through the view makes every
        // click land on the button, which takes the view's size.
        auto *view = new StatusDiscView(disc, 50, 18, this);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(view->size());
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Afficher menu"));
        setAccessibleName(QStringLiteral("Afficher menu"));
    }

protected:
    // Left empty so that the button paints nothing of its own around the disc.
    void paintEvent(QPaintEvent *) override {}
};

FrameIcon frameIconOf(ListMenuIcon icon)
{
    switch (icon) {
    case ListMenuIcon::Check: return FrameIcon::Check;
    case ListMenuIcon::DeleteForever: return FrameIcon::Delete;
    case ListMenuIcon::SmsFailed: return FrameIcon::Sms;
    case ListMenuIcon::ClientArrive: return FrameIcon::Person;
    case ListMenuIcon::Close: return FrameIcon::Close;
    case ListMenuIcon::Book: return FrameIcon::List;
    case ListMenuIcon::Voicemail: return FrameIcon::Phone;
    case ListMenuIcon::Message: return FrameIcon::Sms;
    case ListMenuIcon::Phone: return FrameIcon::Phone;
    case ListMenuIcon::Sms: return FrameIcon::Sms;
    case ListMenuIcon::Mail: return FrameIcon::Mail;
    case ListMenuIcon::Directions: return FrameIcon::Directions;
    case ListMenuIcon::Person: return FrameIcon::Person;
    case ListMenuIcon::Paw: return FrameIcon::Paw;
    case ListMenuIcon::Receipt: return FrameIcon::Money;
    case ListMenuIcon::Delete: return FrameIcon::Delete;
    }
    // Reached only for a value outside the listed ones, which then shows the check mark.
    return FrameIcon::Check;
}

QList<ChoiceMenuEntry> listMenuChoices(const QList<ListMenuEntry> &entries)
{
    QList<ChoiceMenuEntry> choices;
    for (const ListMenuEntry &entry : entries) {
        ChoiceMenuEntry choice;
        choice.value = entry.value;
        choice.label = entry.label;
        choice.enabled = entry.enabled;
        // Each entry's icon is drawn at 22 pixels in the entry's colour; value, label, enabled
        // state and moreValue pass through unchanged.
        choice.icon = frameIcon(frameIconOf(entry.icon), entry.iconColor, 22);
        choice.moreValue = entry.moreValue;
        choices.append(choice);
    }
    return choices;
}

} // namespace

ListTileView *makeListTileView(const ListTile &tile)
{
    auto *row = new ListTileView;
    // A tile without a record is drawn from an empty CaseHoraire rather than left out.
    const CaseHoraire record = tile.record ? *tile.record : CaseHoraire();
    if (tile.kind == ListTile::Kind::History) {
        row->setLeading(new StatusDiscView(statusDisc(record), 30, 15));
        const HistoryRowTexts t = historyRowTexts(record);
        row->addTitleLine(TextLine{t.title, Qt::black, 400, 14});
        row->addSubtitleLine(TextLine{t.subtitle, Qt::black, 400, 14});
        row->setTrailingText(TextLine{t.price, Qt::black, 400, 14});
        return row;
    }
    // An appointment row takes its lines from its mode. For a mode with no texts the row stays
    // empty, and the subtitle is added only when the second text has something.
    const ListRowTexts texts = listRowTexts(record, tile.mode);
    for (const TextLine &line : texts.main)
        row->addTitleLine(line);
    if (!texts.second.isEmpty())
        row->addSubtitleLine(TextLine{texts.second, Qt::black, 400, 14});
    return row;
}

ListCaseHoraireDialog::ListCaseHoraireDialog(ListDialogs &lists, const QString &title)
    : ModalOverlay(&lists.screen(), QColor(0, 0, 0, 0x1F))
    , m_lists(lists)
    , m_title(title)
    , m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("listCaseHoraireDialog"));
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("listCard"));
    card->setStyleSheet(QStringLiteral("#listCard { background: white; border: 1px solid #9E9E9E; }"
                                       "QLabel { color: #212121; background: transparent; }"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(640);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 8, 0, 12);
    column->setSpacing(8);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 0, 8, 0);
    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("listTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = titleLabel->font();
    font.setPixelSize(20);
    font.setBold(true);
    titleLabel->setFont(font);
    m_close = new RingedToolButton;
    m_close->setObjectName(QStringLiteral("listClose"));
    m_close->setIcon(frameIcon(FrameIcon::Cancel, QColor(0, 0, 0, 0x73)));
    m_close->setToolTip(QStringLiteral("Fermer"));
    m_close->setAccessibleName(QStringLiteral("Fermer"));
    m_close->setAutoRaise(true);
    connect(m_close, &QToolButton::clicked, this, &ModalOverlay::dismiss);
    // The fixed space on the left offsets the close button on the right, which keeps the title
    // centred in the card.
    head->addSpacing(32);
    head->addWidget(titleLabel, 1);
    head->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(tileListScrollArea(m_list, 240), 1);

    m_fermer = new QPushButton(QStringLiteral("fermer"));
    m_fermer->setObjectName(QStringLiteral("listFermer"));
    m_fermer->setStyleSheet(Theme::raisedButtonStyle() + QStringLiteral("QPushButton { font-size: 20px; }"));
    m_fermer->setMinimumHeight(40);
    // Unlike the corner icon, which only dismisses, fermer also lifts the loading veil once the
    // dialog closes. The action holds the owner's address so that it does not go through this.
    connect(m_fermer, &QPushButton::clicked, this, [this] {
        ListDialogs *lists = &m_lists;
        closeThen([lists] { lists->liftVeil(); });
    });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addWidget(m_fermer);
    column->addLayout(buttons);
    setContent(card);
    closeWith(&lists.screen());
    // The rows are built once here; later changes in the owner's list need a call to refresh().
    refresh();
}

void ListCaseHoraireDialog::refresh()
{
    // A row's own menu or confirmation may have led here.
    RowReplacement replaced(m_rows);
    // Deleting the taken layout items leaves the row widgets alive. What becomes of them is left
    // to replaced, which gets the old rows first and the new ones through finish().
    m_rows.clear();
    while (QLayoutItem *item = m_list->takeAt(0))
        delete item;
    const QList<ListTile> tiles = m_lists.state().listTileDialog;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        const ListTile &tile = tiles.at(i);
        ListTileView *row = nullptr;
        switch (tile.kind) {
        case ListTile::Kind::AttenteHeader:
            row = attenteHeaderRow();
            break;
        case ListTile::Kind::Attente:
            // The index is the tile's place in listTileDialog. Blank tiles still take a row, so
            // later indices keep matching the owner's list.
            row = attenteRow(tile, int(i));
            break;
        case ListTile::Kind::Blank:
            row = new ListTileView;
            row->addTitleLine(TextLine{QString(), Qt::black, 400, 14});
            break;
        case ListTile::Kind::CaseHoraire:
        case ListTile::Kind::History:
            row = makeListTileView(tile);
            if (tile.kind == ListTile::Kind::CaseHoraire)
                addAppointmentMenus(row, tile, int(i));
            break;
        }
        if (tile.kind == ListTile::Kind::CaseHoraire || tile.kind == ListTile::Kind::Attente) {
            // The tile is copied into the handler. The veil lifts at once, and the owner handles
            // the tap after the dialog closes.
            connect(row, &ListTileView::tapped, this, [this, tile] {
                ListDialogs *lists = &m_lists;
                lists->liftVeil();
                closeThen([lists, tile] { lists->onTapListTile(tile); });
            });
        } else {
            // Header, blank and history rows do nothing on a tap and show the plain arrow.
            row->setCursor(Qt::ArrowCursor);
        }
        m_list->addWidget(row);
        m_rows << row;
    }
    // The trailing stretch keeps the rows at the top when they do not fill the area.
    m_list->addStretch(1);
    replaced.finish(m_rows, this);
    placeContent();
}

QToolButton *ListCaseHoraireDialog::menuButton(const QString &objectName)
{
    auto *button = new RingedToolButton;
    button->setObjectName(objectName);
    button->setIcon(frameIcon(FrameIcon::MoreVert, QColor(0x21, 0x21, 0x21)));
    button->setToolTip(QStringLiteral("Afficher menu"));
    button->setAccessibleName(QStringLiteral("Afficher menu"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void ListCaseHoraireDialog::chooseThen(bool closesDialog, const std::function<void(ListDialogs *)> &action)
{
    ListDialogs *lists = &m_lists;
    // When closesDialog is false the action runs right away, while the dialog and its rows still
    // exist.
    if (closesDialog)
        closeThen([lists, action] { action(lists); });
    else
        action(lists);
}

void ListCaseHoraireDialog::addAppointmentMenus(ListTileView *row, const ListTile &tile, int index)
{
    // The record is copied at build time, so both menus offer entries for the row as it was when
    // refresh last ran.
    const CaseHoraire record = tile.record ? *tile.record : CaseHoraire();
    auto *status = new StatusButton(statusDisc(record));
    status->setObjectName(QStringLiteral("statutButton"));
    row->setLeading(status);
    connect(status, &QAbstractButton::clicked, this, [this, status, record, index] {
        // A status choice acts at once and never closes the dialog.
        ChoiceMenu::open(status, listMenuChoices(statutMenuEntries(record)), [this, index](const QString &value) {
            m_lists.onSelectStatutListTile(index, value);
        });
    });
    QToolButton *more = menuButton(QStringLiteral("contactMenu"));
    row->setTrailing(more);
    connect(more, &QToolButton::clicked, this, [this, more, record, index] {
        // A refresh can destroy the contact button before the choice arrives; the guarded pointer
        // then reads null and no SMS menu opens.
        const QPointer<QToolButton> anchor(more);
        ChoiceMenu::open(more, listMenuChoices(contactMenuEntries(record)),
                         [this, anchor, index](const QString &value) {
                             // The SMS texts entry opens a second menu on the same button instead
                             // of acting. The text picked there goes to the owner with the row's
                             // index.
                             if (value == kSmsTextesMenu) {
                                 if (anchor)
                                     ChoiceMenu::open(anchor, listMenuChoices(smsTextMenuEntries()),
                                                      [this, index](const QString &text) {
                                                          m_lists.onSelectSmsTextListTile(index, text);
                                                      });
                                 return;
                             }
                             // Whether a contact choice closes the dialog before the owner acts
                             // depends on its value.
                             chooseThen(contactValueClosesDialog(value), [index, value](ListDialogs *lists) {
                                 lists->onSelectContactListTile(index, value);
                             });
                         });
    });
}

ListTileView *ListCaseHoraireDialog::attenteHeaderRow()
{
    auto *row = new ListTileView;
    // The title is the sections' nomToiletteurAttente in bold accent text. The drop-down offers
    // the names of listNomToiletteur, and a pick goes to the owner without closing the dialog.
    row->addTitleLine(TextLine{m_lists.sections().nomToiletteurAttente, Theme::accent(), 700, 20});
    auto *filter = new RingedToolButton;
    filter->setObjectName(QStringLiteral("attenteDialogFilter"));
    filter->setIcon(frameIcon(FrameIcon::DropDown, Theme::accent(), 28));
    filter->setIconSize(QSize(28, 28));
    filter->setAutoRaise(true);
    filter->setToolTip(QStringLiteral("Toiletteur"));
    filter->setAccessibleName(QStringLiteral("Toiletteur"));
    filter->setCursor(Qt::PointingHandCursor);
    connect(filter, &QToolButton::clicked, this, [this, filter] {
        ChoiceMenu::open(filter, m_lists.groomers().listNomToiletteur,
                         [this](const QString &nom) { m_lists.onSelectAttenteToiletteurFilterInDialog(nom); });
    });
    row->setTrailing(filter);
    return row;
}

ListTileView *ListCaseHoraireDialog::attenteRow(const ListTile &tile, int index)
{
    auto *row = new ListTileView;
    // A tile without waiting-list data is drawn from a default AttenteInfo, and the tile's
    // position feeds its texts.
    const AttenteInfo attente = tile.attente ? *tile.attente : AttenteInfo();
    const AttenteTileTexts texts = attenteTileTexts(attente, tile.position);
    row->addTitleLine(TextLine{texts.main, Qt::black, 400, 14});
    for (const TextLine &line : texts.second)
        row->addTitleLine(line);
    QToolButton *more = menuButton(QStringLiteral("attenteMenu"));
    row->setTrailing(more);
    connect(more, &QToolButton::clicked, this, [this, more, attente, index] {
        ChoiceMenu::open(more, rowMenuChoices(attenteMenuEntries(attente), true),
                         [this, index](const QString &value) {
                             // As with contact choices, the value decides whether the dialog
                             // closes before the owner acts on the entry at this index.
                             chooseThen(attenteValueClosesDialog(value), [index, value](ListDialogs *lists) {
                                 lists->onSelectAttenteListTile(index, value);
                             });
                         });
    });
    return row;
}
