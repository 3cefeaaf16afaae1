#include "widgets/fields/formfieldwidget.h"

#include "widgets/fields/formfieldaccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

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

namespace {
int fittedHeight(const QFontMetrics &metrics, qreal lines, qreal documentMargin, const QMargins &margins)
{
    return int(lines * metrics.lineSpacing() + 2 * documentMargin) + margins.top() + margins.bottom() + 2;
}

// A document's own margin, and the area's (it has no frame).
constexpr int kDocumentMargin = 4;
} // namespace

int FormTextEdit::heightFor(const QFont &font, qreal lines)
{
    return fittedHeight(QFontMetrics(font), lines, kDocumentMargin, QMargins());
}

void FormTextEdit::fitHeight()
{
    // The plain text layout counts its size in lines, wrapped lines included.
    const qreal lines = qMax<qreal>(1, document()->documentLayout()->documentSize().height());
    const int height = fittedHeight(fontMetrics(), lines, document()->documentMargin(), contentsMargins());
    if (height != this->height())
        setFixedHeight(height);
}

namespace {
// Where a line's text stands in its editor: the field's blank, then the
// editor's own margin.
constexpr int kLineBlank = 4;
constexpr int kLineMargin = 2;
constexpr int kLineMinimumHeight = 30;

// A font's key, asked field after field and pass after pass of one form,
// mostly of one font: made once while the font stays.
const QString &fontKey(const QFont &font)
{
    static QFont lastFont;
    static QString lastKey;
    if (lastKey.isEmpty() || font != lastFont) {
        lastFont = font;
        lastKey = font.key();
    }
    return lastKey;
}

// The field's line editor as made, whatever it then holds.
void shapeLine(QLineEdit &line)
{
    line.setFrame(false);
    // The blank the value stands after.
    line.setTextMargins(kLineBlank, 0, 0, 0);
}

// A line editor's size hints, as the field makes it, for one font: asked of
// one made for the purpose, once per font.
QPair<QSize, QSize> lineHints(const QFont &font)
{
    static QHash<QString, QPair<QSize, QSize>> hints;
    const QString &key = fontKey(font);
    if (const auto found = hints.constFind(key); found != hints.cend())
        return *found;
    QLineEdit probe;
    shapeLine(probe);
    probe.setFont(font);
    const QPair<QSize, QSize> made(probe.sizeHint(), probe.minimumSizeHint());
    hints.insert(key, made);
    return made;
}

// How the editor's widget measures in the field's row, for one kind and
// font: asked once of a probe standing where the editor will, so that the
// value painted before it takes its place to the pixel.
struct ValueHints
{
    QSize hint;
    QSize minimum;
    QSize maximum;
};

class ValueProbe : public QWidget
{
public:
    ValueProbe(bool line, const QFont &font, QWidget *parent)
        : QWidget(parent)
        , m_line(line)
    {
        setFont(font);
        // Never shown, measured as if it were.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
        if (m_line)
            setMinimumHeight(kLineMinimumHeight);
        else
            setFixedHeight(FormTextEdit::heightFor(font, 1));
    }
    QSize sizeHint() const override { return m_line ? lineHints(font()).first : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return m_line ? lineHints(font()).second : QWidget::minimumSizeHint();
    }

private:
    const bool m_line;
};

ValueHints valueHints(bool line, const QFont &font)
{
    static QHash<QString, ValueHints> known;
    const QString key = (line ? QLatin1Char('L') : QLatin1Char('A')) + fontKey(font);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QWidget row;
    ValueProbe probe(line, font, &row);
    const QWidgetItem item(&probe);
    const ValueHints made{item.sizeHint(), item.minimumSize(), item.maximumSize()};
    known.insert(key, made);
    return made;
}
} // namespace

