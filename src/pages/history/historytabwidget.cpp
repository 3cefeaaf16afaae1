/*
 * Shows a client's appointments as rows, each with a status disc, texts, a price and a "more"
 * button, below a header holding the filter name and its drop-down. All data comes through m_host:
 * redraw reads its state, rebuilds rows only when its generation changes, and builds the rows
 * beyond the first screen in later event-loop turns. A disc, a "more" button or the SMS dots open
 * a ChoiceMenu built from historytabrules. The chosen value goes back to the host as menuChosen.
 * runAction then carries out the resulting HistoryAction, posting the status first and then
 * sending the message.
 */
#include "pages/history/historytabwidget.h"

#include "pages/common/pressablerowwidget.h"
#include "pages/history/historytabrules.h"
#include "shared/messaging/appointmentmessaging.h"
#include "widgets/bariconbutton.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frameicons.h"
#include "widgets/rowreplacement.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kFiltre(0x99, 0x32, 0x99);

// Several icons share FrameIcon::Sms. The return after the switch covers any value outside the
// enum.
FrameIcon frameIconOf(HistoryIcon icon)
{
    switch (icon) {
    case HistoryIcon::Check: return FrameIcon::Check;
    case HistoryIcon::DeleteForever: return FrameIcon::Delete;
    case HistoryIcon::SmsFailed: return FrameIcon::Sms;
    case HistoryIcon::ClientArrive: return FrameIcon::Person;
    case HistoryIcon::Close: return FrameIcon::Close;
    case HistoryIcon::Book: return FrameIcon::List;
    case HistoryIcon::Voicemail: return FrameIcon::Phone;
    case HistoryIcon::Message: return FrameIcon::Sms;
    case HistoryIcon::Mail: return FrameIcon::Mail;
    case HistoryIcon::Receipt: return FrameIcon::Money;
    case HistoryIcon::Sms: return FrameIcon::Sms;
    case HistoryIcon::Chat: return FrameIcon::Sms;
    }
    return FrameIcon::Sms;
}

// A disabled item is drawn in light grey whatever its colour. Its value is passed on unchanged, so
// the choice can be looked up again with historyAction.
QList<ChoiceMenuEntry> entriesOf(const QList<HistoryMenuItem> &items)
{
    QList<ChoiceMenuEntry> entries;
    for (const HistoryMenuItem &item : items) {
        ChoiceMenuEntry e;
        e.value = item.value;
        e.label = item.label;
        e.icon = frameIcon(frameIconOf(item.icon), item.enabled ? item.color : QColor(Qt::lightGray));
        e.enabled = item.enabled;
        entries << e;
    }
    return entries;
}

// The 50 x 50 disc of the status colour, framed by the border colour, with
// the service code's first letter.
QIcon statusDisc(const HistoryTabRow &row)
{
    // 100 x 100 pixels at ratio 2 make 50 x 50 logical pixels. The whole square is filled with the
    // border colour and the disc is inset by 2, so the border colour shows around it and in the
    // corners.
    QPixmap pixmap(100, 100);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(row.borderColor.isValid() ? row.borderColor : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An invalid status colour falls back to grey.
    painter.setBrush(row.statusColor.isValid() ? row.statusColor : QColor(Qt::gray));
    painter.drawEllipse(QRectF(2, 2, 46, 46));
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 50, 50), Qt::AlignCenter, row.letter);
    return QIcon(pixmap);
}

