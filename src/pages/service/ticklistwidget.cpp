/*
 * Shows tick rows in a list whose look comes entirely from a custom delegate, stacked over a busy
 * progress page. setRows copies each TickRow into item data roles that the delegate reads back
 * when painting, and keeps a parallel list of caller indices. A click, or a call to tap, turns the
 * shown row into its caller index and emits rowTapped. The widget starts on the progress page;
 * setRows does not leave it, so a caller must also call setWaiting(false) to show the list.
 */
#include "pages/service/ticklistwidget.h"

#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The roles start after Qt::UserRole so they never collide with Qt's own roles; setRows writes and
// paint reads exactly these three.
enum Role { SubtitleRole = Qt::UserRole + 1, BadgeRole, TickedRole };

class TickRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // A row with a subtitle is 72 px tall and one without is 56 px, so the title can be
        // centred alone or sit above its subtitle.
        return QSize(200, index.data(SubtitleRole).toString().isEmpty() ? 56 : 72);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool ticked = index.data(TickedRole).toBool();
        const QRect r = option.rect;
        if (ticked)
            painter->fillRect(r, QColor(0x39, 0xC9, 0xBB, 0x30));
        // The 40-px badge sits 16 px from the left, centred vertically: a 72-px row at top 0 has
        // centre y 35, so the badge spans y 15 to 55.
        const QRectF badge(r.left() + 16, r.center().y() - 20, 40, 40);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ticked ? Theme::accent() : Theme::primary());
        painter->drawEllipse(badge);
        if (ticked) {
            // Insetting the badge by 8 px on each side leaves a 24-px check mark inside the 40-px
            // circle.
            painter->drawPixmap(badge.adjusted(8, 8, -8, -8).toRect(), frameIconPixmap(FrameIcon::Check, Qt::white));
        } else {
            QFont font = option.font;
            font.setPixelSize(18);
            painter->setFont(font);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, index.data(BadgeRole).toString());
        }
        // Text starts 72 px in: the 16-px margin, the 40-px badge and a 16-px gap.
        const int textLeft = r.left() + 72;
        const QString subtitle = index.data(SubtitleRole).toString();
        QFont title = option.font;
        title.setPixelSize(16);
        painter->setFont(title);
        painter->setPen(QColor(0x21, 0x21, 0x21));
        // Without a subtitle the title is centred in the whole row; with one it takes a 22-px band
        // starting 8 px down, and the subtitle starts at 30 px.
        const QRect titleBox(textLeft, r.top() + (subtitle.isEmpty() ? 0 : 8), r.width() - textLeft - 8,
                             subtitle.isEmpty() ? r.height() : 22);
        painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        if (!subtitle.isEmpty()) {
            QFont small = option.font;
            small.setPixelSize(13);
            painter->setFont(small);
            painter->setPen(QColor(0x75, 0x75, 0x75));
            painter->drawText(QRect(textLeft, r.top() + 30, r.width() - textLeft - 8, r.height() - 32),
                              Qt::AlignLeft | Qt::AlignTop, subtitle);
        }
        painter->restore();
    }
};

} // namespace

TickListWidget::TickListWidget(const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget)
    , m_progress(new QProgressBar)
    , m_stack(new QStackedLayout(this))
{
    m_list->setAccessibleName(accessibleName);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setItemDelegate(new TickRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setCursor(Qt::PointingHandCursor);
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(160);
    m_progress->setAccessibleName(QStringLiteral("Chargement"));
    auto *waiting = new QWidget;
    auto *centre = new QVBoxLayout(waiting);
    centre->addStretch(1);
    centre->addWidget(m_progress, 0, Qt::AlignCenter);
    centre->addStretch(1);
    m_stack->addWidget(m_list);
    m_stack->addWidget(waiting);
    // The list stays hidden behind the progress bar until a caller switches it off.
    setWaiting(true);
    // Clicks go through tap so that real and simulated taps share the same bounds check.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { tap(m_list->row(item)); });
}

void TickListWidget::setRows(const QList<TickRow> &rows, const QList<int> &indices)
{
    m_rows = rows;
    // indices pair with rows by position: shown row i reports indices[i].
    m_indices = indices;
    // The position is read before clear(), which empties the list.
    const int scroll = m_list->verticalScrollBar() ? m_list->verticalScrollBar()->value() : 0;
    m_list->clear();
    for (const TickRow &row : rows) {
        auto *item = new QListWidgetItem(row.title, m_list);
        item->setData(SubtitleRole, row.subtitle);
        item->setData(BadgeRole, row.badge);
        item->setData(TickedRole, row.ticked);
        // Screen readers get the tick state as text, since the check mark is only drawn.
        item->setData(Qt::AccessibleDescriptionRole, row.ticked ? QStringLiteral("coché") : QStringLiteral("non coché"));
    }
    // A tap redraws the list: the rows stay where they were.
    m_list->verticalScrollBar()->setValue(scroll);
}

void TickListWidget::setWaiting(bool waiting)
{
    m_stack->setCurrentIndex(waiting ? 1 : 0);
}

bool TickListWidget::isWaiting() const
{
    return m_stack->currentIndex() == 1;
}

void TickListWidget::tap(int row)
{
    // A row of -1, or past the end of the index list, emits nothing.
    if (row >= 0 && row < m_indices.size())
        emit rowTapped(m_indices.at(row));
}