// The value's place in the row until its editor is needed: the field
// paints its one line of text, or its hint, there, where and as the editor
// will. A line editor costs as much as the rest of its field, a text area
// five widgets and a document, a widget standing in for either a good part
// of one; and most fields of a form opened are only read.
class FormFieldWidget::ValueItem : public QLayoutItem
{
public:
    ValueItem(FormFieldWidget *field, const QFont &font, bool line)
        : m_field(field)
        , m_line(line)
        , m_font(font)
    {
    }

    QSize sizeHint() const override { return hints().hint; }
    QSize minimumSize() const override { return hints().minimum; }
    QSize maximumSize() const override { return hints().maximum; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool isEmpty() const override { return false; }
    QRect geometry() const override { return m_place; }
    // Placed in its cell as a widget of its size policy would be.
    void setGeometry(const QRect &cell) override
    {
        const QSize size = cell.size().boundedTo(maximumSize());
        const QRect place(cell.x() + (cell.width() - size.width()) / 2,
                          cell.y() + (cell.height() - size.height()) / 2, size.width(), size.height());
        if (place == m_place)
            return;
        m_field->update(m_place);
        m_place = place;
        m_field->update(m_place);
        askIfTooLong();
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        m_laidOut.reset();
        m_field->update(m_place);
        askIfTooLong();
    }
    void setPlaceholder(const QString &placeholder)
    {
        m_placeholder = placeholder;
        m_laidOut.reset();
        m_field->update(m_place);
    }
    QFont font() const { return m_font; }
    void setFont(const QFont &font)
    {
        if (font == m_font)
            return;
        m_font = font;
        m_laidOut.reset();
        m_hints.reset();
        invalidate();
        m_field->m_row->invalidate();
        m_field->update(m_place);
        askIfTooLong();
    }
    // The text's colour, when set apart from the field's.
    std::optional<QColor> textColor;
    bool readOnly = false;

    void prepare() const
    {
        if (m_line)
            laidOut();
    }

    static bool isOneLine(const QString &text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                return false;
        }
        return true;
    }

    // One line, as the editor shows it from its start; wider or broken
    // texts are left to it.
    bool fits() const
    {
        if (m_text.isEmpty())
            return true;
        if (!isOneLine(m_text))
            return false;
        // Before its first layout the width is not known yet: its placing asks again.
        if (!m_place.isValid())
            return true;
        if (m_line)
            return qRound(laidOut().line.naturalTextWidth()) + 1 <= lineRect().width();
        // The cursor's room too: the editor wraps a little before the end.
        return QFontMetrics(m_font).horizontalAdvance(m_text) <= m_place.width() - 2 * kDocumentMargin - 4;
    }

    QPalette palette() const
    {
        QPalette colours = m_field->palette();
        if (textColor)
            colours.setColor(QPalette::Text, *textColor);
        return colours;
    }

    void paint(QPainter &painter) const
    {
        painter.save();
        painter.translate(m_place.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), m_place.size()));
        painter.setFont(m_font);
        if (m_line)
            paintLine(painter);
        else
            paintArea(painter);
        painter.restore();
    }

