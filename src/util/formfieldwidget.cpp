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
} // namespace

// Holds a field's place until its editor is needed, painting its one line
// of text, or its hint, where and as the editor will: a line editor costs
// as much as the rest of its field, a text area five widgets and a
// document, and most fields of a form opened are only read.
class ValueStandIn : public QWidget
{
public:
    // The editor is needed, for the focus or for a text that does not fit
    // on one line; it takes the place of this one.
    std::function<QWidget *(std::optional<Qt::FocusReason>)> needed;
    // The editor made, for the press that gave the focus.
    QPointer<QWidget> made;

    ValueStandIn(const QFont &font, bool line)
        : m_line(line)
    {
        setFont(font);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!m_line)
            fitHeight();
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        m_laidOut.reset();
        update();
        askIfTooLong();
    }
    void setPlaceholder(const QString &placeholder)
    {
        m_placeholder = placeholder;
        m_laidOut.reset();
        update();
    }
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
        // Before its first layout the width is not known yet: its resize asks again.
        if (!testAttribute(Qt::WA_Resized))
            return true;
        if (m_line)
            return qRound(laidOut().line.naturalTextWidth()) + 1 <= lineRect().width();
        // The cursor's room too: the editor wraps a little before the end.
        return fontMetrics().horizontalAdvance(m_text) <= width() - 2 * kDocumentMargin - 4;
    }

    QSize sizeHint() const override { return m_line ? lineHints(font()).first : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return m_line ? lineHints(font()).second : QWidget::minimumSizeHint();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            m_laidOut.reset();
            if (m_line)
                updateGeometry();
            else
                fitHeight();
            askIfTooLong();
        }
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        askIfTooLong();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        if (needed)
            needed(event->reason());
    }
    // The focus came first, with the press: the caret goes where it fell.
    void mousePressEvent(QMouseEvent *event) override
    {
        QWidget *editor = made ? made.data() : (needed ? needed(Qt::MouseFocusReason) : nullptr);
        // Both hold the same place.
        const QPoint at = event->position().toPoint();
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setCursorPosition(line->cursorPositionAt(at));
        else if (auto *area = qobject_cast<FormTextEdit *>(editor))
            area->setTextCursor(area->cursorForPosition(area->viewport()->mapFrom(area, at)));
        else
            event->ignore();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_line)
            paintLine(painter);
        else
            paintArea(painter);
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

    // The editor's line box: the font's height, or more for glyphs the
    // font lacks (a Latin-1 text is the font's own).
    int lineBoxHeight(const QString &shown) const
    {
        const QFontMetrics metrics = fontMetrics();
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
            m_laidOut->layout.setFont(font());
            m_laidOut->layout.setText(m_text);
            QTextOption option = m_laidOut->layout.textOption();
            option.setTextDirection(layoutDirection());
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
            m_laidOut->hint.setFont(font());
            m_laidOut->hint.setText(fontMetrics().elidedText(m_placeholder, Qt::ElideRight, width));
            m_laidOut->hint.beginLayout();
            m_laidOut->hintLine = m_laidOut->hint.createLine();
            m_laidOut->hintLine.setLineWidth(width);
            m_laidOut->hint.endLayout();
        }
        return laid;
    }

    QRect lineRect() const
    {
        const QRect inside = rect().marginsRemoved(QMargins(kLineBlank, 0, 0, 0));
        const int height = laidOut().height;
        return QRect(inside.x() + kLineMargin, inside.y() + (inside.height() - height + 1) / 2,
                     inside.width() - 2 * kLineMargin, height);
    }

    void paintLine(QPainter &painter) const
    {
        QStyleOptionFrame panel;
        panel.initFrom(this);
        panel.lineWidth = 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (readOnly)
            panel.state |= QStyle::State_ReadOnly;
        panel.features = QStyleOptionFrame::None;
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        painter.setClipRect(rect().marginsRemoved(QMargins(kLineBlank, 0, 0, 0)));
        const QRect line = lineRect();
        const QPalette colours = palette();
        if (m_text.isEmpty()) {
            if (m_placeholder.isEmpty())
                return;
            painter.setPen(colours.placeholderText().color());
            // Centred in the line box as a painter's text is.
            const LaidOut &hint = laidOutHint(line.width());
            const qreal height = hint.hintLine.ascent() + hint.hintLine.descent();
            hint.hint.draw(&painter, QPointF(line.x(), line.y() + (line.height() - height) / 2));
            return;
        }
        painter.setPen(colours.text().color());
        const LaidOut &text = laidOut();
        // The baseline stays where the font puts it, whatever other scripts add.
        const int lift = qRound(text.line.ascent()) - fontMetrics().ascent();
        text.layout.draw(&painter, line.topLeft() - QPoint(0, lift));
    }

    void paintArea(QPainter &painter) const
    {
        const bool empty = m_text.isEmpty();
        if (empty && m_placeholder.isEmpty())
            return;
        painter.setPen(palette().color(empty ? QPalette::PlaceholderText : QPalette::Text));
        const QFontMetrics metrics = fontMetrics();
        const QRect line(kDocumentMargin, kDocumentMargin, width() - 2 * kDocumentMargin, metrics.height());
        const QString shown = empty ? metrics.elidedText(m_placeholder, Qt::ElideRight, line.width()) : m_text;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }

    void fitHeight() { setFixedHeight(FormTextEdit::heightFor(font(), 1)); }

    // Laid out again while its parent is: the editor comes after that pass.
    void askIfTooLong()
    {
        if (fits() || m_asked)
            return;
        m_asked = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (needed && !fits())
                    needed(std::nullopt);
                m_asked = false;
            },
            Qt::QueuedConnection);
    }

    const bool m_line;
    QString m_text;
    QString m_placeholder;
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
    QFont valueFont = font();
    valueFont.setPixelSize(14);
    m_standIn = new ValueStandIn(valueFont, kind == Kind::Line);
    m_standIn->setPlaceholder(caption);
    m_standIn->needed = [this](std::optional<Qt::FocusReason> focus) { return makeEditor(focus); };
    if (kind == Kind::Line)
        m_standIn->setMinimumHeight(kLineMinimumHeight);
    m_standIn->installEventFilter(this);
    m_row->addWidget(m_standIn, 1);
    m_standIn->setAccessibleName(caption);
    placeRow();
}

