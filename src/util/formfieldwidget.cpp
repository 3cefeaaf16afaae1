#include "util/formfieldwidget.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const char *const kFocusColor = "#800080";
const char *const kErrorColor = "#D32F2F";
const char *const kIdleColor = "#9E9E9E";
} // namespace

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

FormFieldWidget::FormFieldWidget(const QString &caption, Kind kind, QWidget *parent)
    : QFrame(parent)
    , m_labelText(caption)
    , m_hint(caption)
    , m_label(new QLabel(caption))
    , m_outline(new QFrame)
    , m_row(new QHBoxLayout(m_outline))
    , m_error(new QLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setObjectName(QStringLiteral("fieldLabel"));
    column->addWidget(m_label);
    m_label->setHidden(caption.isEmpty());

    m_outline->setObjectName(QStringLiteral("fieldOutline"));
    m_row->setContentsMargins(4, 0, 4, 0);
    m_row->setSpacing(2);
    if (kind == Kind::Line) {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setPlaceholderText(caption);
        // The blank the value stands after.
        m_line->setTextMargins(4, 0, 0, 0);
        m_line->setMinimumHeight(32);
        connect(m_line, &QLineEdit::textEdited, this, &FormFieldWidget::edited);
        m_row->addWidget(m_line, 1);
    } else {
        m_area = new FormTextEdit;
        m_area->setPlaceholderText(caption);
        connect(m_area, &FormTextEdit::edited, this, &FormFieldWidget::edited);
        m_row->addWidget(m_area, 1);
        m_area->viewport()->installEventFilter(this);
    }
    editor()->installEventFilter(this);
    editor()->setAccessibleName(caption);
    column->addWidget(m_outline);

    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    restyle();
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
    m_labelText = label;
    m_label->setText(label);
    m_label->setVisible(!label.isEmpty());
    editor()->setAccessibleName(label.isEmpty() ? m_hint : label);
}

void FormFieldWidget::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_line)
        m_line->setPlaceholderText(hint);
    else
        m_area->setPlaceholderText(hint);
    if (m_labelText.isEmpty())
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
    m_textPixels = pixels;
    restyle();
}

void FormFieldWidget::setValueStyle(const QString &style)
{
    m_valueStyle = style;
    restyle();
}

bool FormFieldWidget::validate()
{
    setErrorText(m_check ? m_check(text()) : QString());
    return errorText().isEmpty();
}

void FormFieldWidget::setErrorText(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    restyle();
}

QString FormFieldWidget::errorText() const
{
    return m_error->text();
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
        restyle();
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
    return QFrame::eventFilter(watched, event);
}

void FormFieldWidget::restyle()
{
    const bool error = !m_error->text().isEmpty();
    const QString color = QLatin1String(error ? kErrorColor : (m_focused ? kFocusColor : kIdleColor));
    const int border = m_focused || error ? 2 : 1;
    m_outline->setStyleSheet(QStringLiteral("#fieldOutline { border: %1px solid %2; border-radius: 4px;"
                                            " background: white; }")
                                 .arg(border)
                                 .arg(color));
    const QString value = QStringLiteral("font-size: %1px; background: transparent; %2").arg(m_textPixels).arg(m_valueStyle);
    if (m_line)
        m_line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(value));
    else
        m_area->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(value));
    m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;")
                               .arg(m_focused && !error ? QLatin1String(kFocusColor) : QLatin1String("#616161")));
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kErrorColor)));
}