private:
    struct LaidOut
    {
        QTextLayout layout;
        QTextLine line;
        int height = 0; // the line box the editor centres
        // The hint, elided to a width.
        int hintWidth = -1;
        QTextLayout hint;
        QTextLine hintLine;
    };

    const ValueHints &hints() const
    {
        if (!m_hints)
            m_hints = valueHints(m_line, m_font);
        return *m_hints;
    }

    // The editor's line box: the font's height, or more for glyphs the
    // font lacks (a Latin-1 text is the font's own).
    int lineBoxHeight(const QString &shown) const
    {
        const QFontMetrics metrics(m_font);
        const bool latin1 = std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.unicode() < 0x100; });
        return latin1 ? metrics.height() : qMax(metrics.boundingRect(shown).height(), metrics.height());
    }

    // The text as the line editor lays it out: one line, trailing blanks
    // counted.
    const LaidOut &laidOut() const
    {
        if (!m_laidOut) {
            m_laidOut = std::make_unique<LaidOut>();
            const QString &shown = m_text.isEmpty() ? m_placeholder : m_text;
            m_laidOut->layout.setFont(m_font);
            m_laidOut->layout.setText(m_text);
            QTextOption option = m_laidOut->layout.textOption();
            option.setTextDirection(m_field->layoutDirection());
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            m_laidOut->layout.setTextOption(option);
            m_laidOut->layout.beginLayout();
            m_laidOut->line = m_laidOut->layout.createLine();
            m_laidOut->layout.endLayout();
            m_laidOut->height = lineBoxHeight(shown);
        }
        return *m_laidOut;
    }

    // The hint as drawn in a box of `width`: elided, laid out once.
    const LaidOut &laidOutHint(int width) const
    {
        const LaidOut &laid = laidOut();
        if (laid.hintWidth != width) {
            m_laidOut->hintWidth = width;
            m_laidOut->hint.setFont(m_font);
            m_laidOut->hint.setText(QFontMetrics(m_font).elidedText(m_placeholder, Qt::ElideRight, width));
            m_laidOut->hint.beginLayout();
            m_laidOut->hintLine = m_laidOut->hint.createLine();
            m_laidOut->hintLine.setLineWidth(width);
            m_laidOut->hint.endLayout();
        }
        return laid;
    }

    // In the value's own coordinates.
    QRect lineRect() const
    {
        const QRect inside = QRect(QPoint(0, 0), m_place.size()).marginsRemoved(QMargins(kLineBlank, 0, 0, 0));
        const int height = laidOut().height;
        return QRect(inside.x() + kLineMargin, inside.y() + (inside.height() - height + 1) / 2,
                     inside.width() - 2 * kLineMargin, height);
    }

    void paintLine(QPainter &painter) const
    {
        QStyleOptionFrame panel;
        panel.initFrom(m_field);
        panel.rect = QRect(QPoint(0, 0), m_place.size());
        panel.palette = palette();
        panel.lineWidth = 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        // The editor's own focus, not the field's.
        panel.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (readOnly)
            panel.state |= QStyle::State_ReadOnly;
        panel.features = QStyleOptionFrame::None;
        m_field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, nullptr);
        painter.setClipRect(panel.rect.marginsRemoved(QMargins(kLineBlank, 0, 0, 0)), Qt::IntersectClip);
        const QRect line = lineRect();
        if (m_text.isEmpty()) {
            if (m_placeholder.isEmpty())
                return;
            painter.setPen(panel.palette.placeholderText().color());
            // Centred in the line box as a painter's text is.
            const LaidOut &hint = laidOutHint(line.width());
            const qreal height = hint.hintLine.ascent() + hint.hintLine.descent();
            hint.hint.draw(&painter, QPointF(line.x(), line.y() + (line.height() - height) / 2));
            return;
        }
        painter.setPen(panel.palette.text().color());
        const LaidOut &text = laidOut();
        // The baseline stays where the font puts it, whatever other scripts add.
        const int lift = qRound(text.line.ascent()) - QFontMetrics(m_font).ascent();
        text.layout.draw(&painter, line.topLeft() - QPoint(0, lift));
    }

    void paintArea(QPainter &painter) const
    {
        const bool empty = m_text.isEmpty();
        if (empty && m_placeholder.isEmpty())
            return;
        painter.setPen(palette().color(empty ? QPalette::PlaceholderText : QPalette::Text));
        const QFontMetrics metrics(m_font);
        const QRect line(kDocumentMargin, kDocumentMargin, m_place.width() - 2 * kDocumentMargin, metrics.height());
        const QString shown = empty ? metrics.elidedText(m_placeholder, Qt::ElideRight, line.width()) : m_text;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }

    // Asked again once the row is laid out: the editor comes after that pass.
    void askIfTooLong()
    {
        if (fits() || m_asked)
            return;
        m_asked = true;
        QPointer<FormFieldWidget> field = m_field;
        QMetaObject::invokeMethod(
            m_field,
            [field] {
                if (!field || !field->m_value)
                    return;
                field->m_value->m_asked = false;
                if (!field->m_value->fits())
                    field->makeEditor(std::nullopt);
            },
            Qt::QueuedConnection);
    }

    FormFieldWidget *const m_field;
    const bool m_line;
    QFont m_font;
    QString m_text;
    QString m_placeholder;
    QRect m_place;
    mutable std::optional<ValueHints> m_hints;
    mutable std::unique_ptr<LaidOut> m_laidOut;
    bool m_asked = false;
};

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
    , m_kind(kind)
{
    m_row->setSpacing(2);
    // A neighbour's message makes the row taller: the field keeps its own
    // height at the top, and what is left below stays blank.
    m_row->setAlignment(Qt::AlignTop);
    QFont valueFont = font();
    valueFont.setPixelSize(14);
    m_value = new ValueItem(this, valueFont, kind == Kind::Line);
    m_value->setPlaceholder(caption);
    m_row->addItem(m_value);
    m_row->setStretch(0, 1);
    // The field takes the focus for its editor, made then.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    installFormFieldAccessible();
    setValueAccessibleName(caption);
    placeRow();
}