QWidget *FormFieldWidget::valueWidget() const
{
    if (m_line)
        return m_line;
    if (m_area)
        return m_area;
    return m_standIn;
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
    if (!m_standIn)
        return valueWidget();
    ValueStandIn *standIn = std::exchange(m_standIn, nullptr);
    QWidget *editor = nullptr;
    if (m_kind == Kind::Line) {
        m_line = new QLineEdit;
        shapeLine(*m_line);
        m_line->setPlaceholderText(m_hint);
        m_line->setMinimumHeight(kLineMinimumHeight);
        m_line->setReadOnly(m_readOnly);
        m_line->setText(standIn->text());
        connect(m_line, &QLineEdit::textEdited, this, &FormFieldWidget::edited);
        connect(m_line, &QLineEdit::textChanged, this, &FormFieldWidget::textChanged);
        editor = m_line;
    } else {
        m_area = new FormTextEdit;
        m_area->setPlaceholderText(m_hint);
        m_area->setReadOnly(m_readOnly);
        m_area->setText(standIn->text());
        connect(m_area, &FormTextEdit::edited, this, &FormFieldWidget::edited);
        connect(m_area, &QPlainTextEdit::textChanged, this, [this] { emit textChanged(m_area->text()); });
        m_area->viewport()->installEventFilter(this);
        editor = m_area;
    }
    editor->setFont(standIn->font());
    if (standIn->testAttribute(Qt::WA_SetPalette))
        editor->setPalette(standIn->palette());
    editor->setInputMethodHints(m_inputHints);
    editor->setAccessibleName(standIn->accessibleName());
    editor->installEventFilter(this);
    // Before the focus, which a suggestion box may answer.
    for (const auto &ready : std::exchange(m_whenLineEditMade, {}))
        ready(m_line);

    m_row->replaceWidget(standIn, editor);
    editor->setGeometry(standIn->geometry());
    // Its place in the keyboard's order is the stand-in's.
    QWidget::setTabOrder(standIn, editor);
    editor->setVisible(!standIn->isHidden());
    if (focus)
        editor->setFocus(*focus);
    // Kept, hidden: it may be in one of its own handlers, and the release of
    // the press that made the editor may still come to it.
    standIn->needed = nullptr;
    standIn->made = editor;
    standIn->hide();
    return editor;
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
    if (m_standIn)
        m_standIn->prepare();
}

