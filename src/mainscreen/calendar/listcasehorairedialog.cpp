#include "mainscreen/calendar/listcasehorairedialog.h"

#include "mainscreen/calendar/bookingrules.h"
#include "mainscreen/calendar/listtileview.h"
#include "mainscreen/maincalendar.h"
#include "util/frameicons.h"
#include "util/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ListTileView *makeListTileView(const ListTile &tile)
{
    auto *row = new ListTileView;
    const CaseHoraire record = tile.record ? *tile.record : CaseHoraire();
    if (tile.kind == ListTile::Kind::History) {
        row->setLeading(new StatusDiscView(statusDisc(record), 30, 15));
        const HistoryRowTexts t = historyRowTexts(record);
        row->addTitleLine(TextLine{t.title, Qt::black, 400, 14});
        row->addSubtitleLine(TextLine{t.subtitle, Qt::black, 400, 14});
        row->setTrailingText(TextLine{t.price, Qt::black, 400, 14});
        return row;
    }
    auto *disc = new StatusDiscView(statusDisc(record), 50, 18);
    disc->setToolTip(QStringLiteral("Afficher menu"));
    row->setLeading(disc);
    const ListRowTexts texts = listRowTexts(record, tile.mode);
    for (const TextLine &line : texts.main)
        row->addTitleLine(line);
    if (!texts.second.isEmpty())
        row->addSubtitleLine(TextLine{texts.second, Qt::black, 400, 14});
    return row;
}

ListCaseHoraireDialog::ListCaseHoraireDialog(MainCalendar &main, const QString &title)
    : ModalOverlay(&main, QColor(0, 0, 0, 0x1F))
    , m_main(main)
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
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("listClose"));
    m_close->setIcon(frameIcon(FrameIcon::Cancel, QColor(0, 0, 0, 0x73)));
    m_close->setToolTip(QStringLiteral("Fermer"));
    m_close->setAccessibleName(QStringLiteral("Fermer"));
    m_close->setAutoRaise(true);
    connect(m_close, &QToolButton::clicked, this, &ModalOverlay::dismiss);
    head->addSpacing(32);
    head->addWidget(titleLabel, 1);
    head->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(tileListScrollArea(m_list, 240), 1);

    m_fermer = new QPushButton(QStringLiteral("fermer"));
    m_fermer->setObjectName(QStringLiteral("listFermer"));
    m_fermer->setStyleSheet(Theme::raisedButtonStyle() + QStringLiteral("QPushButton { font-size: 20px; }"));
    m_fermer->setMinimumHeight(40);
    connect(m_fermer, &QPushButton::clicked, this, [this] {
        MainCalendar *main = &m_main;
        closeThen([main] {
            main->isLoadingList = false;
            main->redraw();
        });
    });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addWidget(m_fermer);
    column->addLayout(buttons);
    setContent(card);
    closeWith(&main);
    refresh();
}

void ListCaseHoraireDialog::refresh()
{
    for (ListTileView *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    while (QLayoutItem *item = m_list->takeAt(0))
        delete item;
    for (const ListTile &tile : std::as_const(m_main.listTileDialog)) {
        ListTileView *row = makeListTileView(tile);
        connect(row, &ListTileView::tapped, this, [this, tile] {
            MainCalendar *main = &m_main;
            main->isLoadingList = false;
            main->redraw();
            closeThen([main, tile] { main->onTapListTile(tile); });
        });
        m_list->addWidget(row);
        m_rows << row;
    }
    m_list->addStretch(1);
    placeContent();
}