FormFieldWidget::~FormFieldWidget() = default;

QWidget *FormFieldWidget::madeEditor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_area);
}

QLineEdit *FormFieldWidget::lineEdit() const
{
    if (m_kind != Kind::Line)
        return nullptr;
    return m_line ? m_line : static_cast<QLineEdit *>(const_cast<FormFieldWidget *>(this)->makeEditor(std::nullopt));
}

FormTextEdit *FormFieldWidget::textEdit() const
{
    if (m_kind != Kind::MultiLine)
        return nullptr;
    return m_area ? m_area
                  : static_cast<FormTextEdit *>(const_cast<FormFieldWidget *>(this)->makeEditor(std::nullopt));
}

QWidget *FormFieldWidget::editor() const
{
    return m_kind == Kind::Line ? static_cast<QWidget *>(lineEdit()) : static_cast<QWidget *>(textEdit());
}

QWidget *FormFieldWidget::makeEditor(std::optional<Qt::FocusReason> focus)
{
    if (!m_value)
        return madeEditor();
    const std::unique_ptr<ValueItem> value(std::exchange(m_value, nullptr));
    QWidget *editor = nullptr;
    // Made in place: a widget given its parent later takes its parent's
    // palette and font again, and so do its own children.
    if (m_kind == Kind::Line) {
        m_line = new QLineEdit(this);
        shapeLine(*m_line);
        m_line->setPlaceholderText(m_hint);
        m_line->setMinimumHeight(kLineMinimumHeight);
        m_line->setReadOnly(m_readOnly);
        m_line->setText(value->text());
        connect(m_line, &QLineEdit::textEdited, this, &FormFieldWidget::edited);
        connect(m_line, &QLineEdit::textChanged, this, &FormFieldWidget::textChanged);
        editor = m_line;
    } else {
        m_area = new FormTextEdit(this);
        m_area->setPlaceholderText(m_hint);
        m_area->setReadOnly(m_readOnly);
        m_area->setText(value->text());
        connect(m_area, &FormTextEdit::edited, this, &FormFieldWidget::edited);
        connect(m_area, &QPlainTextEdit::textChanged, this, [this] { emit textChanged(m_area->text()); });
        m_area->viewport()->installEventFilter(this);
        editor = m_area;
    }
    editor->setFont(value->font());
    if (value->textColor)
        editor->setPalette(value->palette());
    editor->setInputMethodHints(m_inputHints);
    editor->setAccessibleName(m_valueName);
    editor->setAccessibleDescription(m_error);
    editor->installEventFilter(this);
    // Before the focus, which a suggestion box may answer.
    for (const auto &ready : std::exchange(m_whenLineEditMade, {}))
        ready(m_line);

    const int at = m_row->indexOf(value.get());
    m_row->takeAt(at);
    m_row->insertWidget(at, editor, 1);
    editor->setGeometry(value->geometry());
    // The editor takes the field's place in the keyboard's order.
    QWidget::setTabOrder(this, editor);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    unsetCursor();
    editor->show();
    if (focus)
        editor->setFocus(*focus);
    update(value->geometry());
    return editor;
}

