#include "mainscreen/sections/sectionlistview.h"

#include "util/frameicons.h"

#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr int kPadding = 16;
constexpr int kVerticalPadding = 8;
constexpr int kAvatar = 40;
constexpr int kButton = 48;
constexpr int kMinHeight = 56;

QFont lineFont(const QFont &base, const RowLine &line)
{
    QFont font = base;
    font.setPixelSize(line.pixelSize);
    font.setWeight(QFont::Weight(line.weight));
    font.setItalic(line.italic);
    return font;
}

int lineHeight(const QFont &base, const RowLine &line)
{
    return QFontMetrics(lineFont(base, line)).height() + 2;
}

QRect buttonRectIn(const QRect &rowRect, int count, int button)
{
    if (button < 0 || button >= count)
        return {};
    const int right = rowRect.right() - 4 - (count - 1 - button) * kButton;
    return QRect(right - kButton + 1, rowRect.center().y() - kButton / 2, kButton, kButton);
}

// Draws the rows; drawn icons are kept by kind, colour and size.
class SectionRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const SectionRow row = index.data(SectionListModel::RowRole).value<SectionRow>();
        int height = 2 * kVerticalPadding;
        for (const RowLine &line : row.title)
            height += lineHeight(option.font, line);
        for (const RowLine &line : row.subtitle)
            height += lineHeight(option.font, line);
        return QSize(200, qMax(kMinHeight, height));
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const SectionRow row = index.data(SectionListModel::RowRole).value<SectionRow>();
        const QRect r = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            p->fillRect(r, QColor(0, 0, 0, 0x0A));
        p->setPen(QColor(0xEE, 0xEE, 0xEE));
        p->drawLine(r.bottomLeft() + QPoint(kPadding, 0), r.bottomRight());

        int x = r.left() + kPadding;
        if (row.leading == SectionRow::Leading::Avatar) {
            const QRect circle(x, r.center().y() - kAvatar / 2, kAvatar, kAvatar);
            p->setPen(Qt::NoPen);
            p->setBrush(row.avatarColor);
            p->drawEllipse(circle);
            if (row.avatarIcon != RowIcon::None) {
                p->drawPixmap(circle.center() - QPoint(12, 12), icon(row.avatarIcon, Qt::white, 24));
            } else {
                QFont font = option.font;
                font.setPixelSize(18);
                p->setFont(font);
                p->setPen(Qt::white);
                p->drawText(circle, Qt::AlignCenter, row.avatarText);
            }
            x += kAvatar + kPadding;
        } else if (row.leading == SectionRow::Leading::Column) {
            int cx = x;
            if (row.leadingIcon != RowIcon::None) {
                p->drawPixmap(cx, r.center().y() - 10, icon(row.leadingIcon, QColor(0x61, 0x61, 0x61), 20));
                cx += 22;
            }
            p->setFont(lineFont(option.font, row.leadingText));
            p->setPen(row.leadingText.color);
            const QRect text(cx, r.top(), x + row.leadingWidth - cx, r.height());
            p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(row.leadingText.text, Qt::ElideRight, text.width()));
            x += row.leadingWidth;
        }

        const int buttons = int(row.buttons.size());
        for (int i = 0; i < buttons; ++i) {
            const QRect b = buttonRectIn(r, buttons, i);
            p->drawPixmap(b.center() - QPoint(11, 11), icon(row.buttons[i].icon, row.buttons[i].color, 24));
        }
        const int right = buttons ? buttonRectIn(r, buttons, 0).left() - 4 : r.right() - kPadding;

        int height = 0;
        for (const RowLine &line : row.title)
            height += lineHeight(option.font, line);
        for (const RowLine &line : row.subtitle)
            height += lineHeight(option.font, line);
        int y = r.center().y() - height / 2;
        const auto drawLine = [&](const RowLine &line) {
            const QFont font = lineFont(option.font, line);
            const int h = lineHeight(option.font, line);
            p->setFont(font);
            p->setPen(line.color);
            const QRect box(x, y, qMax(0, right - x), h);
            p->drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                        QFontMetrics(font).elidedText(line.text, Qt::ElideRight, box.width()));
            y += h;
        };
        for (const RowLine &line : row.title)
            drawLine(line);
        for (const RowLine &line : row.subtitle)
            drawLine(line);
        p->restore();
    }