QString FormFieldWidget::text() const
{
    if (m_line)
        return m_line->text();
    return m_area ? m_area->text() : m_standIn->text();
}

void FormFieldWidget::setText(const QString &text)
{
    if (m_line) {
        if (m_line->text() != text)
            m_line->setText(text);
    } else if (m_area) {
        m_area->setText(text);
    } else if (ValueStandIn::isOneLine(text)) {
        if (text != m_standIn->text()) {
            m_standIn->setText(text);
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
    valueWidget()->setAccessibleName(label.isEmpty() ? m_hint : label);
    placeRow();
}

void FormFieldWidget::setValueName(const QString &name)
{
    valueWidget()->setAccessibleName(name);
}

void FormFieldWidget::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_line)
        m_line->setPlaceholderText(hint);
    else if (m_area)
        m_area->setPlaceholderText(hint);
    else
        m_standIn->setPlaceholder(hint);
    if (m_label.isEmpty())
        valueWidget()->setAccessibleName(hint);
}

void FormFieldWidget::addLeading(QWidget *widget)
{
    m_row->insertWidget(m_row->indexOf(valueWidget()), widget, 0, Qt::AlignVCenter);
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
    m_row->insertItem(m_row->indexOf(valueWidget()), item);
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
    else
        m_standIn->readOnly = readOnly;
}

bool FormFieldWidget::isReadOnly() const
{
    if (m_line)
        return m_line->isReadOnly();
    return m_area ? m_area->isReadOnly() : m_readOnly;
}

void FormFieldWidget::setTextPixelSize(int pixels)
{
    QWidget *value = valueWidget();
    QFont valueFont = value->font();
    valueFont.setPixelSize(pixels);
    value->setFont(valueFont);
}

void FormFieldWidget::setValueLook(const QColor &color, bool italic)
{
    QWidget *value = valueWidget();
    QPalette palette = value->palette();
    palette.setColor(QPalette::Text, color);
    value->setPalette(palette);
    QFont valueFont = value->font();
    valueFont.setItalic(italic);
    value->setFont(valueFont);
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
    const QRect box(0, labelSpace, width() - 1, height() - labelSpace - errorSpace - 1);
    // The value's editor repaints often (a caret, each key): under it the
    // field is plain white, and the outline need not be drawn again.
    const auto paintIcons = [&] {
        const qreal ratio = devicePixelRatioF();
        for (const IconItem *icon : std::as_const(m_icons)) {
            if (icon->m_visible && event->rect().intersects(icon->place()))
                painter.drawPixmap(icon->place().topLeft(), icon->pixmapFor(ratio));
        }
    };
    if (box.adjusted(4, 4, -4, -4).contains(event->rect())) {
        painter.fillRect(event->rect(), Qt::white);
        paintIcons();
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
        // The stand-in's focus is the editor's, made then and told then.
        if (watched != valueWidget() || watched == m_standIn)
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
        // The press that made the editor may leave its release to the stand-in.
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