void FormFieldWidget::setValueAccessibleName(const QString &name)
{
    m_valueName = name;
    if (QWidget *editor = madeEditor())
        editor->setAccessibleName(name);
    else
        setAccessibleName(name);
}

bool FormFieldWidget::isActivatable() const
{
    return isReadOnly() && isEnabled() && isSignalConnected(QMetaMethod::fromSignal(&FormFieldWidget::activated));
}

void FormFieldWidget::activate()
{
    if (isActivatable())
        emit activated();
}

// The field's focus is its editor's.
void FormFieldWidget::focusInEvent(QFocusEvent *event)
{
    if (m_value)
        makeEditor(event->reason());
    else if (QWidget *editor = madeEditor())
        editor->setFocus(event->reason());
}

// The focus came first, with the press, and made the editor: the caret
// goes where the press fell.
void FormFieldWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_value && m_value->geometry().contains(at))
        makeEditor(Qt::MouseFocusReason);
    QWidget *editor = m_value ? nullptr : madeEditor();
    if (!editor || !editor->geometry().contains(at)) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedValue = event->button() == Qt::LeftButton;
    const QPoint inEditor = editor->mapFrom(this, at);
    if (m_line)
        m_line->setCursorPosition(m_line->cursorPositionAt(inEditor));
    else
        m_area->setTextCursor(m_area->cursorForPosition(m_area->viewport()->mapFrom(m_area, inEditor)));
}

// The release of the press that made the editor comes here.
void FormFieldWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (std::exchange(m_pressedValue, false) && isReadOnly() && isEnabled() && event->button() == Qt::LeftButton)
        emit activated();
    QWidget::mouseReleaseEvent(event);
}

void FormFieldWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The value's text cursor, as over the editor.
    if (m_value) {
        if (m_value->geometry().contains(event->position().toPoint()))
            setCursor(Qt::IBeamCursor);
        else
            unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void FormFieldWidget::whenLineEditMade(std::function<void(QLineEdit *)> ready)
{
    if (m_kind != Kind::Line || !ready)
        return;
    if (m_line)
        ready(m_line);
    else
        m_whenLineEditMade.append(std::move(ready));
}

void FormFieldWidget::setValueInputHints(Qt::InputMethodHints hints)
{
    m_inputHints = hints;
    if (QWidget *editor = m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_area))
        editor->setInputMethodHints(hints);
}

void FormFieldWidget::prepareText()
{
    if (m_value)
        m_value->prepare();
}

QString FormFieldWidget::text() const
{
    if (m_line)
        return m_line->text();
    return m_area ? m_area->text() : m_value->text();
}

void FormFieldWidget::setText(const QString &text)
{
    if (m_line) {
        if (m_line->text() != text)
            m_line->setText(text);
    } else if (m_area) {
        m_area->setText(text);
    } else if (ValueItem::isOneLine(text)) {
        if (text != m_value->text()) {
            m_value->setText(text);
            emit textChanged(text);
        }
    } else if (m_kind == Kind::Line) {
        // A line break has no place on one line: the editor keeps it as given.
        lineEdit()->setText(text);
    } else {
        // Lines of their own are the editor's to lay out.
        textEdit()->setText(text);
    }
}

void FormFieldWidget::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    setValueAccessibleName(label.isEmpty() ? m_hint : label);
    placeRow();
}

void FormFieldWidget::setValueName(const QString &name)
{
    setValueAccessibleName(name);
}

