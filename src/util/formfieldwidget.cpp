#include "util/formfieldwidget.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>

FormTextEdit::FormTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            emit edited();
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &FormTextEdit::fitHeight);
    fitHeight();
}

void FormTextEdit::setText(const QString &text)
{
    if (text == toPlainText())
        return;
    m_writing = true;
    setPlainText(text);
    m_writing = false;
}

QSize FormTextEdit::sizeHint() const
{
    return QSize(QPlainTextEdit::sizeHint().width(), height());
}

QSize FormTextEdit::minimumSizeHint() const
{
    return QSize(QPlainTextEdit::minimumSizeHint().width(), height());
}

void FormTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void FormTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void FormTextEdit::fitHeight()
{
    // The plain text layout counts its size in lines, wrapped lines included.
    const qreal lines = qMax<qreal>(1, document()->documentLayout()->documentSize().height());
    const QMargins margins = contentsMargins();
    const int height = int(lines * fontMetrics().lineSpacing() + 2 * document()->documentMargin())
                       + margins.top() + margins.bottom() + 2;
    if (height != this->height())
        setFixedHeight(height);
}

namespace {
const QColor kFocusColor(0x80, 0x00, 0x80);
const QColor kErrorColor(0xD3, 0x2F, 0x2F);
const QColor kIdleColor(0x9E, 0x9E, 0x9E);
const QColor kLabelColor(0x61, 0x61, 0x61);
constexpr int kGap = 3;
} // namespace

FormFieldWidget::FormFieldWidget(const QString &caption, Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_label(caption)
    , m_hint(caption)
    , m_row(new QHBoxLayout(this))
{
    m_row->setSpacing(2);
    QFont valueFont = font();
    valueFont.setPixelSize(14);
    if (kind == Kind::Line) {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setPlaceholderText(caption);
        // The blank the value stands after.
        m_line->setTextMargins(4, 0, 0, 0);
        m_line->setMinimumHeight(30);
        m_line->setFont(valueFont);
        connect(m_line, &QLineEdit::textEdited, this, &FormFieldWidget::edited);
        m_row->addWidget(m_line, 1);
    } else {
        m_area = new FormTextEdit;
        m_area->setPlaceholderText(caption);
        m_area->setFont(valueFont);
        connect(m_area, &FormTextEdit::edited, this, &FormFieldWidget::edited);
        m_row->addWidget(m_area, 1);
        m_area->viewport()->installEventFilter(this);
    }
    editor()->installEventFilter(this);
    editor()->setAccessibleName(caption);
    placeRow();
}

QWidget *FormFieldWidget::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_area);
}

QString FormFieldWidget::text() const
{
    return m_line ? m_line->text() : m_area->text();
}

void FormFieldWidget::setText(const QString &text)
{
    if (m_line) {
        if (m_line->text() != text)
            m_line->setText(text);
    } else {
        m_area->setText(text);
    }
}

void FormFieldWidget::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    editor()->setAccessibleName(label.isEmpty() ? m_hint : label);
    placeRow();
}

void FormFieldWidget::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_line)
        m_line->setPlaceholderText(hint);
    else
        m_area->setPlaceholderText(hint);
    if (m_label.isEmpty())
        editor()->setAccessibleName(hint);
}

void FormFieldWidget::addLeading(QWidget *widget)
{
    m_row->insertWidget(m_row->indexOf(editor()), widget, 0, Qt::AlignVCenter);
}

void FormFieldWidget::addTrailing(QWidget *widget)
{
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}

void FormFieldWidget::setReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_area->setReadOnly(readOnly);
}

bool FormFieldWidget::isReadOnly() const
{
    return m_line ? m_line->isReadOnly() : m_area->isReadOnly();
}

void FormFieldWidget::setTextPixelSize(int pixels)
{
    QFont valueFont = editor()->font();
    valueFont.setPixelSize(pixels);
    editor()->setFont(valueFont);
}

void FormFieldWidget::setValueLook(const QColor &color, bool italic)
{
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, color);
    editor()->setPalette(palette);
    QFont valueFont = editor()->font();
    valueFont.setItalic(italic);
    editor()->setFont(valueFont);
}

bool FormFieldWidget::validate()
{
    setErrorText(m_check ? m_check(text()) : QString());
    return m_error.isEmpty();
}

