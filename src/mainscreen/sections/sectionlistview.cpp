/*
 * Draws and drives one section list: a QListView over a SectionListModel whose rows each carry a
 * SectionRow. The anonymous SectionRowDelegate lays out each row (leading avatar or column,
 * stacked title and subtitle lines, buttons at the right) and caches fonts and icon pixmaps.
 * buttonRectIn is the one geometry that both painting and hit-testing use, so a click lands where
 * the icon was drawn. The view turns mouse presses, keys and screen-reader actions into rowTapped
 * and buttonClicked. It measures the shared leading-column width on each model reset, and applies
 * a bottom padding by setting the scroll range itself in updateGeometries.
 */
#include "mainscreen/sections/sectionlistview.h"

#include "mainscreen/sections/sectionlistaccessible.h"

#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Row geometry in pixels: the side inset, the text block's vertical margin, the avatar diameter,
// the square hit area of each button and the least row height.
constexpr int kPadding = 16;
constexpr int kVerticalPadding = 8;
constexpr int kAvatar = 40;
constexpr int kButton = 48;
constexpr int kMinHeight = 56;
// The paper clip before an amount, and the space between the leading
// column's text and the title.
constexpr int kLeadingIcon = 22;
constexpr int kLeadingGap = 8;

// Builds a line's font from the view's font, overriding only pixel size, weight and italic; both
// drawing and the leading column's measurement use it, so the two agree.
QFont lineFont(const QFont &base, const RowLine &line)
{
    QFont font = base;
    font.setPixelSize(line.pixelSize);
    font.setWeight(QFont::Weight(line.weight));
    font.setItalic(line.italic);
    return font;
}

// Buttons sit flush right, 4 px inside the row, with button 0 leftmost. For a row whose right edge
// is x=399 with three buttons, button 0 spans 252–299 and button 2 spans 348–395. An index outside
// 0..count-1 gives an empty rectangle, which contains no point.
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

    // The width is nominal. The height is the stacked lines plus 8 px above and below, never under
    // 56: two 18 px lines give 16+36=52, raised to 56.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const SectionRow row = index.data(SectionListModel::RowRole).value<SectionRow>();
        return QSize(200, qMax(kMinHeight, 2 * kVerticalPadding + textHeight(option.font, row)));
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const SectionRow row = index.data(SectionListModel::RowRole).value<SectionRow>();
        const QRect r = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Hover and focus share one faint tint; the separator below is inset on the left by the
        // padding and runs flush to the right edge.
        if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            p->fillRect(r, QColor(0, 0, 0, 0x0A));
        p->setPen(QColor(0xEE, 0xEE, 0xEE));
        p->drawLine(r.bottomLeft() + QPoint(kPadding, 0), r.bottomRight());
        // The grey alone is too faint to find the keyboard by.
        if (option.state & QStyle::State_HasFocus)
            Theme::paintFocusRing(*p, QRectF(r).adjusted(2, 1, -2, -1), false);

        int x = r.left() + kPadding;
        // The avatar is a 40 px disc in the row's colour holding either a white 24 px icon or the
        // row's avatar text; the title then starts one padding past the disc.
        if (row.leading == SectionRow::Leading::Avatar) {
            const QRect circle(x, r.center().y() - kAvatar / 2, kAvatar, kAvatar);
            p->setPen(Qt::NoPen);
            p->setBrush(row.avatarColor);
            p->drawEllipse(circle);
            if (row.avatarIcon != RowIcon::None) {
                p->drawPixmap(circle.center() - QPoint(12, 12), icon(row.avatarIcon, Qt::white, 24));
            } else {
                // The avatar text borrows the cached line-style font rather than building its own.
                p->setFont(style(option.font, {QString(), Qt::white, 18}).font);
                p->setPen(Qt::white);
                p->drawText(circle, Qt::AlignCenter, row.avatarText);
            }
            x += kAvatar + kPadding;
        } else if (row.leading == SectionRow::Leading::Column) {
            // Each row's column takes the wider of its own least width and the width the view
            // measured over the whole list, so amounts line up; when the widget is not a
            // SectionListView only the row's own width counts.
            const auto *view = qobject_cast<const SectionListView *>(option.widget);
            const int column = qMax(row.leadingWidth, view ? view->leadingColumnWidth() : 0);
            int cx = x;
            if (row.leadingIcon != RowIcon::None) {
                // An optional 20 px icon comes first, and the text is pushed past it by
                // kLeadingIcon within the same column width.
                p->drawPixmap(cx, r.center().y() - 10, icon(row.leadingIcon, QColor(0x61, 0x61, 0x61), 20));
                cx += kLeadingIcon;
            }
            drawText(p, option.font, row.leadingText, QRect(cx, r.top(), x + column - cx, r.height()));
            x += column;
        }

        // Each button's icon is drawn inside the same rectangle that buttonAt tests.
        const int buttons = int(row.buttons.size());
        for (int i = 0; i < buttons; ++i) {
            const QRect b = buttonRectIn(r, buttons, i);
            p->drawPixmap(b.center() - QPoint(11, 11), icon(row.buttons[i].icon, row.buttons[i].color, 24));
        }
        // Text stops 4 px before the leftmost button, or one padding from the edge when the row
        // has no buttons.
        const int right = buttons ? buttonRectIn(r, buttons, 0).left() - 4 : r.right() - kPadding;

        // Title and subtitle lines stack as one block, centred vertically in the row; each line is
        // elided, and qMax keeps the width from going negative on a narrow row.
        int y = r.center().y() - textHeight(option.font, row) / 2;
        for (const QList<RowLine> *lines : {&row.title, &row.subtitle}) {
            for (const RowLine &line : *lines) {
                const int h = style(option.font, line).height;
                drawText(p, option.font, line, QRect(x, y, qMax(0, right - x), h));
                y += h;
            }
        }
        p->restore();
    }