void FormFieldWidget::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_line)
        m_line->setPlaceholderText(hint);
    else if (m_area)
        m_area->setPlaceholderText(hint);
    else
        m_value->setPlaceholder(hint);
    if (m_label.isEmpty())
        setValueAccessibleName(hint);
}

void FormFieldWidget::addLeading(QWidget *widget)
{
    m_row->insertWidget(valueIndex(), widget, 0, Qt::AlignVCenter);
}

void FormFieldWidget::addTrailing(QWidget *widget)
{
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}

// A painted picture's place in the row: like a widget's, it takes the row's
// spacing, and none when hidden.
class FormFieldWidget::IconItem : public QLayoutItem
{
public:
    explicit IconItem(const QPixmap &pixmap) : m_pixmap(pixmap) {}

    // Hidden, it takes no room.
    QSize sizeHint() const override { return m_visible ? iconSize() : QSize(0, 0); }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return sizeHint(); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return !m_visible; }
    void setGeometry(const QRect &rect) override { m_cell = rect; }
    QRect geometry() const override { return m_cell; }

    QSize iconSize() const { return m_pixmap.deviceIndependentSize().toSize(); }
    // Where it is painted: the middle of its cell, as a widget's aligned there.
    QRect place() const
    {
        const QSize size = iconSize();
        return QRect(m_cell.x() + (m_cell.width() - size.width()) / 2,
                     m_cell.y() + (m_cell.height() - size.height()) / 2, size.width(), size.height());
    }
    // At the device's ratio, scaled once for every field that shows it.
    QPixmap pixmapFor(qreal ratio) const
    {
        if (qFuzzyCompare(m_pixmap.devicePixelRatio(), ratio))
            return m_pixmap;
        static QHash<QPair<qint64, int>, QPixmap> scaled;
        const QPair<qint64, int> key(m_pixmap.cacheKey(), qRound(ratio * 100));
        if (const auto found = scaled.constFind(key); found != scaled.cend())
            return *found;
        if (scaled.size() >= 256)
            scaled.clear();
        QPixmap copy = m_pixmap.scaled(iconSize() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        copy.setDevicePixelRatio(ratio);
        scaled.insert(key, copy);
        return copy;
    }

    QPixmap m_pixmap;
    bool m_visible = true;

private:
    QRect m_cell;
};

int FormFieldWidget::addLeadingIcon(const QPixmap &pixmap)
{
    auto *item = new IconItem(pixmap);
    m_row->insertItem(valueIndex(), item);
    m_icons.append(item);
    return int(m_icons.size()) - 1;
}

void FormFieldWidget::setLeadingIcon(int icon, const QPixmap &pixmap)
{
    IconItem *item = m_icons.value(icon);
    if (!item || item->m_pixmap.cacheKey() == pixmap.cacheKey())
        return;
    const bool resized = item->m_pixmap.deviceIndependentSize() != pixmap.deviceIndependentSize();
    item->m_pixmap = pixmap;
    if (resized)
        m_row->invalidate();
    update(item->geometry());
}

void FormFieldWidget::setLeadingIconVisible(int icon, bool visible)
{
    IconItem *item = m_icons.value(icon);
    if (!item || item->m_visible == visible)
        return;
    item->m_visible = visible;
    m_row->invalidate();
    update();
}

QPixmap FormFieldWidget::leadingIcon(int icon) const
{
    const IconItem *item = m_icons.value(icon);
    return item ? item->m_pixmap : QPixmap();
}

bool FormFieldWidget::isLeadingIconVisible(int icon) const
{
    const IconItem *item = m_icons.value(icon);
    return item && item->m_visible;
}

void FormFieldWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_line)
        m_line->setReadOnly(readOnly);
    else if (m_area)
        m_area->setReadOnly(readOnly);
    else {
        m_value->readOnly = readOnly;
        update(m_value->geometry());
    }
}

bool FormFieldWidget::isReadOnly() const
{
    if (m_line)
        return m_line->isReadOnly();
    return m_area ? m_area->isReadOnly() : m_readOnly;
}