// The tooltip doubles as the accessible name.
QToolButton *iconButton(FrameIcon icon, const QColor &color, const QString &tooltip)
{
    auto *button = new RingedToolButton;
    button->setIcon(frameIcon(icon, color));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *textLabel(const QString &text, int pixelSize)
{
    auto *label = new QLabel(text);
    // Plain text, so a note containing '<' or '&' is shown as typed rather than read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

const QString kAfficherMenu = QStringLiteral("Afficher menu");

} // namespace

// Builds the layout once. The reload button stands where the list is when there are no rows, and
// the busy overlay covers the list area.
HistoryTabWidget::HistoryTabWidget(HistoryTabHost host) : m_host(std::move(host))
{
    setObjectName(QStringLiteral("historyTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 0);

    auto *header = new QHBoxLayout;
    m_title = new QLabel;
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, kFiltre);
    m_title->setPalette(titlePalette);
    m_filter = iconButton(FrameIcon::DropDown, kFiltre, QStringLiteral("Nom animal"));
    m_filter->setObjectName(QStringLiteral("historyFilter"));
    connect(m_filter, &QToolButton::clicked, this, &HistoryTabWidget::openFilterMenu);
    header->addWidget(m_title);
    header->addWidget(m_filter);
    header->addStretch(1);
    column->addLayout(header);

    auto *area = new QWidget;
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_list);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch keeps the rows at the top. buildNextRow inserts each row at its own
    // index, which is before the stretch.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_list);
    areaLayout->addWidget(scroll, 1);
    m_note = iconButton(FrameIcon::History, Theme::primary(), QStringLiteral("Recharger les rendez-vous"));
    m_note->setObjectName(QStringLiteral("historyNote"));
    m_note->setIconSize(QSize(48, 48));
    connect(m_note, &QToolButton::clicked, this, [this] { m_host.reload(); });
    areaLayout->addWidget(m_note, 0, Qt::AlignCenter);
    column->addWidget(area, 1);

    // The former rows stay readable under the progress circle.
    m_busy = new BusyOverlay(area);
    m_busy->setObjectName(QStringLiteral("historyBusy"));
    m_busy->setVeilColor(QColor(Qt::transparent));
    m_busy->setIndicatorColor(Theme::primary());
    m_busy->setTakesFocus(false);
}

// Visibility is recomputed on every call, but rows are rebuilt only when the host's generation
// differs from the last one drawn. Example: no rows while fetching, with progressUntilFirstList
// set, hides both the note and the list and shows the busy circle. No rows and no fetch shows the
// note.
void HistoryTabWidget::redraw()
{
    m_title->setText(m_host.filterName());
    const bool available = m_host.rowsAvailable();
    const bool fetching = m_host.fetching();
    const bool waitingForFirst = !available && fetching && m_host.progressUntilFirstList;
    m_note->setVisible(!available && !waitingForFirst);
    m_scroll->setVisible(available);
    m_busy->setBusy(fetching && (available || waitingForFirst));
    if (m_drawnGeneration == m_host.generation())
        return;
    m_drawnGeneration = m_host.generation();
    // The old rows go to RowReplacement, which reports the focused row's index and is given the
    // new rows and m_filter when finished.
    RowReplacement replaced(m_rows);
    m_rows.clear();
    m_shown = m_host.rows();
    // What the window can show is built at once, and the row in place of
    // the one with the focus; a long history's other rows follow a batch
    // per turn of the event loop.
    const int window = qMax(m_scroll->viewport()->height(), this->window() ? this->window()->height() : 0);
    int height = 0;
    // Rows are built while the height so far fits the window, or fewer than kFirstRows exist, or
    // the focused row's index is not yet reached. Example: with a window of 600 and rows 80 high,
    // the eighth row is built at height 560 and the loop stops at 640, assuming the other two
    // conditions already hold.
    while (m_rows.size() < m_shown.size()
           && (height <= window || m_rows.size() < kFirstRows || m_rows.size() <= replaced.focusRow()))
        height += buildNextRow()->sizeHint().height();
    replaced.finish(m_rows, m_filter);
    // The rest of m_shown, if any, is built in batches.
    buildLaterRows();
}

QWidget *HistoryTabWidget::buildNextRow()
{
    // The next index is the count of rows built so far. Callers check that m_shown has an entry
    // there.
    const int i = int(m_rows.size());
    QWidget *row = buildRow(i, m_shown.at(i));
    m_rowsLayout->insertWidget(i, row);
    m_rows << row;
    return row;
}

void HistoryTabWidget::buildLaterRows()
{
    if (m_rows.size() >= m_shown.size())
        return;
    // Using this as the context drops the call if the widget is destroyed. The generation is
    // captured so that a batch scheduled before a newer redraw does nothing.
    QTimer::singleShot(0, this, [this, generation = m_drawnGeneration] {
        // Rows replaced meanwhile are built by their own redraw.
        if (generation != m_drawnGeneration)
            return;
        // Each turn builds at most kLaterRowsPerTurn rows, then schedules the next batch until
        // every row exists.
        for (int n = 0; n < kLaterRowsPerTurn && m_rows.size() < m_shown.size(); ++n)
            buildNextRow();
        buildLaterRows();
    });
}

QWidget *HistoryTabWidget::buildRow(int index, const CaseHoraire &ch)
{
    const HistoryTabRow texts = historyTabRow(ch);
    QWidget *row = nullptr;
    // A row reacts to presses only when the host provides open. The appointment is captured by
    // copy.
    if (m_host.open) {
        row = new PressableRowWidget([this, ch] { m_host.open(ch); });
        row->setAccessibleName(texts.title);
    } else {
        row = new QWidget;
    }
    row->setObjectName(QStringLiteral("historyRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);

    auto *status = new RingedToolButton;
    status->setObjectName(QStringLiteral("historyStatus"));
    status->setIcon(statusDisc(texts));
    status->setIconSize(QSize(50, 50));
    status->setAutoRaise(true);
    status->setToolTip(kAfficherMenu);
    status->setAccessibleName(kAfficherMenu);
    // The index is captured rather than the appointment, so each menu reads m_shown when it opens.
    connect(status, &QToolButton::clicked, this, [this, index] { openStatusMenu(index); });
    line->addWidget(status, 0, Qt::AlignTop);

    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(textLabel(texts.title, 14));
    QLabel *subtitle = textLabel(texts.subtitle, 14);
    QPalette grey = subtitle->palette();
    grey.setColor(QPalette::WindowText, QColor(0x61, 0x61, 0x61));
    subtitle->setPalette(grey);
    textColumn->addWidget(subtitle);
    line->addLayout(textColumn, 1);

    line->addWidget(textLabel(texts.price, 14));
    QToolButton *more = iconButton(FrameIcon::MoreVert, QColor(0x61, 0x61, 0x61), kAfficherMenu);
    more->setObjectName(QStringLiteral("historyMore"));
    connect(more, &QToolButton::clicked, this, [this, index] { openActionMenu(index); });
    line->addWidget(more);
    return row;
}

QToolButton *HistoryTabWidget::statusButton(int i) const
{
    // Null for a row not yet built.
    return i < m_rows.size() ? m_rows.at(i)->findChild<QToolButton *>(QStringLiteral("historyStatus")) : nullptr;
}

QToolButton *HistoryTabWidget::moreButton(int i) const
{
    return i < m_rows.size() ? m_rows.at(i)->findChild<QToolButton *>(QStringLiteral("historyMore")) : nullptr;
}

void HistoryTabWidget::openFilterMenu()
{
    ChoiceMenu::open(m_filter, m_host.filterNames(), [this](const QString &nom) { m_host.chooseFilter(nom); });
}

void HistoryTabWidget::openStatusMenu(int index)
{
    // value() gives a default appointment for an index out of range. The copy keeps the callback
    // independent of a later redraw.
    const CaseHoraire ch = m_shown.value(index);
    ChoiceMenu::open(statusButton(index), entriesOf(historyStatusMenu(ch)), [this, ch](const QString &value) {
        m_host.menuChosen(ch, value, HistoryMenu::Status);
    });
}

void HistoryTabWidget::openActionMenu(int index)
{
    const CaseHoraire ch = m_shown.value(index);
    const QList<HistoryMenuItem> items = historyActionMenu(ch);
    ChoiceMenu *menu = ChoiceMenu::open(moreButton(index), entriesOf(items), [this, ch](const QString &value) {
        m_host.menuChosen(ch, value, HistoryMenu::Actions);
    });
    // "SMS" itself only closes the menu; its dots open the SMS sub-menu.
    const int sms = int(items.size()) - 1;
    if (!menu || sms >= menu->entries().size())
        return;
    QPushButton *entry = menu->entries().at(sms);
    QToolButton *dots = iconButton(FrameIcon::MoreVert, QColor(0x61, 0x61, 0x61), kAfficherMenu);
    dots->setObjectName(QStringLiteral("historySmsDots"));
    dots->setFixedSize(40, 40);
    // A layout set on the entry button itself pushes the dots to its right edge.
    auto *inside = new QHBoxLayout(entry);
    inside->setContentsMargins(0, 0, 4, 0);
    inside->addStretch(1);
    inside->addWidget(dots);
    connect(dots, &QToolButton::clicked, this, [this, menu, index] {
        // The sub-menu opens only once the action menu has closed, anchored to the same "more"
        // button.
        menu->closeThen([this, index] { openSmsMenu(index); });
    });
}

void HistoryTabWidget::openSmsMenu(int index)
{
    const CaseHoraire ch = m_shown.value(index);
    ChoiceMenu::open(moreButton(index), entriesOf(historySmsMenu()), [this, ch](const QString &value) {
        m_host.menuChosen(ch, value, HistoryMenu::Sms);
    });
}

// Carries out a chosen action for one appointment. Only the SMS-application message for finished
// services receives the settings.
void HistoryTabWidget::runAction(QWidget *context, AppointmentMessaging *messaging, const HistoryAction &action,
                                 const CaseHoraire &ch, const std::optional<ParamAppInfo> &settings)
{
    const QString id = orEmpty(ch.idCaseHoraire);
    // The status is posted only if the user presses "SUPPRIMER". No message follows a cancellation
    // in either case.
    if (action.confirmCancel) {
        showConfirmDialog(context, QStringLiteral("Suppression du RDV"),
                          QString::fromUtf8("Êtes-vous sûr(e) de vouloir annuler cette case?"), QColor(),
                          QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                          [messaging, id, statut = action.statut] { messaging->updateStatutCaseHoraire(id, statut); });
        return;
    }
    // The status goes before the message. For example, "soinsTermines" posts "8" and then sends
    // the service's "soins terminés" SMS.
    if (!action.statut.isEmpty())
        messaging->updateStatutCaseHoraire(id, action.statut);
    using M = HistoryAction::Message;
    switch (action.message) {
    case M::None: break;
    case M::SmsConfirmation: messaging->sendSmsConfirmation(ch); break;
    case M::SmsSoinsTermines: messaging->sendSmsSoinsTermines(ch); break;
    case M::CourrielRdv: messaging->envoyerEmailRDV(ch); break;
    case M::Recu: messaging->envoyerRecu(ch); break;
    case M::CellConfirmation: messaging->sendSmsConfirmationCell(ch); break;
    case M::CellSoinsTermines: messaging->sendPhoneSmsSoinsTermine(ch, settings); break;
    case M::CellMsg1: messaging->sendPhoneSmsMsg1(ch); break;
    case M::CellMsg2: messaging->sendPhoneSmsMsg2(ch); break;
    }
}