private:
    // A line's font and height, by size, weight and slant.
    struct LineStyle
    {
        QFont font;
        QFontMetrics metrics;
        int height;
    };

    // Styles are cached under a packed key: pixel size in the low byte, weight from bit 8, italic
    // at bit 20. For example, 14 px, weight 700, italic gives 14 | 700<<8 | 1<<20 = 1227790. A
    // line's height is its font height plus 2.
    const LineStyle &style(const QFont &base, const RowLine &line) const
    {
        const int key = line.pixelSize | (line.weight << 8) | (line.italic ? 1 << 20 : 0);
        auto it = m_styles.find(key);
        if (it == m_styles.end()) {
            const QFont font = lineFont(base, line);
            const QFontMetrics metrics(font);
            it = m_styles.insert(key, {font, metrics, metrics.height() + 2});
        }
        return *it;
    }

    // This is the sum of the cached heights of every title and subtitle line. Both sizeHint and
    // paint use it, so a row's height and the centring of its text agree.
    int textHeight(const QFont &base, const SectionRow &row) const
    {
        int height = 0;
        for (const QList<RowLine> *lines : {&row.title, &row.subtitle}) {
            for (const RowLine &line : *lines)
                height += style(base, line).height;
        }
        return height;
    }

    // The text is left-aligned, centred vertically in the box, and cut with an ellipsis at the
    // box's width.
    void drawText(QPainter *p, const QFont &base, const RowLine &line, const QRect &box) const
    {
        const LineStyle &s = style(base, line);
        p->setFont(s.font);
        p->setPen(line.color);
        p->drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                    s.metrics.elidedText(line.text, Qt::ElideRight, box.width()));
    }

    // Pixmaps are cached per kind, size and colour: the kind from bit 40, the size from bit 32,
    // and RGBA in the low 32 bits.
    QPixmap icon(RowIcon kind, const QColor &color, int size) const
    {
        const quint64 key = (quint64(kind) << 40) | (quint64(size) << 32) | color.rgba();
        auto it = m_icons.find(key);
        if (it == m_icons.end())
            it = m_icons.insert(key, frameIconPixmap(frameIconOf(kind), color, size));
        return *it;
    }

    // These caches are mutable because painting and size hints are const; nothing here ever
    // removes an entry.
    mutable QHash<int, LineStyle> m_styles;
    mutable QHash<quint64, QPixmap> m_icons;
};

} // namespace

// RowIcon::None, and any value the switch does not name, yields FrameIcon::Cancel.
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
    // Before the model: under a running screen reader, setting it makes the
    // view's accessible interface, which stays whatever made it.
    installSectionListAccessible();
    // The view becomes the model's QObject parent, so the model is deleted with the view.
    model->setParent(this);
    setModel(model);
    // The delegate is parented to the view, so its caches live as long as the view.
    setItemDelegate(new SectionRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Only internal moves are allowed, dropped between rows rather than over them. updateDragging
    // then turns them on or off as the model allows.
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
    // Only a model reset remeasures the leading column; other row changes keep the old width.
    connect(model, &QAbstractItemModel::modelReset, this, &SectionListView::measureLeadingColumn);
}