QRect FormFieldWidget::valueRect() const
{
    return m_value ? m_value->geometry() : madeEditor()->geometry();
}

int FormFieldWidget::valueIndex() const
{
    return m_value ? m_row->indexOf(m_value) : m_row->indexOf(madeEditor());
}

void FormFieldWidget::setTextPixelSize(int pixels)
{
    if (QWidget *editor = madeEditor()) {
        QFont valueFont = editor->font();
        valueFont.setPixelSize(pixels);
        editor->setFont(valueFont);
        return;
    }
    QFont valueFont = m_value->font();
    valueFont.setPixelSize(pixels);
    m_value->setFont(valueFont);
}

void FormFieldWidget::setValueLook(const QColor &color, bool italic)
{
    if (QWidget *editor = madeEditor()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, color);
        editor->setPalette(palette);
        QFont valueFont = editor->font();
        valueFont.setItalic(italic);
        editor->setFont(valueFont);
        return;
    }
    m_value->textColor = color;
    QFont valueFont = m_value->font();
    valueFont.setItalic(italic);
    m_value->setFont(valueFont);
    update(m_value->geometry());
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
    // The message is what a screen reader says of the field after its name.
    setAccessibleDescription(message);
    if (QWidget *editor = madeEditor())
        editor->setAccessibleDescription(message);
    placeRow();
}

void FormFieldWidget::swapTextWith(FormFieldWidget &other)
{
    const QString text = this->text();
    const QString error = m_error;
    setText(other.text());
    setErrorText(other.m_error);
    other.setText(text);
    other.setErrorText(error);
}

QFont FormFieldWidget::smallFont() const
{
    QFont small = font();
    small.setPixelSize(12);
    return small;
}

namespace {
// Every field of a form asks, with the same font, at each paint.
int lineHeightOf(const QFont &font)
{
    static QFont last;
    static int height = -1;
    if (height < 0 || font != last) {
        last = font;
        height = QFontMetrics(font).height();
    }
    return height;
}
} // namespace

int FormFieldWidget::labelHeight() const
{
    return m_label.isEmpty() ? 0 : lineHeightOf(smallFont()) + kGap;
}

int FormFieldWidget::errorHeight() const
{
    return m_error.isEmpty() ? 0 : lineHeightOf(smallFont()) + kGap;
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
    const QString key = fontKey(font) + QLatin1Char('\n') + QString::number(width) + QLatin1Char('\n') + text;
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
    const int used = qMin(height(), sizeHint().height());
    const QRect box(0, labelSpace, width() - 1, used - labelSpace - errorSpace - 1);
    // The value's editor repaints often (a caret, each key): under it the
    // field is plain white, and the outline need not be drawn again.
    const auto paintIcons = [&] {
        const qreal ratio = devicePixelRatioF();
        for (const IconItem *icon : std::as_const(m_icons)) {
            if (icon->m_visible && event->rect().intersects(icon->place()))
                painter.drawPixmap(icon->place().topLeft(), icon->pixmapFor(ratio));
        }
    };
    const auto paintValue = [&] {
        if (m_value && event->rect().intersects(m_value->geometry()))
            m_value->paint(painter);
    };
    if (box.adjusted(4, 4, -4, -4).contains(event->rect())) {
        painter.fillRect(event->rect(), Qt::white);
        paintIcons();
        paintValue();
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

    paintIcons();
    paintValue();

    const QFont small = smallFont();
    painter.setFont(small);
    if (!m_label.isEmpty() && event->rect().top() < labelSpace) {
        painter.setPen(m_focused && !error ? kFocusColor : kLabelColor);
        painter.drawStaticText(QPointF(0, 0), painted(m_labelText, m_label, small));
    }
    if (error) {
        painter.setPen(kErrorColor);
        painter.drawStaticText(QPointF(0, used - errorSpace + kGap), painted(m_errorText, m_error, small));
    }
}

bool FormFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (watched != madeEditor())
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
