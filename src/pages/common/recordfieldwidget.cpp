/*
 * Builds one form field as a column: a grey caption, a frame with a bottom rule holding the line
 * edit and any buttons added at its right, and a red message label that is shown only while it has
 * text. The inner FieldLineEdit turns focus changes and left presses into signals. The widget
 * forwards these, along with user edits and Return, as its own signals. Three flags (greyed,
 * computed and on-dark) are combined by applyStyle into the edit's style sheet. Each setter
 * changes its flag and then rebuilds the whole sheet.
 */
#include "pages/common/recordfieldwidget.h"

#include "util/theme.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

void FieldLineEdit::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so the edit already holds the focus when listeners to
    // focusEntered react; focusOutEvent follows the same order.
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void FieldLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

void FieldLineEdit::mousePressEvent(QMouseEvent *event)
{
    // Read-only line edits still receive mouse presses, so a read-only field can react to a click
    // through this signal.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

RecordFieldWidget::RecordFieldWidget(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_captionLabel(new QLabel(caption))
    , m_edit(new FieldLineEdit)
    , m_message(new QLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    column->addWidget(m_captionLabel);

    m_frame = new QWidget;
    m_frame->setObjectName(QStringLiteral("recordFieldFrame"));
    // Without WA_StyledBackground a plain QWidget does not draw the style sheet's bottom border.
    m_frame->setAttribute(Qt::WA_StyledBackground);
    m_frame->setStyleSheet(QStringLiteral("#recordFieldFrame { border-bottom: 1px solid #9E9E9E; }"));
    m_row = new QHBoxLayout(m_frame);
    m_row->setContentsMargins(0, 0, 0, 2);
    m_row->setSpacing(0);
    m_edit->setFrame(false);
    // The caption also serves as placeholder and accessible name, so an empty field still shows
    // what it asks for.
    m_edit->setPlaceholderText(caption);
    m_edit->setAccessibleName(caption);
    m_edit->setMinimumHeight(30);
    m_row->addWidget(m_edit, 1);
    column->addWidget(m_frame);

    m_message->setObjectName(QStringLiteral("fieldMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 12px;"));
    m_message->hide();
    column->addWidget(m_message);

    // textEdited fires only for user typing, not for setText, so text the page writes raises no
    // edited signal.
    connect(m_edit, &QLineEdit::textEdited, this, &RecordFieldWidget::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, &RecordFieldWidget::submitted);
    connect(m_edit, &FieldLineEdit::focusEntered, this, &RecordFieldWidget::focusEntered);
    connect(m_edit, &FieldLineEdit::focusLeft, this, &RecordFieldWidget::focusLeft);
    connect(m_edit, &FieldLineEdit::pressed, this, &RecordFieldWidget::pressed);
    applyStyle();
}

QString RecordFieldWidget::text() const
{
    return m_edit->text();
}

void RecordFieldWidget::setText(const QString &text)
{
    m_edit->setText(text);
}

void RecordFieldWidget::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    // The hand cursor marks a read-only field as something to press rather than type into.
    if (readOnly)
        m_edit->setCursor(Qt::PointingHandCursor);
}

void RecordFieldWidget::setComputedStyle()
{
    m_computed = true;
    m_edit->setReadOnly(true);
    // NoFocus takes a computed field out of the tab chain, which read-only alone would not do.
    m_edit->setFocusPolicy(Qt::NoFocus);
    applyStyle();
}

void RecordFieldWidget::setGreyed(bool greyed)
{
    m_greyed = greyed;
    applyStyle();
}

void RecordFieldWidget::setOnDark()
{
    m_onDark = true;
    m_captionLabel->setStyleSheet(QStringLiteral("color: white; font-size: 12px;"));
    m_frame->setStyleSheet(QStringLiteral("#recordFieldFrame { border-bottom: 1px solid white; }"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 150));
    m_edit->setPalette(palette);
    applyStyle();
}

void RecordFieldWidget::applyStyle()
{
    // On-dark takes precedence over the other flags. Otherwise greyed or computed gives grey, and
    // a plain field is near-black. For example, on-dark plus computed gives white text that is
    // still italic.
    const QString color = m_onDark                   ? QStringLiteral("white")
                          : m_greyed || m_computed ? QStringLiteral("#9E9E9E")
                                                   : QStringLiteral("#212121");
    // The whole sheet is rewritten each time, and %2 adds italic only for a computed field.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; font-size: 15px;%2 }")
                              .arg(color, m_computed ? QStringLiteral(" font-style: italic;") : QString()));
}

void RecordFieldWidget::setMessage(const QString &message)
{
    m_message->setText(message);
    // An empty message hides the label, so it takes no height under the field.
    m_message->setVisible(!message.isEmpty());
}

QString RecordFieldWidget::message() const
{
    return m_message->text();
}

QToolButton *RecordFieldWidget::addButton(FrameIcon icon, const QString &toolTip)
{
    auto *button = new QToolButton;
    // The icon colour is fixed when the button is made, so calling setOnDark after addButton
    // leaves earlier buttons grey.
    button->setIcon(frameIcon(icon, m_onDark ? QColor(Qt::white) : QColor(0x75, 0x75, 0x75)));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFixedSize(32, 32);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    // Appended after the edit and any earlier buttons, so buttons read left to right in the order
    // they were added.
    m_row->addWidget(button);
    return button;
}