// Starting from 0 means an empty list, or one without a column, reports none. The first row's
// leading font measures every row's text. For example, a least width of 80 and a widest entry of a
// 22 px icon plus 60 px of text give max(80, 82+8) = 90.
void SectionListView::measureLeadingColumn()
{
    m_leadingColumn = 0;
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    // A list's rows are all of one kind: the clients' thousands of avatars
    // cost one row here.
    const SectionRow first = m_model->row(0);
    if (first.leading != SectionRow::Leading::Column)
        return;
    const QFontMetrics metrics(lineFont(font(), first.leadingText));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const SectionRow row = m_model->row(i);
        const int icon = row.leadingIcon != RowIcon::None ? kLeadingIcon : 0;
        widest = qMax(widest, icon + metrics.horizontalAdvance(row.leadingText.text));
    }
    m_leadingColumn = qMax(first.leadingWidth, widest + kLeadingGap);
}

// The layout re-runs at once, so the scroll range takes the new padding.
void SectionListView::setBottomPadding(int pixels)
{
    m_bottomPadding = pixels;
    updateGeometries();
}

// Drags are enabled on the view and drops accepted on both the view and its viewport, all from the
// model's isDraggable.
void SectionListView::updateDragging()
{
    setDragEnabled(m_model->isDraggable());
    setAcceptDrops(m_model->isDraggable());
    viewport()->setAcceptDrops(m_model->isDraggable());
}

// A row out of range emits nothing.
void SectionListView::pressRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        emit rowTapped(row);
}

// A row or button out of range emits nothing.
void SectionListView::pressButton(int row, int button)
{
    if (row >= 0 && row < m_model->rowCount() && button >= 0 && button < m_model->row(row).buttons.size())
        emit buttonClicked(row, button);
}

QRect SectionListView::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}

// This uses the same geometry as painting, so a screen reader's button rectangle matches the drawn
// icon.
QRect SectionListView::buttonRect(int row, int button) const
{
    return buttonRectIn(rowRect(row), int(m_model->row(row).buttons.size()), button);
}

// Gives {-1, -1} off any row and {row, -1} on a row but outside its buttons.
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
    // Only a left press on a row is remembered. The release must land on that same row to count,
    // so dragging from one row to another taps nothing.
    m_pressedRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    QListView::mousePressEvent(event);
}

void SectionListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class handles the release first. The remembered row is cleared before any early
    // return, so a later release cannot reuse it.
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
    // Enter and Return tap the current row and are not passed on.
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit rowTapped(current.row());
        return;
    }
    // The keyboard's way to drag a service by its handle: one row up or down.
    if (current.isValid() && m_model->isDraggable() && event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int row = current.row();
        const bool up = event->key() == Qt::Key_Up;
        // Moving row 3 up asks for destination 2; moving it down asks for 5 (row+2), which leaves
        // it at 4. The current index follows only when the model accepts the move, and the key is
        // consumed even at the list's ends.
        const int to = up ? row - 1 : row + 1;
        // Reported as a drop is: a row moved down lands one past its place.
        if (to >= 0 && to < m_model->rowCount()
            && m_model->moveRow(QModelIndex(), row, QModelIndex(), up ? to : row + 2))
            setCurrentIndex(m_model->index(to));
        return;
    }
    // The menu key clicks the row's first MoreVert button; a row without one lets the key through
    // to QListView.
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
    // Over a button, the tooltip shows that button's text and stays only while the pointer is
    // inside its rectangle. Elsewhere, any tooltip is hidden and the event is ignored. In both
    // cases the event goes no further.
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
    if (m_bottomPadding <= 0) {
        QListView::updateGeometries();
        return;
    }
    // QListView shows its scroll bar by the rows alone and this padding would
    // hide it again: each answer reverses the other at every layout, for
    // ever. The bar is shown or not here, once, by the rows and the padding;
    // it narrows the rows, never shortens them, so the answer holds. An empty
    // list scrolls nothing (its last content size is stale).
    const int content = m_model->rowCount() > 0 ? contentsSize().height() + m_bottomPadding : 0;
    // For example, rows 1000 px tall with an 80 px padding in a 600 px viewport give a range of
    // 1080-600 = 480, and the bar is shown.
    const int range = qMax(0, content - viewport()->height());
    const Qt::ScrollBarPolicy policy = range > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    // QListView's own update resets the range from the rows alone. The position is therefore saved
    // first, and the padded range and position are put back after.
    const int value = verticalScrollBar()->value();
    QListView::updateGeometries();
    verticalScrollBar()->setRange(0, range);
    verticalScrollBar()->setValue(value);
}

void SectionListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QListView tells a screen reader of each new current row even while the
    // keys are elsewhere (the list reloaded behind the bottom bar's button):
    // only the list that has the focus says where it stands.
    QAbstractItemView::currentChanged(current, previous);
    // The focus event names the current row as the accessible child.
    if (current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}
