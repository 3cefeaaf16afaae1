/*
 * Floats a list of suggestions under a field's line edit, inside the host page, and reports the
 * row the user picks through chosen. showSuggestions stores the labels and rebuilds the rows,
 * adding a disabled grey line when there are none. place then sizes the list under the line edit
 * before it is shown. An event filter on the line edit turns Up, Down, Escape and Enter into moves
 * through the list and turns focus-out into a hide, so typing stays in the field. m_labels alone
 * decides which rows can be chosen, so the "none" line never can.
 */
#include "pages/common/suggestionlistwidget.h"

#include "widgets/fields/formfieldwidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

SuggestionListWidget::SuggestionListWidget(FormFieldWidget *field, QWidget *host)
    : QListWidget(host)
    , m_field(field)
{
    setObjectName(QStringLiteral("suggestionList"));
    setAccessibleName(QStringLiteral("Suggestions ") + field->label());
    // A press on a row must not take the focus from the field: it would close the list.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #BDBDBD; }"
                                 "QListWidget::item { padding: 6px 8px; }"
                                 "QListWidget::item:selected { background: #EEEEEE; color: #212121; }"));
    hide();
    // Stored before the filter is installed so the very first event from the line edit already
    // matches.
    m_watched = field->lineEdit();
    field->lineEdit()->installEventFilter(this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The "none" line is a real row past the end of m_labels, so this bound check keeps a
        // click on it from choosing.
        const int r = row(item);
        if (r >= 0 && r < m_labels.size())
            choose(r);
    });
}

void SuggestionListWidget::showSuggestions(const QStringList &labels, const QString &noneText)
{
    m_labels = labels;
    clear();
    QFont bold = font();
    bold.setBold(true);
    for (const QString &label : labels) {
        auto *item = new QListWidgetItem(label, this);
        item->setFont(bold);
    }
    // With no flags the line is neither enabled nor selectable, and keyboard moves are clamped to
    // m_labels, so it stays inert.
    if (labels.isEmpty()) {
        auto *none = new QListWidgetItem(noneText, this);
        none->setFlags(Qt::NoItemFlags);
        none->setForeground(QColor(0x9E, 0x9E, 0x9E));
    }
    // The best matches come first: a list filled again starts there.
    scrollToTop();
    // Runs after the rows are added, because the height place computes follows count().
    place();
    show();
    // Raised so the list draws above the page's other children, which it overlaps.
    raise();
}

void SuggestionListWidget::dismiss()
{
    // Only hides: m_labels is kept, so suggestions() still returns the last rows offered.
    hide();
}

void SuggestionListWidget::choose(int row)
{
    if (row < 0 || row >= m_labels.size())
        return;
    // Hidden before the signal, so a slot that opens a fresh list from chosen is not hidden right
    // after.
    hide();
    emit chosen(row);
}

void SuggestionListWidget::place()
{
    if (!m_field || !parentWidget())
        return;
    // Computed in the parent's coordinates, because the list is a child of the host page and not
    // of the field.
    const QPoint below = m_field->lineEdit()->mapTo(parentWidget(), QPoint(0, m_field->lineEdit()->height()));
    // Shows at most 6 rows and scrolls beyond that. Example: 10 labels at the 28 px minimum row
    // height give 6 * 28 + 4 = 172 px; no labels still give one row for the "none" line.
    const int rows = qMax(1, qMin(int(count()), 6));
    const int rowHeight = qMax(sizeHintForRow(0), 28);
    setGeometry(below.x(), below.y() + 2, qMax(m_field->lineEdit()->width(), 200), rows * rowHeight + 4);
}

bool SuggestionListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Tested before the null check on m_field, so a field that is going away still hides its list.
    if (watched == m_watched && event->type() == QEvent::FocusOut) {
        hide();
    } else if (watched == m_watched && !m_field.isNull()) {
        // Keys are only taken while the list shows; otherwise they all reach the line edit
        // untouched.
        if (event->type() == QEvent::KeyPress && isVisible()) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Down:
                if (!m_labels.isEmpty())
                    setCurrentRow(qMin(currentRow() + 1, int(m_labels.size()) - 1));
                // Returning true eats the key, so the line edit's cursor does not move as well.
                return true;
            case Qt::Key_Up:
                if (!m_labels.isEmpty())
                    setCurrentRow(qMax(currentRow() - 1, 0));
                return true;
            case Qt::Key_Escape:
                hide();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (currentRow() >= 0 && currentRow() < m_labels.size()) {
                    choose(currentRow());
                    return true;
                }
                // With no row selected, Enter closes the list and falls through, so the line edit
                // still receives it.
                hide();
                break;
            default:
                break;
            }
        }
    }
    return QListWidget::eventFilter(watched, event);
}