private:
    QPixmap icon(RowIcon kind, const QColor &color, int size) const
    {
        const QString key = QStringLiteral("%1-%2-%3").arg(int(kind)).arg(color.rgba()).arg(size);
        auto it = m_icons.find(key);
        if (it == m_icons.end())
            it = m_icons.insert(key, frameIconPixmap(frameIconOf(kind), color, size));
        return *it;
    }

    mutable QHash<QString, QPixmap> m_icons;
};

} // namespace

FrameIcon frameIconOf(RowIcon icon)
{
    switch (icon) {
    case RowIcon::Dog:
        return FrameIcon::Dog;
    case RowIcon::Cat:
        return FrameIcon::Cat;
    case RowIcon::AttachFile:
        return FrameIcon::AttachFile;
    case RowIcon::Phone:
        return FrameIcon::Phone;
    case RowIcon::MoreVert:
        return FrameIcon::MoreVert;
    case RowIcon::Delete:
        return FrameIcon::Delete;
    case RowIcon::Mail:
        return FrameIcon::Mail;
    case RowIcon::DragHandle:
        return FrameIcon::DragHandle;
    case RowIcon::Sms:
        return FrameIcon::Sms;
    case RowIcon::Directions:
        return FrameIcon::Directions;
    case RowIcon::Person:
        return FrameIcon::Person;
    case RowIcon::Paw:
        return FrameIcon::Paw;
    case RowIcon::Merge:
        return FrameIcon::Merge;
    case RowIcon::None:
        break;
    }
    return FrameIcon::Cancel;
}

SectionListView::SectionListView(SectionListModel *model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
{
    model->setParent(this);
    setModel(model);
    setItemDelegate(new SectionRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    // Thousands of clients lay out at the cost of one row; the waiting
    // list's rows grow with what they hold.
    setUniformItemSizes(model->list() != SectionList::Attente);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(palette);
    updateDragging();
}

void SectionListView::setBottomPadding(int pixels)
{
    m_bottomPadding = pixels;
    updateGeometries();
}

void SectionListView::updateDragging()
{
    setDragEnabled(m_model->isDraggable());
    setAcceptDrops(m_model->isDraggable());
    viewport()->setAcceptDrops(m_model->isDraggable());
}

QRect SectionListView::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}

QRect SectionListView::buttonRect(int row, int button) const
{
    return buttonRectIn(rowRect(row), int(m_model->row(row).buttons.size()), button);
}

std::pair<int, int> SectionListView::buttonAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {-1, -1};
    const int count = int(m_model->row(index.row()).buttons.size());
    for (int i = 0; i < count; ++i) {
        if (buttonRect(index.row(), i).contains(point))
            return {index.row(), i};
    }
    return {index.row(), -1};
}

void SectionListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    QListView::mousePressEvent(event);
}

void SectionListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const int pressed = m_pressedRow;
    m_pressedRow = -1;
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    const auto [row, button] = buttonAt(event->position().toPoint());
    if (row != pressed)
        return;
    const SectionRow drawn = m_model->row(row);
    // The drag handle only drags.
    if (button >= 0 && drawn.buttons.at(button).icon == RowIcon::DragHandle)
        return;
    if (button >= 0)
        emit buttonClicked(row, button);
    else
        emit rowTapped(row);
}

void SectionListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit rowTapped(current.row());
        return;
    }
    if (current.isValid() && event->key() == Qt::Key_Menu) {
        const QList<RowButton> buttons = m_model->row(current.row()).buttons;
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i].icon == RowIcon::MoreVert) {
                emit buttonClicked(current.row(), i);
                return;
            }
        }
    }
    QListView::keyPressEvent(event);
}

bool SectionListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const auto [row, button] = buttonAt(help->pos());
        if (row >= 0 && button >= 0) {
            QToolTip::showText(help->globalPos(), m_model->row(row).buttons.at(button).tooltip, viewport(),
                               buttonRect(row, button));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QListView::viewportEvent(event);
}

void SectionListView::updateGeometries()
{
    QListView::updateGeometries();
    if (m_bottomPadding <= 0)
        return;
    const int content = contentsSize().height();
    verticalScrollBar()->setRange(0, qMax(0, content + m_bottomPadding - viewport()->height()));
}
