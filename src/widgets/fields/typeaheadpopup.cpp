/*
 * Fills and shows the suggestion box of a type-ahead line edit. TypeAheadPopup is a child of the
 * field: it calls the source on each user edit, puts the rows into a SuggestionModel, and shows
 * them in a QListView that it makes the first time it is needed, parents to the field's window and
 * places under the field. SuggestionDelegate paints the rows as tiles. An event filter on the
 * field drives the box from focus changes and the arrow, Escape and Enter keys. chosen() reports
 * the row's index in the list the source last returned.
 */
#include "widgets/fields/typeaheadpopup.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

class SuggestionModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset clears the view's current row, so each new list starts with nothing picked. The
    // message is kept only for an empty list: rows plus a message never show both.
    void setRows(QList<Suggestion> rows, const QString &noResult)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_noResult = m_rows.isEmpty() ? noResult : QString();
        endResetModel();
    }
    int suggestionCount() const { return int(m_rows.size()); }
    // True only when the list is empty and a message was given; an empty message with no rows
    // shows nothing.
    bool isNoResult() const { return m_rows.isEmpty() && !m_noResult.isEmpty(); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // One row for each suggestion, plus one for the message; a flat list, so a valid parent
        // has no children.
        return parent.isValid() ? 0 : int(m_rows.size()) + (isNoResult() ? 1 : 0);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The message row can't be selected or made current, and choose() ignores it anyway,
        // because its row is not below suggestionCount(), which is 0.
        return isNoResult() ? Qt::NoItemFlags : QAbstractListModel::flags(index);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (isNoResult()) {
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                return m_noResult;
            return {};
        }
        const Suggestion &row = m_rows.at(index.row());
        if (role == Qt::DisplayRole)
            return row.title;
        // The delegate reads the second line through this role.
        if (role == Qt::UserRole)
            return row.subtitle;
        // A screen reader hears both lines at once, as "title, subtitle".
        if (role == Qt::AccessibleTextRole)
            return row.subtitle.isEmpty() ? row.title : row.title + QLatin1String(", ") + row.subtitle;
        return {};
    }

private:
    QList<Suggestion> m_rows;
    QString m_noResult;
};

namespace {

// Tiles of one colour with a bold title and a plain second line; the
// no-result row in grey at the end.
class SuggestionDelegate : public QStyledItemDelegate
{
public:
    SuggestionDelegate(const SuggestionModel *model, QColor background, QColor text, int pixels, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_background(background), m_text(text), m_pixels(pixels)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const bool two = !index.data(Qt::UserRole).toString().isEmpty();
        // Only the height counts, since the list sets the width. With a 12 px title, a row with a
        // subtitle is 2*12+26 = 50 px and a row without one is 12+22 = 34 px.
        return QSize(100, two ? 2 * m_pixels + 26 : m_pixels + 22);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        QFont font = option.font;
        font.setPixelSize(m_pixels);
        // The inset of 2 px at the sides and 1 px above and below leaves a gap between
        // neighbouring tiles.
        const QRect box = option.rect.adjusted(2, 1, -2, -1);
        if (m_model->isNoResult()) {
            painter->setFont(font);
            painter->setPen(QColor(0x9e, 0x9e, 0x9e));
            painter->drawText(box.adjusted(8, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter,
                              index.data().toString());
            painter->restore();
            return;
        }
        painter->fillRect(box, option.state & QStyle::State_Selected ? m_background.darker(115) : m_background);
        painter->setPen(m_text);
        QFont bold = font;
        bold.setBold(true);
        const QString subtitle = index.data(Qt::UserRole).toString();
        const QRect text = box.adjusted(10, 4, -10, -4);
        painter->setFont(bold);
        // With a subtitle the title sits at the top of the text rectangle and the subtitle at its
        // bottom; without one the title is centred vertically.
        painter->drawText(text, Qt::AlignLeft | (subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop),
                          index.data().toString());
        if (!subtitle.isEmpty()) {
            painter->setFont(font);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, subtitle);
        }
        painter->restore();
    }

private:
    const SuggestionModel *m_model;
    QColor m_background;
    QColor m_text;
    int m_pixels;
};

} // namespace

// Parented to the field, so the popup is deleted with it; the view gets its name from the field's
// object name.
TypeAheadPopup::TypeAheadPopup(QLineEdit *field, Source source)
    : QObject(field)
    , m_field(field)
    , m_source(std::move(source))
    , m_viewName(field->objectName() + QStringLiteral("Suggestions"))
{
    m_model = new SuggestionModel(this);
    // textEdited fires only for typing, so a setText() by the program never opens the box.
    connect(field, &QLineEdit::textEdited, this, [this] { refresh(); });
    connect(field, &QLineEdit::returnPressed, this, [this] { hide(); });
    m_watched = field;
    field->installEventFilter(this);
}