void FormFieldWidget::setErrorText(const QString &message)
{
    if (message == m_error)
        return;
    m_error = message;
    placeRow();
}

QFont FormFieldWidget::smallFont() const
{
    QFont small = font();
    small.setPixelSize(12);
    return small;
}

int FormFieldWidget::labelHeight() const
{
    return m_label.isEmpty() ? 0 : QFontMetrics(smallFont()).height() + kGap;
}

int FormFieldWidget::errorHeight() const
{
    return m_error.isEmpty() ? 0 : QFontMetrics(smallFont()).height() + kGap;
}

void FormFieldWidget::placeRow()
{
    // Inside the outline: a little room around the value's row.
    m_row->setContentsMargins(6, labelHeight() + 3, 6, errorHeight() + 3);
    update();
}

namespace {
// The same captions come back with every form opened: each is elided and
// laid out once per font and width, for all the fields that show it.
QStaticText preparedCaption(const QString &text, const QFont &font, int width)
{
    static QHash<QString, QStaticText> prepared;
    const QString key = font.key() + QLatin1Char('\n') + QString::number(width) + QLatin1Char('\n') + text;
    if (const auto found = prepared.constFind(key); found != prepared.cend())
        return *found;
    // Widths change as windows are resized: what is kept stays small.
    if (prepared.size() >= 512)
        prepared.clear();
    QStaticText caption(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    caption.setTextFormat(Qt::PlainText);
    caption.prepare(QTransform(), font);
    prepared.insert(key, caption);
    return caption;
}
} // namespace

const QStaticText &FormFieldWidget::painted(PaintedText &cache, const QString &text, const QFont &font)
{
    // Looked up once per text and width: a form paints its captions often.
    if (cache.text != text || cache.width != width()) {
        cache.text = text;
        cache.width = width();
        cache.prepared = preparedCaption(text, font, width());
    }
    return cache.prepared;
}

void FormFieldWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const bool error = !m_error.isEmpty();
    const int labelSpace = labelHeight();
    const int errorSpace = errorHeight();
    const QRect box(0, labelSpace, width() - 1, height() - labelSpace - errorSpace - 1);
    // The value's editor repaints often (a caret, each key): under it the
    // field is plain white, and the outline need not be drawn again.
    if (box.adjusted(4, 4, -4, -4).contains(event->rect())) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // Straight sides with cut corners, filled rather than stroked: a stroked
    // outline costs as much as the rest of the form together. Focus and
    // faults draw it twice.
    painter.fillRect(box.adjusted(1, 1, 0, 0), Qt::white);
    const QColor line = error ? kErrorColor : (m_focused ? kFocusColor : kIdleColor);
    const int rings = m_focused || error ? 2 : 1;
    for (int ring = 0; ring < rings; ++ring) {
        const QRect r = box.adjusted(ring, ring, -ring, -ring);
        painter.fillRect(QRect(r.left() + 2, r.top(), r.width() - 4, 1), line);
        painter.fillRect(QRect(r.left() + 2, r.bottom(), r.width() - 4, 1), line);
        painter.fillRect(QRect(r.left(), r.top() + 2, 1, r.height() - 4), line);
        painter.fillRect(QRect(r.right(), r.top() + 2, 1, r.height() - 4), line);
        for (const QPoint &corner : {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
                                     r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)})
            painter.fillRect(QRect(corner, QSize(1, 1)), line);
    }

    const QFont small = smallFont();
    painter.setFont(small);
    if (!m_label.isEmpty() && event->rect().top() < labelSpace) {
        painter.setPen(m_focused && !error ? kFocusColor : kLabelColor);
        painter.drawStaticText(QPointF(0, 0), painted(m_labelText, m_label, small));
    }
    if (error) {
        painter.setPen(kErrorColor);
        painter.drawStaticText(QPointF(0, height() - errorSpace + kGap), painted(m_errorText, m_error, small));
    }
}

bool FormFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (watched != editor())
            break;
        // A window that loses its activation takes the focus back with it:
        // the field was not left.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            break;
        m_focused = event->type() == QEvent::FocusIn;
        update();
        emit focusChanged(m_focused);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (isReadOnly() && isEnabled() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit activated();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isReadOnly() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            emit activated();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