TypeAheadPopup::~TypeAheadPopup()
{
    // The view belongs to the window, not to this object, so it is deleted here; the QPointer is
    // null if the window has already deleted it.
    delete m_view;
}

// Made when first needed: a form holds several type-ahead fields, most of
// them never typed in.
QListView *TypeAheadPopup::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new QListView;
    m_view->setObjectName(m_viewName);
    m_view->setAccessibleName(QStringLiteral("Suggestions"));
    m_view->setModel(m_model);
    // A press on a row leaves the focus in the field.
    m_view->setFocusPolicy(Qt::NoFocus);
    // Every row takes the height of the first, which place() also reads from row 0.
    m_view->setUniformItemSizes(true);
    m_view->setFrameShape(QFrame::Box);
    m_view->hide();
    applyColors();
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &index) { choose(index.row()); });
    return m_view;
}

void TypeAheadPopup::setColors(const QColor &background, const QColor &text)
{
    m_background = background;
    m_text = text;
    applyColors();
}

void TypeAheadPopup::applyColors()
{
    if (!m_view)
        return;
    // The delegate is made again rather than changed, because it holds its colours and size by
    // value.
    delete m_view->itemDelegate();
    m_view->setItemDelegate(new SuggestionDelegate(m_model, m_background, m_text, m_titlePixels, m_view));
}

void TypeAheadPopup::setTitlePixelSize(int pixels)
{
    m_titlePixels = pixels;
    // Goes through setColors() so that the delegate is rebuilt with the new size.
    setColors(m_background, m_text);
}

void TypeAheadPopup::refresh()
{
    // The box opens only for a focused, editable field that still exists.
    if (!m_field || !m_field->hasFocus() || m_field->isReadOnly()) {
        hide();
        return;
    }
    const QString text = m_field->text();
    if (text.size() < m_minimumChars) {
        hide();
        return;
    }
    QList<Suggestion> rows = m_source(text);
    ensureView();
    // Over the window the field is in now, above the page.
    if (m_view->parentWidget() != m_field->window())
        m_view->setParent(m_field->window());
    // Checked after the view is made and reparented, so the view exists even when the box stays
    // hidden.
    if (rows.isEmpty() && m_hideWhenEmpty) {
        hide();
        return;
    }
    m_model->setRows(std::move(rows), m_noResult);
    // The best matches come first: a box filled again starts there, not
    // where the last text's rows were scrolled to.
    m_view->scrollToTop();
    place();
    m_view->show();
    m_view->raise();
}

void TypeAheadPopup::hide()
{
    if (m_view)
        m_view->hide();
}

bool TypeAheadPopup::isShown() const
{
    return m_view && m_view->isVisible();
}

int TypeAheadPopup::count() const
{
    return isShown() ? m_model->suggestionCount() : 0;
}

void TypeAheadPopup::choose(int row)
{
    if (!isShown() || row < 0 || row >= m_model->suggestionCount())
        return;
    // The box is hidden before chosen() is emitted, so a handler that writes the field sees it
    // closed.
    hide();
    emit chosen(row);
}

void TypeAheadPopup::place()
{
    QWidget *window = m_view->parentWidget();
    // For example, with 34 px rows, three rows, the field's bottom at y 560 and a window 600 px
    // tall, room is 36 and the box is 36 px high. It is always at least one row high and at least
    // 220 px wide.
    const QPoint below = m_field->mapTo(window, QPoint(0, m_field->height()));
    const int rowHeight = std::max(m_view->sizeHintForRow(0), 24);
    const int rows = std::min(m_model->rowCount(), 6);
    const int room = std::max(window->height() - below.y() - 4, rowHeight);
    m_view->setGeometry(below.x(), below.y(), std::max(m_field->width(), 220),
                        std::min(rows * rowHeight + 4, room));
}

bool TypeAheadPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watched)
        return false;
    // With no minimum, focus alone opens the box, even on an empty field.
    if (event->type() == QEvent::FocusIn && m_minimumChars == 0) {
        refresh();
    } else if (event->type() == QEvent::FocusOut) {
        hide();
    } else if (event->type() == QEvent::KeyPress && isShown()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Down from no current row goes to row 0, and Up also lands on 0. Both stop at the ends of
        // the list. They are consumed even when only the message shows, so the field's cursor does
        // not move.
        const int current = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
        const int count = m_model->suggestionCount();
        switch (key->key()) {
        case Qt::Key_Down:
            if (count > 0)
                m_view->setCurrentIndex(m_model->index(std::min(current + 1, count - 1)));
            return true;
        case Qt::Key_Up:
            if (count > 0)
                m_view->setCurrentIndex(m_model->index(std::max(current - 1, 0)));
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a picked row chooses it and is consumed, so the field emits no
            // returnPressed(). With no row picked the key reaches the field, whose returnPressed()
            // hides the box.
            if (current >= 0) {
                choose(current);
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Any other key reaches the field; if it edits the text, textEdited() refreshes the box.
    return false;
}
